// The page as a phone's home-screen game, in Debian's headless chromium: it is installable, starts
// and plays offline from its service worker and keeps the save across a reload, picks up a changed
// build on the second start after it is served, lets one tab write and tells a second one, tells a
// window without IndexedDB that nothing is kept, asks for persistent storage and shows the answer,
// and fits three phone and tablet screens with touch. Prints the first frame cold and from the
// service worker's cache, measured side by side, and the payload's size gzip and brotli.
//   node tools/web/phone_check.mjs SITE_DIR [--screenshots DIR]
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launch, removeFolder, serveSite } from "./cdp.mjs";
import { readPng } from "./png.mjs";

const args = process.argv.slice(2);
const siteArg = args.find((a) => !a.startsWith("--"));
const shotsAt = args.indexOf("--screenshots");
const shotsDir = shotsAt >= 0 ? resolve(args[shotsAt + 1]) : null;
if (!siteArg) {
  console.error("usage: phone_check.mjs SITE_DIR [--screenshots DIR]");
  process.exit(2);
}
const otters = ["ken", "maegami", "fuziko", "futoshi", "hakase", "tarako", "ginji", "tarou",
                "kinniku", "gurasan", "tatsuya", "rika", "arisa", "afuro", "tosizou", "youkai"]
  .map((k) => "kawauso_" + k);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0, failed = 0;
function result(ok, what, detail = "") {
  ok ? passed++ : failed++;
  console.log(`${ok ? "ok     " : "FAILED "} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A copy of the page that the update check can change; served on one port for the whole run, as
// an origin keeps its service worker and storage only on the same port.
const work = mkdtempSync(join(tmpdir(), "og-phone-"));
const site = join(work, "site");
cpSync(resolve(siteArg), site, { recursive: true });

let server, port = 0;
async function serve() {
  let address;
  ({ server, address } = await serveSite(site, port));
  port = Number(address.match(/:(\d+)\//)[1]);
  return address;
}
async function unserve() {
  const gone = new Promise((r) => server.once("exit", r));
  server.kill();
  await gone;
}

const phone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
let browser;
const logs = new Map();

async function newPage(metrics = phone, { beforeLoad } = {}) {
  const page = await browser.newPage();
  const log = [];
  logs.set(page, log);
  page.on((m) => {
    if (m.method === "Runtime.consoleAPICalled") log.push(m.params.args.map((a) => a.value).join(" "));
    if (m.method === "Runtime.exceptionThrown") log.push("exception: " + m.params.exceptionDetails.text);
  });
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Network.enable");
  await page.send("Emulation.setDeviceMetricsOverride", metrics);
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  if (beforeLoad) await page.send("Page.addScriptToEvaluateOnNewDocument", { source: beforeLoad });
  page.evaluate = async (expression) => {
    const r = await page.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
  page.until = async (expression, ms) => {
    const end = Date.now() + ms;
    for (;;) {
      const v = await page.evaluate(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > end) return undefined;
      await sleep(50);
    }
  };
  // Navigates and waits for the new document's first frame (never the old document's).
  page.open = async (url) => {
    await page.evaluate("window.ogLeaving = true").catch(() => {});
    await page.send("Page.navigate", { url });
    if (url === "about:blank") return page.until(`!window.ogLeaving && document.readyState === "complete"`, 5000);
    return page.until("!window.ogLeaving && window.ogFirstFrameMs", 30000);
  };
  page.scene = () => page.evaluate(`Module.ccall("og_scene_name", "string", [], [])`);
  page.storeInt = (key) => page.evaluate(`Module.ccall("og_store_int", "number", ["string"], [${JSON.stringify(key)}])`);
  page.label = (path) => page.evaluate(`Module.ccall("og_label_text", "string", ["string"], [${JSON.stringify(path)}])`);
  page.whereIs = async (name) => {
    const text = await page.evaluate(`Module.ccall("og_object_on_page", "string", ["string", "number", "number"],
                                       [${JSON.stringify(name)}, innerWidth, innerHeight])`);
    if (!text) return null;
    const [x, y] = text.split(" ").map(Number);
    return { x, y };
  };
  page.touch = async (x, y) => {
    const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
    await sleep(60);
    await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  // The title's button, then the help a first start shows, closed with its own buttons.
  page.enterClearing = async () => {
    const button = await page.until(`Module.ccall("og_object_on_page", "string", ["string", "number", "number"],
                                       ["Canvas/title", innerWidth, innerHeight])`, 5000);
    if (!button) return false;
    await sleep(1200);  // the title's button wakes after its first second
    const [x, y] = button.split(" ").map(Number);
    await page.touch(x, y);
    if (!(await page.until(`Module.ccall("og_scene_name", "string", [], []) === "main"`, 5000))) return false;
    await sleep(300);
    for (const [p, control] of [["Image1", "next"], ["Image2", "return"]]) {
      for (const language of ["", "_eng"]) {
        const at = await page.whereIs(`Canvas/Help/${p}${language}/${control}`);
        if (!at) continue;
        await page.touch(at.x, at.y);
        await sleep(300);
        break;
      }
    }
    return true;
  };
  // Taps otters until one pays; the points it brought.
  page.tapForPoints = async (ms = 20000) => {
    const before = Math.max(0, await page.storeInt("KEY_POINT"));
    const end = Date.now() + ms;
    while (Date.now() < end) {
      for (const name of otters) {
        const p = await page.whereIs(name);
        if (!p || p.x < 10 || p.x > phone.width - 10 || p.y < 10 || p.y > phone.height - 10) continue;
        await page.touch(p.x, p.y - 8);
        if (await page.until(`Module.ccall("og_store_int", "number", ["string"], ["KEY_POINT"]) > ${before}`, 3500))
          return (await page.storeInt("KEY_POINT")) - before;
        break;
      }
      await sleep(250);
    }
    return 0;
  };
  page.close = () => browser.send("Target.closeTarget", { targetId: page.targetId });
  return page;
}
async function screenshot(page, name) {
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(shotsDir, name), Buffer.from(data, "base64"));
}
const activeWorker = `navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.active && r.active.state === "activated"))`;
const waitingWorker = `navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.waiting))`;
const persistCopies = (page) => page.evaluate("Module.ogPersistCount");

const coldMs = {}, cachedMs = {};
try {
  let address = await serve();
  browser = await launch({ args: ["--lang=en-US", "--window-size=390,844"] });

  // ---- first visit: installable, and the service worker takes every file ----
  let page = await newPage();
  const first = await page.open(address);
  result(Boolean(first), "the first visit draws its first frame", first ? `${first.toFixed(0)} ms` : "none in 30 s");
  const active = await page.until(activeWorker, 30000);
  result(Boolean(active), "the service worker installs on the first visit and precaches the game");
  const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
  result(installabilityErrors.length === 0, "chromium finds the page installable",
         installabilityErrors.map((e) => e.errorId).join(", ") || "no installability errors");
  const manifest = await page.send("Page.getAppManifest");
  const parsed = manifest.data ? JSON.parse(manifest.data) : {};
  const sizes = (parsed.icons || []).map((i) => `${i.sizes}${i.purpose === "maskable" ? " maskable" : ""}`);
  result(manifest.errors.length === 0 && parsed.display === "standalone" && parsed.orientation === "portrait" &&
         ["192x192", "512x512", "512x512 maskable"].every((s) => sizes.includes(s)),
         "the manifest: standalone, portrait, icons at 192 and 512 px and a maskable one",
         manifest.errors.map((e) => e.message).join("; ") || sizes.join(", "));

  // ---- side by side: the first frame cold (nothing stored) and from the service worker ----
  // On this machine's own server, and over an emulated phone network (DevTools' "Fast 4G": 9 Mbit/s
  // down, 60 ms), where the download a cold start waits for is what the cache saves; rounds alternate.
  const links = { local: null, "fast 4G": { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 } };
  const origin = address.replace(/\/$/, "");
  for (let round = 0; round < 3; round++) {
    for (const [link, conditions] of Object.entries(links)) {
      await page.close();
      page = await newPage();
      await page.send("Storage.clearDataForOrigin", { origin, storageTypes: "all" });
      await page.send("Network.clearBrowserCache");
      await page.send("Network.setCacheDisabled", { cacheDisabled: false });
      if (conditions) await page.send("Network.emulateNetworkConditions", conditions);
      const c = await page.open(address);
      await page.until(activeWorker, 30000);
      await page.open("about:blank");
      const w = await page.open(address);
      const controlled = await page.evaluate("Boolean(navigator.serviceWorker.controller)");
      (coldMs[link] ||= []).push(c);
      (cachedMs[link] ||= []).push(controlled ? w : NaN);
    }
  }
  for (const link of Object.keys(links)) {
    const cold = median(coldMs[link]), cached = median(cachedMs[link]);
    const line = `cold ${coldMs[link].map((m) => m.toFixed(0)).join(", ")} ms; cached ${cachedMs[link].map((m) => m.toFixed(0)).join(", ")} ms; medians ${cold.toFixed(0)} and ${cached.toFixed(0)} ms (${(cached / cold).toFixed(2)} of cold)`;
    result(cold > 0 && cached > 0, `the first frame ${link === "local" ? "from this machine's server" : "over " + link}, cold and from the service worker's cache (3 rounds)`, line);
    // The aim, not a check: the start's own work (wasm, pictures) does not shrink with a cache.
    if (link !== "local") console.log(`        aim: from the cache at most half the cold time over ${link}: ${cached <= cold / 2 ? "met" : "not met"} (${(cached / cold).toFixed(2)})`);
  }
  await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // ---- the network cut: the game starts, plays, saves and keeps the save ----
  await unserve();
  await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const offline = await page.open(address + "?verbose");
  result(Boolean(offline), "with the network cut and the server gone, the game starts from the service worker",
         offline ? `first frame ${offline.toFixed(0)} ms` : "no frame in 30 s");
  if (offline) {
    const entered = await page.enterClearing();
    const paid = entered ? await page.tapForPoints() : 0;
    const points = await page.storeInt("KEY_POINT");
    await page.until(`Module.ogPersistCount > 0`, 5000);
    await sleep(400);
    result(entered && paid > 0, "offline, a touch enters the clearing and a tap on an otter pays",
           `${entered ? "in the clearing" : "the title did not let in"}, +${paid}`);
    const again = await page.open(address + "?verbose");
    const kept = again ? await page.storeInt("KEY_POINT") : undefined;
    const writes = again && (await page.evaluate("Module.ogStorage"));
    result(points > 0 && kept === points && writes === "kept", "offline, a reload keeps the save and goes on saving",
           `${points} before, ${kept} after; storage "${writes}"`);
  }
  await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  address = await serve();

  // ---- one writer: a second page in the same browser is told, and never writes ----
  const second = await newPage();
  await second.open(address);
  const storage2 = await second.evaluate("Module.ogStorage");
  const inClearing = await second.enterClearing();
  await sleep(500);
  const notice = await second.label("Canvas/save_notice/open_elsewhere");
  const copies2 = await persistCopies(second);
  await second.evaluate(`document.dispatchEvent(new Event("visibilitychange")), 0`);
  await sleep(300);
  result(storage2 === "elsewhere" && inClearing && /another tab/.test(notice) && copies2 === 0,
         "a second page while the first lives: told in the player's language that the game is open elsewhere, and writes nothing",
         `storage "${storage2}", notice "${notice.split("\n")[0]}", ${copies2} copies to IndexedDB`);
  await page.close();
  await sleep(500);
  await second.open(address);
  const takeover = await second.evaluate("Module.ogStorage");
  result(takeover === "kept", "once the first page is closed, the second writes from its next start", `storage "${takeover}"`);

  // ---- persistent storage: asked, and the settings show the answer ----
  const asked = `(() => { const p = navigator.storage.persist.bind(navigator.storage);
      window.ogPersistAsked = 0;
      navigator.storage.persist = () => { window.ogPersistAsked++; return p(); }; })()`;
  for (const grant of [false, true]) {
    const origin = address.replace(/\/$/, "");
    await second.close();
    // A browser's own answer (engagement, installation) is set here both ways; a grant once made
    // lasts for the stored data, which is cleared first.
    const p = await newPage(phone, { beforeLoad: asked });
    await p.send("Storage.clearDataForOrigin", { origin, storageTypes: "all" });
    await browser.send("Browser.setPermission", { origin, permission: { name: "persistent-storage" },
                                                  setting: grant ? "granted" : "denied" });
    await p.open(address);
    const answer = await p.until("typeof Module.ogPersisted === 'boolean' ? String(Module.ogPersisted) : ''", 5000);
    const askedCount = await p.evaluate("window.ogPersistAsked");
    const entered = await p.enterClearing();
    const button = entered && (await p.whereIs("Canvas/menu_setting"));
    if (button) await p.touch(button.x, button.y);
    await sleep(400);
    const line = await p.label("Canvas/setting_wind/STORAGE");
    if (shotsDir && grant) await screenshot(p, "phone_settings_storage_kept.png");
    const want = grant ? /kept for good/ : /may clear it/;
    result((askedCount > 0 || answer === "true") && answer === String(grant) && want.test(line),
           `persistent storage is asked for, and the settings show it ${grant ? "granted" : "refused"}`,
           `asked ${askedCount} time(s), answer ${answer || "none"}, line "${line}"`);
    second.close = p.close;  // the next round starts with this page closed
  }
  await second.close();

  // ---- no IndexedDB: the save notice tells the player ----
  {
    const p = await newPage(phone, { beforeLoad: `Object.defineProperty(window, "indexedDB", { get: () => undefined });` });
    const frame = await p.open(address);
    const storage = frame && (await p.evaluate("Module.ogStorage"));
    const entered = frame && (await p.enterClearing());
    await sleep(400);
    const line = await p.label("Canvas/save_notice/not_kept");
    if (shotsDir) await screenshot(p, "phone_notice_not_kept.png");
    result(storage === "none" && entered && /can't keep progress/.test(line),
           "without IndexedDB the game plays and the notice says progress will not be kept",
           `storage "${storage}", notice "${line.split("\n")[0]}"`);
    await p.close();
  }

  // ---- a changed build is picked up on the second start after it is served ----
  {
    const p = await newPage();
    await p.open(address);
    await p.until(activeWorker, 30000);
    const index = join(site, "index.html");
    const changed = readFileSync(index, "utf8").replace("<head>", "<head>\n<script>window.ogBuildMark = 'changed';</script>");
    writeFileSync(index, changed);
    const revision = createHash("md5").update(changed).digest("hex");
    const sw = join(site, "sw.js");
    const before = readFileSync(sw, "utf8");
    const after = before.replace(/(url:"index\.html",revision:")[0-9a-f]+"/, `$1${revision}"`);
    writeFileSync(sw, after);
    for (const f of readdirSync(site)) if (/^(index\.html|sw\.js)\.(br|gz)$/.test(f)) rmSync(join(site, f));
    const mark = "String(window.ogBuildMark)";
    await p.open(address);
    const firstStart = await p.evaluate(mark);
    const waiting = await p.until(waitingWorker, 30000);
    await p.open("about:blank");
    await p.open(address);
    await p.until(`window.ogBuildMark === "changed"`, 5000);
    const secondStart = await p.evaluate(mark);
    const scene = await p.until(`Module.ccall("og_scene_name", "string", [], [])`, 5000);
    result(after !== before && firstStart === "undefined" && Boolean(waiting) && secondStart === "changed" && scene === "title",
           "a changed build installs in the background during the first start and runs from the second",
           `first start ${firstStart === "changed" ? "new" : "old"}, ${waiting ? "new version waiting" : "nothing waiting"}, second start ${secondStart === "changed" ? "new" : "old"} (${scene})`);
    await p.close();
  }

  // ---- three screens, with touch: sharp canvas, nothing scrolls or selects, safe area exposed ----
  for (const screen of [{ width: 390, height: 844, deviceScaleFactor: 3 }, { width: 360, height: 740, deviceScaleFactor: 2 },
                        { width: 768, height: 1024, deviceScaleFactor: 2 }]) {
    const p = await newPage({ ...screen, mobile: true });
    await p.open(address);
    await sleep(1300);
    const facts = await p.evaluate(`(() => {
      const c = document.getElementById("canvas"), cs = getComputedStyle(c), root = getComputedStyle(document.documentElement);
      const body = getComputedStyle(document.body);
      return { cw: c.width, ch: c.height, iw: innerWidth, ih: innerHeight, dpr: devicePixelRatio,
               scroll: document.scrollingElement.scrollHeight - innerHeight + document.scrollingElement.scrollWidth - innerWidth,
               touch: cs.touchAction, select: body.userSelect || body.webkitUserSelect, overscroll: body.overscrollBehaviorY,
               callout: body.webkitTouchCallout, safe: root.getPropertyValue("--og-safe-top") !== "",
               viewport: document.querySelector('meta[name=viewport]').content };
    })()`);
    const name = `${screen.width}x${screen.height}@${screen.deviceScaleFactor}`;
    const ok = facts.cw === Math.round(facts.iw * facts.dpr) && facts.ch === Math.round(facts.ih * facts.dpr) &&
               facts.dpr === screen.deviceScaleFactor && facts.scroll <= 0 && facts.touch === "none" &&
               facts.select === "none" && facts.overscroll === "none" && facts.safe &&
               /viewport-fit=cover/.test(facts.viewport) && /user-scalable=no/.test(facts.viewport);
    const shot = Buffer.from((await p.send("Page.captureScreenshot", { format: "png" })).data, "base64");
    const png = readPng(shot);
    result(ok && png.width === facts.cw && png.height === facts.ch,
           `${name}: the canvas is sharp at the screen's ratio and no scroll, zoom, pull-to-refresh or selection reaches it`,
           `canvas ${facts.cw}x${facts.ch}, screenshot ${png.width}x${png.height}, touch-action ${facts.touch}, select ${facts.select}, overscroll ${facts.overscroll}`);
    if (shotsDir) writeFileSync(join(shotsDir, `phone_${screen.width}x${screen.height}_${screen.deviceScaleFactor}x.png`), shot);
    await p.close();
  }
} catch (e) {
  result(false, "the check ran to its end", e.stack || String(e));
} finally {
  if (browser) await browser.close();
  if (server && server.exitCode === null) server.kill();
  removeFolder(work);
}

if (failed) {
  for (const [, log] of logs) if (log.length) console.log("page log (last lines):\n  " + log.slice(-12).join("\n  "));
}
// As sent: a file's compressed copy where the server has one, else the file.
let raw = 0, gz = 0, br = 0;
const dir = resolve(siteArg), names = new Set(readdirSync(dir));
const size = (f) => readFileSync(join(dir, f)).length;
for (const f of names) {
  if (/\.(br|gz)$/.test(f)) continue;
  raw += size(f);
  gz += names.has(f + ".gz") ? size(f + ".gz") : size(f);
  br += names.has(f + ".br") ? size(f + ".br") : size(f);
}
const mib = (n) => (n / 1048576).toFixed(2) + " MiB";
console.log(`page: ${mib(raw)}, ${mib(gz)} gzip, ${mib(br)} brotli as sent`);
for (const link of Object.keys(coldMs)) {
  console.log(`page: first frame ${link}: cold ${median(coldMs[link])?.toFixed(0)} ms, from the service worker's cache ` +
              `${median(cachedMs[link])?.toFixed(0)} ms (medians of ${coldMs[link].length}, side by side)`);
}
console.log(`phone: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
