// Where the page's main thread spends the time between navigation and the game's first frame:
//   node tools/web/first_frame_profile.mjs [SITE_DIR] [LOADS]      (build/web/site, 3 loads)
// Loads the game as first_frame.mjs does (a 390x844 phone, no HTTP cache, a local server) under
// chromium's sampling profiler and prints, summed over the loads, the functions that held the main
// thread longest (self time) and the longest-running calls the page's own script made (total time).
// Wasm functions carry their names only in a build linked with --profiling-funcs, which the build
// folder keeps until set back (-DOG_WEB_LINK_OPT=):
//   emcmake cmake -B build/web -DOG_WEB_LINK_OPT=--profiling-funcs && bash tools/web.sh --build
import { resolve } from "node:path";
import { launch, serveSite } from "./cdp.mjs";

const site = resolve(process.argv[2] || "build/web/site");
const loads = Number(process.argv[3] || 3);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const { server, address } = await serveSite(site);
const phone = { width: 390, height: 844, deviceScaleFactor: Number(process.env.OG_DPR || 2), mobile: true };
const browser = await launch({ args: ["--lang=en-US", "--window-size=390,844"] });

const self = new Map(), total = new Map();
let firstFrames = [], sampled = 0, idle = 0;
const add = (m, k, v) => m.set(k, (m.get(k) || 0) + v);

for (let i = 0; i <= loads; ++i) {
  const page = await browser.newPage();
  const evaluate = async (expression) => {
    const r = await page.send("Runtime.evaluate", { expression, returnByValue: true });
    return r.exceptionDetails ? undefined : r.result.value;
  };
  await page.send("Network.enable");
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  await page.send("Emulation.setDeviceMetricsOverride", phone);
  await page.send("Profiler.enable");
  await page.send("Profiler.setSamplingInterval", { interval: 200 });
  await page.send("Profiler.start");
  await page.send("Page.navigate", { url: address });
  const end = Date.now() + 30000;
  let ms;
  while (!(ms = await evaluate("window.Module && Module.ogFirstDrawnMs")) && Date.now() < end)
    await sleep(10);
  // The frames after the first go on while this looks: the samples after it are left out, placed
  // by the page's clock read just before the profile ends.
  const now = await evaluate("performance.now()");
  const { profile } = await page.send("Profiler.stop");
  const cut = ms ? profile.endTime - (now - ms) * 1000 : Infinity;
  await browser.send("Target.closeTarget", { targetId: page.targetId });
  if (i === 0 || !ms) continue;  // the browser's own first start stays out
  firstFrames.push(Math.round(ms));

  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const name = (n) => {
    const f = n.callFrame;
    const file = f.url ? f.url.split("/").pop() : "";
    return `${f.functionName || "(anonymous)"}${file ? " " + file : ""}`;
  };
  let at = profile.startTime;
  profile.samples.forEach((id, k) => {
    at += profile.timeDeltas[k];
    if (at > cut) return;
    const dt = (profile.timeDeltas[k + 1] ?? 0) / 1000;
    const n = nodes.get(id);
    const label = name(n);
    if (label.startsWith("(idle)") || label.startsWith("(program)")) {
      idle += dt;
      return;
    }
    sampled += dt;
    add(self, label, dt);
    const seen = new Set();
    for (let n = id; n !== undefined; n = parent.get(n)) {
      const l = name(nodes.get(n));
      if (!seen.has(l)) add(total, l, dt);
      seen.add(l);
    }
  });
}
await browser.close();
server.kill();

const per = (v) => (v / firstFrames.length).toFixed(1).padStart(7);
const top = (m, n) => [...m].sort((a, b) => b[1] - a[1]).slice(0, n);
console.log(`first frames: ${firstFrames.join(", ")} ms; per load ${per(sampled)} ms running, ` +
            `${per(idle)} ms idle or outside script`);
console.log("self time, ms per load:");
for (const [k, v] of top(self, 30)) console.log(`${per(v)}  ${k}`);
console.log("total time, ms per load:");
for (const [k, v] of top(total, 40)) console.log(`${per(v)}  ${k}`);
