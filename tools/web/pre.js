// The page's side of the game. Progress lives in /data, an IndexedDB-backed folder: loaded before
// main() runs, copied back after every save (the store asks through Module.ogPersist) and when the
// page is hidden or closed. Copies never overlap: one asked for during another follows it.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // "?verbose" echoes every log line to the console, as --verbose does on the desktop.
  if (new URLSearchParams(location.search).has("verbose")) ENV["OTTERGLADE_VERBOSE"] = "1";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("og-load-progress");
  FS.syncfs(true, function (err) {
    if (err) console.error("store: cannot load the saved progress from IndexedDB: " + err);
    removeRunDependency("og-load-progress");
  });
});

Module["ogPersistCount"] = 0;
(function () {
  let running = false, again = false;
  Module["ogPersist"] = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error("store: cannot copy the progress to IndexedDB: " + err);
      else Module["ogPersistCount"]++;
      if (again) {
        again = false;
        Module["ogPersist"]();
      }
    });
  };
  const flush = function () {
    if (runtimeInitialized) Module["ogPersist"]();
  };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") flush();
  });
  window.addEventListener("pagehide", flush);
})();

// Sound: browsers keep audio suspended until a user activation, and touchstart (where SDL's own
// resume listens) is not one; the end of a touch, a click or a key is. Tried until it runs.
(function () {
  const resume = function () {
    const ctx = Module["SDL2"] && Module["SDL2"].audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  };
  for (const type of ["touchend", "pointerup", "click", "keydown"])
    document.addEventListener(type, resume, { capture: true, passive: true });
})();
