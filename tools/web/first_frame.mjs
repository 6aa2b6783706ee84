// The page's first drawn frame against a bare WebGL page's, side by side in headless chromium:
//   node tools/web/first_frame.mjs [SITE_DIR] [PAIRS] [OTHER_SITE_DIR...]   (build/web/site, 10 pairs)
// Each pair loads both pages afresh (no HTTP cache) in interleaved order from one local server and
// prints the milliseconds after navigation at which each drew its first frame, and for the game
// when its script, wasm and data had arrived. OG_DPR sets the phone's pixel ratio (2).
// Other builds of the page named after PAIRS join every pair in the same interleaved order, so two
// ways of building it are compared under the same load on the machine: a median for each.
import { mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launch, serveSite } from "./cdp.mjs";

const site = resolve(process.argv[2] || "build/web/site");
const pairs = Number(process.argv[3] || 10);
const sites = [site, ...process.argv.slice(4).map((s) => resolve(s))];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The bare page: a full-window canvas, a WebGL context made in its first animation frame, cleared.
const root = mkdtempSync(join(tmpdir(), "og-first-frame-"));
sites.forEach((s, k) => symlinkSync(s, join(root, `game${k || ""}`)));
writeFileSync(join(root, "bare.html"), `<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; } canvas { position: fixed; inset: 0; width: 100vw; height: 100vh; }</style>
</head><body><canvas id="canvas"></canvas><script>
requestAnimationFrame(function () {
  const c = document.getElementById("canvas");
  c.width = innerWidth * devicePixelRatio;
  c.height = innerHeight * devicePixelRatio;
  const gl = c.getContext("webgl2") || c.getContext("webgl");
  gl.clearColor(0.07, 0.15, 0.1, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  window.Module = { ogFirstDrawnMs: performance.now() };
});
</script></body></html>
`);

const { server, address } = await serveSite(root);

const phone = { width: 390, height: 844, deviceScaleFactor: Number(process.env.OG_DPR || 2), mobile: true };
const browser = await launch({ args: ["--lang=en-US", "--window-size=390,844"] });

async function firstFrame(url) {
  const page = await browser.newPage();
  const evaluate = async (expression) => {
    const r = await page.send("Runtime.evaluate", { expression, returnByValue: true });
    return r.exceptionDetails ? undefined : r.result.value;
  };
  await page.send("Network.enable");
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  await page.send("Emulation.setDeviceMetricsOverride", phone);
  await page.send("Page.navigate", { url });
  const end = Date.now() + 30000;
  let ms;
  while (!(ms = await evaluate("window.Module && Module.ogFirstDrawnMs")) && Date.now() < end)
    await sleep(10);
  const arrived = await evaluate(`Object.fromEntries(performance.getEntriesByType("resource")
      .map((e) => [e.name.split("/").pop(), Math.round(e.responseEnd)]))`);
  const scene = await evaluate(`Module.ccall ? Module.ccall("og_scene_name", "string", [], []) : ""`);
  await browser.send("Target.closeTarget", { targetId: page.targetId });
  return { ms, arrived, scene };
}

const games = sites.map(() => []), bares = [];
await firstFrame(address + "bare.html");  // the browser's own first start stays out of the pairs
for (let i = 1; i <= pairs; ++i) {
  // Each page in turn goes first, as the one loaded first may find the machine quieter.
  const order = [-1, ...sites.keys()];
  for (let k = 0; k < i % order.length; ++k) order.push(order.shift());
  const got = new Map();
  for (const k of order)
    got.set(k, await firstFrame(address + (k < 0 ? "bare.html" : `game${k || ""}/`)));
  const b = got.get(-1), g = sites.map((_, k) => got.get(k));
  if (!b.ms || g.some((x) => !x.ms)) {
    console.log(`pair ${i}: ${g.some((x) => !x.ms) ? "the game drew no frame " : ""}` +
                `${b.ms ? "" : "the bare page drew no frame"}`);
    continue;
  }
  bares.push(b.ms);
  const parts = g.map((x, k) => {
    games[k].push(x.ms);
    const a = x.arrived;
    return `${sites.length > 1 ? `game${k || ""}` : "game"} ${x.ms.toFixed(0)} ms (${x.scene}; ` +
           `script ${a["otterglade_web.js"]}, wasm ${a["otterglade_web.wasm"]}, data ${a["otterglade_web.data"]} ms)`;
  });
  console.log(`pair ${i}: ${parts.join(", ")}, bare ${b.ms.toFixed(0)} ms`);
}
await browser.close();
server.kill();
rmSync(root, { recursive: true, force: true });
const median = (v) => {
  const s = [...v].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
if (!bares.length) process.exit(1);
const mb = median(bares);
sites.forEach((s, k) => {
  const mg = median(games[k]);
  console.log(`median: ${sites.length > 1 ? `game${k || ""} (${s})` : "game"} ${mg.toFixed(0)} ms, ` +
              `bare ${mb.toFixed(0)} ms after navigation, ratio ${(mg / mb).toFixed(2)}`);
});
