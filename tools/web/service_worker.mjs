// Writes the page's service worker (sw.js) with Workbox: it precaches every file of the built page
// under a revision hash of its content, so the game starts without the network.
//   OG_WEB_TOOLS=DIR node tools/web/service_worker.mjs SITE_DIR   (workbox-build from DIR/node_modules)
import { createRequire } from "node:module";
import { join, resolve } from "node:path";

const site = process.argv[2];
if (!site) {
  console.error("usage: service_worker.mjs SITE_DIR");
  process.exit(2);
}
// workbox-build is installed by tools/web.sh (npm ci) into a folder of the build, not the sources.
const require = createRequire(join(resolve(process.env.OG_WEB_TOOLS || "."), "node_modules", "x.js"));
const { generateSW } = require("workbox-build");

const { count, size, warnings } = await generateSW({
  globDirectory: site,
  // The page, the script, the wasm, the data (every picture, sound and the font), the manifest and
  // its icons; never the .br/.gz copies, which only the server sends.
  globPatterns: ["index.html", "*.{js,wasm,data,webmanifest,png,svg}"],
  globIgnores: ["sw.js", "workbox-*.js"],
  swDest: join(site, "sw.js"),
  // One file, no workbox-*.js beside it to fall out of step with.
  inlineWorkboxRuntime: true,
  mode: "production",
  sourcemap: false,
  maximumFileSizeToCacheInBytes: 64 * 1024 * 1024,
  // A new version installs in the background and waits: the page asks it to take over at its next
  // start, before any of the game's files load (tools/web/shell.html), so no page mixes versions.
  skipWaiting: false,
  clientsClaim: false,
  cleanupOutdatedCaches: true,
  // "/?verbose" and the like are the same page.
  ignoreURLParametersMatching: [/.*/],
  directoryIndex: "index.html",
  navigateFallback: "index.html",
});
for (const w of warnings) console.warn("web: service worker: " + w);
console.log(`web: the service worker precaches ${count} files, ${(size / 1048576).toFixed(2)} MiB`);
