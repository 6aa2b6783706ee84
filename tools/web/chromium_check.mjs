// The page in Debian's headless chromium on a phone's screen (390x844 CSS pixels at 2x, touch):
// the title draws (as the desktop game draws it, when its runner is given), a touch on the button
// enters the clearing and starts the sound, a tap on an otter pays points, hiding the page pauses
// the app, progress the page saves to a file loads on the desktop with every key the same, and a
// reload and a browser restart keep the points (IndexedDB).
// Prints the time to the first frame and the download size.
//   node tools/web/chromium_check.mjs SITE_DIR [DESKTOP_BINARY]
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launch, removeFolder, serveSite } from "./cdp.mjs";
import { cellMeans, readPng } from "./png.mjs";

const [siteArg, desktop] = process.argv.slice(2);
if (!siteArg) {
  console.error("usage: chromium_check.mjs SITE_DIR [DESKTOP_BINARY]");
  process.exit(2);
}
const site = resolve(siteArg);
const otters = ["ken", "maegami", "fuziko", "futoshi", "hakase", "tarako", "ginji", "tarou",
                "kinniku", "gurasan", "tatsuya", "rika", "arisa", "afuro", "tosizou", "youkai"]
  .map((k) => "kawauso_" + k);
const phone = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0, failed = 0;
function result(ok, what, detail = "") {
  ok ? passed++ : failed++;
  console.log(`${ok ? "ok     " : "FAILED "} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}

// ---- the page's server and the browser ----

const { server, address } = await serveSite(site);

// One profile for both runs of the browser: the second run is a browser restart.
const profile = mkdtempSync(join(tmpdir(), "og-chromium-profile-"));
const log = [];
let browser, page;
async function start() {
  browser = await launch({ args: ["--lang=en-US", "--window-size=390,844"], profile });
  page = await browser.newPage();
  page.on((m) => {
    if (m.method === "Runtime.consoleAPICalled") log.push(m.params.args.map((a) => a.value).join(" "));
    if (m.method === "Runtime.exceptionThrown") log.push("exception: " + m.params.exceptionDetails.text);
  });
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", phone);
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
}
await start();

async function evaluate(expression) {
  const r = await page.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
  return r.result.value;
}
async function until(what, expression, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await evaluate(expression).catch(() => undefined);
    if (v) return v;
    if (Date.now() > end) return undefined;
    await sleep(50);
  }
}
const call = (fn, ret, types, args) =>
  evaluate(`Module.ccall(${JSON.stringify(fn)}, ${JSON.stringify(ret)}, ${JSON.stringify(types)}, ${JSON.stringify(args)})`);
const sceneName = () => call("og_scene_name", "string", [], []);
const storeInt = (key) => call("og_store_int", "number", ["string"], [key]);
async function whereIs(name) {
  const text = await evaluate(`Module.ccall("og_object_on_page", "string", ["string", "number", "number"],
                                 [${JSON.stringify(name)}, innerWidth, innerHeight])`);
  if (!text) return null;
  const [x, y] = text.split(" ").map(Number);
  return { x, y };
}
async function touch(x, y) {
  const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
  await sleep(60);
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
async function open() {
  const started = Date.now();
  const ms = await until("first frame", "window.ogFirstFrameMs", 30000);
  return { ms, wall: Date.now() - started };
}

let firstFrameMs;
try {
  // ---- first visit: the title ----
  await page.send("Page.navigate", { url: address + "?verbose" });
  const first = await open();
  firstFrameMs = first.ms;
  result(Boolean(first.ms), "the page draws its first frame", first.ms ? `${first.ms.toFixed(0)} ms after navigation` : "no frame in 30 s");
  result((await sceneName()) === "title", "the title scene is up", await sceneName());
  const density = await evaluate(`[canvas.width, canvas.height, innerWidth, innerHeight, devicePixelRatio].join(" ")`);
  const [cw, ch, iw, ih, dpr] = density.split(" ").map(Number);
  result(cw === Math.round(iw * dpr) && ch === Math.round(ih * dpr) && dpr === 2,
         "the canvas fills the screen at its pixel density", `${cw}x${ch} pixels for ${iw}x${ih} at ${dpr}x`);

  await sleep(1200);  // the title's own start-up (61 frames in the desktop runner's reference)
  const shot = readPng(Buffer.from((await page.send("Page.captureScreenshot", { format: "png" })).data, "base64"));
  // The play area letterboxed into the screen, as the game fits it (5.625 x 10 units).
  const aspect = 5.625 / 10;
  const w = Math.min(shot.width, shot.height * aspect), h = w / aspect;
  const left = (shot.width - w) / 2, top = (shot.height - h) / 2;
  const cells = cellMeans(shot, left, top, w, h, 9, 16);
  const spread = Math.max(...cells.map((c) => c[0] + c[1] + c[2])) - Math.min(...cells.map((c) => c[0] + c[1] + c[2]));
  result(spread > 150, "the title draws a picture, not a blank canvas", `brightness spread ${spread.toFixed(0)}`);
  if (desktop) {
    const work = mkdtempSync(join(tmpdir(), "og-title-"));
    const ref = join(work, "title.png");
    // The page has no ad network: the house backend serves it, so the reference uses it too; and
    // the same screen as the page's: the title fills it, art past the play area and all.
    writeFileSync(join(work, "title.scn"), `ads backend house\nclock 2026-12-22T09:00:00Z\nlang English\nscreen ${phone.width} ${phone.height}\nstart\nframes 61\nscreenshot ${ref}\n`);
    const r = spawnSync(desktop, ["--headless", "--data-dir", join(work, "data"), "--script", join(work, "title.scn")],
                        { env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
    if (r.status === 0) {
      const want = readPng(readFileSync(ref));
      const refCells = cellMeans(want, 0, 0, want.width, want.height, 9, 16);
      const seen = cellMeans(shot, 0, 0, shot.width, shot.height, 9, 16);
      let worst = 0, sum = 0;
      seen.forEach((c, i) => {
        const d = (Math.abs(c[0] - refCells[i][0]) + Math.abs(c[1] - refCells[i][1]) + Math.abs(c[2] - refCells[i][2])) / 3;
        worst = Math.max(worst, d);
        sum += d;
      });
      const mean = sum / cells.length;
      result(mean < 8 && worst < 40, "the title looks as the desktop game draws it",
             `mean difference ${mean.toFixed(1)}, worst cell ${worst.toFixed(1)} (of 255, 9x16 cells)`);
    } else {
      result(false, "the desktop runner's title screenshot", r.stderr.toString().slice(-300));
    }
    removeFolder(work);
  }

  // ---- a touch on the button enters the clearing ----
  const button = await whereIs("Canvas/title");
  const audioState = `(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none"`;
  const soundBefore = await evaluate(audioState);
  if (result(Boolean(button), "the title button is on the page", button ? `at ${button.x.toFixed(0)},${button.y.toFixed(0)}` : "")) {
    await touch(button.x, button.y);
    const soundAfter = await until("sound", `(${audioState}) === "running" && "running"`, 3000);
    result(soundBefore === "suspended" && soundAfter === "running",
           "sound waits for the first touch (the browser blocks autoplay) and starts with it",
           `audio ${soundBefore} before the touch, ${soundAfter || await evaluate(audioState)} after`);
    const entered = await until("main", `Module.ccall("og_scene_name", "string", [], []) === "main"`, 5000);
    result(Boolean(entered), "a touch on the button enters the clearing", await sceneName());
  }

  // ---- the help that greets a first start: read through and closed, as a player does ----
  let helpShown = false;
  for (const [page, control] of [["Image1", "next"], ["Image2", "return"]]) {
    for (const language of ["", "_eng"]) {
      const p = await whereIs(`Canvas/Help/${page}${language}/${control}`);
      if (!p) continue;
      helpShown = true;
      await touch(p.x, p.y);
      await sleep(300);
      break;
    }
  }
  result(helpShown && !(await whereIs("Canvas/Help")), "the help of a first start shows and closes with its own buttons",
         helpShown ? "closed" : "not shown");

  // ---- a tap on an otter pays points ----
  const before = Math.max(0, await storeInt("KEY_POINT"));
  let paid = 0, tapped = "";
  const end = Date.now() + 20000;
  while (!paid && Date.now() < end) {
    for (const name of otters) {
      const p = await whereIs(name);
      if (!p || p.x < 10 || p.x > phone.width - 10 || p.y < 10 || p.y > phone.height - 10) continue;
      tapped = name;
      await touch(p.x, p.y - 8);  // a little above the feet: the middle of the picture
      const got = await until("points", `Module.ccall("og_store_int", "number", ["string"], ["KEY_POINT"]) > ${before}`, 3500);
      if (got) paid = (await storeInt("KEY_POINT")) - before;
      break;
    }
    if (!paid) await sleep(250);
  }
  const paidLine = log.find((l) => /touchポイント加算\d+/.test(l));
  result(paid > 0 && Boolean(paidLine), "a tap on an otter pays points",
         paid ? `${tapped}: +${paid} (log "${paidLine}")` : `no otter paid in 20 s (last tried: ${tapped || "none on screen"})`);

  // ---- progress saved to a file in the page loads on the desktop, every key as it was ----
  if (desktop) {
    const work = mkdtempSync(join(tmpdir(), "og-carried-"));
    try {
      await page.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: work });
      const saved = await call("og_call", "number", ["string", "string"], ["Canvas", "transfer_save_file"]);
      const file = join(work, "otterglade-progress.ogsave");
      const end = Date.now() + 5000;
      while (!readdirSync(work).includes("otterglade-progress.ogsave") && Date.now() < end) await sleep(100);
      await sleep(200);  // the download is renamed into place when whole
      const back = join(work, "back.ogsave"), data = join(work, "data");
      const run = (args) => spawnSync(desktop, ["--data-dir", data, ...args],
                                      { env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
      const loaded = readdirSync(work).includes("otterglade-progress.ogsave") &&
                     run(["--import", file, "--with-settings"]).status === 0 &&
                     run(["--export", back]).status === 0;
      const keys = (f) => readFileSync(f, "utf8").split("\n").filter((l) => /^(int|text) /.test(l));
      const page_keys = loaded ? keys(file) : [], desktop_keys = loaded ? keys(back) : [];
      const same = loaded && page_keys.length > 0 && page_keys.join("\n") === desktop_keys.join("\n");
      result(saved === 1 && same, "progress the page saves to a file loads on the desktop, every key the same",
             loaded ? `${page_keys.length} keys in the page's file, ${desktop_keys.length} after the desktop's load` :
                      "no file downloaded, or the desktop refused it");
    } finally {
      removeFolder(work);
    }
  }

  // ---- every picture, sound and font the game asked for was there ----
  const missing = log.filter((l) => /^(missing (picture|sound)|cannot read (picture|sound)|font: |audio: )/.test(l));
  result(missing.length === 0, "every picture, sound and the font load in the page",
         missing.slice(0, 4).join(" | "));

  // ---- the page's visibility pauses and resumes the app, and a hidden page copies the store ----
  const setHidden = (hidden) => evaluate(`(() => {
      for (const [k, v] of [["hidden", ${hidden}], ["visibilityState", ${hidden} ? "hidden" : "visible"]])
        Object.defineProperty(document, k, { configurable: true, get: () => v });
      document.dispatchEvent(new Event("visibilitychange"));
      return Module.ccall("og_app_paused", "number", [], []);
    })()`);
  const copiesBefore = await evaluate("Module.ogPersistCount");
  const pausedWhenHidden = await setHidden(true);
  const copiedWhenHidden = await until("copy", `Module.ogPersistCount > ${copiesBefore}`, 3000);
  await sleep(300);  // frames go on here (the hiding is pretended), and SDL handles its own hide
  const pausedWhenShown = await setHidden(false);
  result(pausedWhenHidden === 1 && pausedWhenShown === 0 && Boolean(copiedWhenHidden),
         "hiding the page pauses the app at once and copies the store; showing it resumes",
         `paused ${pausedWhenHidden} when hidden, ${pausedWhenShown} when shown; copies ${copiesBefore} -> ${await evaluate("Module.ogPersistCount")}`);

  // ---- a reload keeps them ----
  const points = await storeInt("KEY_POINT");
  const copied = await until("persisted", "Module.ogPersistCount > 0", 5000);
  await sleep(300);  // the copy after the last save of the tap
  await page.send("Page.reload", { ignoreCache: false });
  await sleep(200);
  const again = await open();
  const kept = again.ms ? await storeInt("KEY_POINT") : undefined;
  result(Boolean(copied) && kept === points && points > 0, "a reload keeps the points",
         `${points} before, ${kept} after`);

  // ---- and so does a browser restart ----
  await browser.close();
  await start();
  await page.send("Page.navigate", { url: address + "?verbose" });
  const restarted = await open();
  const afterRestart = restarted.ms ? await storeInt("KEY_POINT") : undefined;
  result(afterRestart === points && points > 0, "a browser restart keeps the points",
         `${points} before, ${afterRestart} after`);
} catch (e) {
  result(false, "the check ran to its end", e.stack || String(e));
} finally {
  await browser.close();
  server.kill();
  removeFolder(profile);
}

if (failed) console.log("page log (last lines):\n  " + log.slice(-25).join("\n  "));
let raw = 0, gz = 0;
for (const f of readdirSync(site)) {
  if (/\.(br|gz)$/.test(f)) continue;  // the server's compressed copies of the files counted here
  const b = readFileSync(join(site, f));
  raw += b.length;
  gz += gzipSync(b, { level: 9 }).length;
}
console.log(`page: ${(raw / 1048576).toFixed(2)} MiB, ${(gz / 1048576).toFixed(2)} MiB gzipped; first frame ${firstFrameMs ? firstFrameMs.toFixed(0) + " ms" : "never"} after navigation (local server)`);
console.log(`chromium: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
