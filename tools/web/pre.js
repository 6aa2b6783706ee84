// The page's side of the game. Progress lives in /data, an IndexedDB-backed folder: loaded before
// main() runs, copied back after every save (the store asks through Module.ogPersist) and when the
// page is hidden or closed. Copies never overlap: one asked for during another follows it.
// Before main() the page also settles, for web_storage.cpp to read:
//   Module.ogStorage    "kept"; "elsewhere" while another tab or window holds the one-writer lock
//                       (this page then never copies to IndexedDB); "none" without IndexedDB
//   Module.ogPersisted  true or false once the browser answered navigator.storage.persist()
Module["ogStorage"] = "kept";
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // "?verbose" echoes every log line to the console, as --verbose does on the desktop.
  if (new URLSearchParams(location.search).has("verbose")) ENV["OTTERGLADE_VERBOSE"] = "1";
  FS.mkdir("/data");
  addRunDependency("og-load-progress");
  const loaded = function () { removeRunDependency("og-load-progress"); };

  // Some private windows have no IndexedDB, or one that refuses to open.
  const probe = new Promise(function (resolve) {
    let request;
    try {
      request = typeof indexedDB !== "undefined" && indexedDB ? indexedDB.open("og-probe") : null;
    } catch (e) {
      request = null;
    }
    if (!request) return resolve(false);
    request.onsuccess = function () { request.result.close(); resolve(true); };
    request.onerror = function () { resolve(false); };
    request.onblocked = function () { resolve(true); };
  });

  // One writer across tabs and installed windows: the first page to start holds the lock for as
  // long as it lives; a later one writes nothing, and takes over at its next start after the
  // first has gone. A reload waits a moment for the page it replaces to let go.
  const writer = new Promise(function (resolve) {
    if (!navigator.locks) return resolve(true);  // no way to know: write, as before
    const give_up = new AbortController();
    const timer = setTimeout(function () { give_up.abort(); }, 1500);
    navigator.locks.request("otterglade-save", { signal: give_up.signal }, function () {
      clearTimeout(timer);
      resolve(true);
      return new Promise(function () {});
    }).catch(function (e) {
      if (e && e.name === "AbortError") {
        resolve(false);
      } else {
        console.warn("store: the one-writer lock is unavailable: " + e);
        resolve(true);
      }
    });
  });

  Promise.all([probe, writer]).then(function ([indexedDbThere, isWriter]) {
    if (!indexedDbThere) {
      Module["ogStorage"] = "none";
      console.error("store: this browser window has no IndexedDB; progress is kept in memory only");
      loaded();
      return;
    }
    if (!isWriter) {
      Module["ogStorage"] = "elsewhere";
      console.warn("store: the game is open in another tab or window, which saves; this one does not");
    }
    FS.mount(IDBFS, {}, "/data");
    FS.syncfs(true, function (err) {
      if (err) console.error("store: cannot load the saved progress from IndexedDB: " + err);
      loaded();
    });
  });

  // A browser may clear a site's storage after days unvisited unless it is persistent; an idle
  // game is played exactly that way.
  // Asked at every start: an answer once refused may be granted later (installed, often visited).
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist()
      .then(function (granted) { Module["ogPersisted"] = Boolean(granted); },
            function (e) { console.warn("store: persistent storage not asked: " + e); });
  }
});

// Phones past 3 device pixels a CSS pixel gain no visible sharpness for a much larger canvas.
(function () {
  const real = window.devicePixelRatio || 1;
  if (real > 3) Object.defineProperty(window, "devicePixelRatio", { configurable: true, get: function () { return 3; } });
})();

Module["ogPersistCount"] = 0;
(function () {
  let running = false, again = false;
  Module["ogPersist"] = function () {
    if (Module["ogStorage"] !== "kept") return;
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
