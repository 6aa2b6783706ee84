// The headless runner under node: the environment variables the game reads reach it (emscripten
// gives a program its own fixed environment otherwise). Without OTTERGLADE_ASSETS it reads the
// assets of the source tree it was built in (build/web/otterglade.js -> assets/).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (typeof ENV === "undefined") return;
  for (const name of ["OTTERGLADE_ASSETS", "SDL_AUDIODRIVER", "SDL_VIDEODRIVER", "HOME",
                      "XDG_DATA_HOME", "LANG", "LC_ALL", "TZ"]) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
  if (!ENV["OTTERGLADE_ASSETS"]) {
    const tree = require("path").resolve(__dirname, "..", "..", "assets");
    if (require("fs").existsSync(tree)) ENV["OTTERGLADE_ASSETS"] = tree;
  }
});
