// A small Chrome DevTools Protocol client over --remote-debugging-pipe: no websocket library and
// no downloaded browser, only Debian's chromium.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// Removes a folder chromium wrote. Its helper processes may still be closing files for a moment
// after the browser exits (ENOTEMPTY, EBUSY), so it retries; a folder that still resists is reported
// and left, never thrown: the checks that ran stay valid.
export function removeFolder(path) {
  try {
    rmSync(path, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  } catch (e) {
    console.warn(`note: could not remove ${path}: ${e.code || e.message}`);
  }
}

// The page's own server (serve.mjs) on `root`, on a free port unless one is given; resolves once it
// prints its address, with the process to kill when done.
export async function serveSite(root, port = 0) {
  const server = spawn(process.execPath, [new URL("./serve.mjs", import.meta.url).pathname, root, String(port)],
                       { stdio: ["ignore", "pipe", "inherit"] });
  const address = await new Promise((ok, fail) => {
    let text = "";
    server.stdout.on("data", (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) ok(m[0]);
    });
    server.on("exit", () => fail(new Error("the page server stopped")));
  });
  return { server, address };
}

// `profile`: a user-data folder to keep (a browser restart with the same storage); by default a
// fresh one, removed on close. The browser's own temporary files go to a folder of this launch,
// removed on close too, so nothing is left in the system's /tmp.
export async function launch({ binary = process.env.CHROMIUM || "chromium", args = [], profile: kept } = {}) {
  const work = mkdtempSync(join(tmpdir(), "og-chromium-"));
  const profile = kept || join(work, "profile");
  const temp = join(work, "tmp");
  mkdirSync(temp, { recursive: true });
  const flags = ["--headless=new", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
                 "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox",
                 "--disable-crash-reporter", "--disable-breakpad",
                 "--mute-audio", "--autoplay-policy=document-user-activation-required",
                 "--enable-unsafe-swiftshader", "--use-angle=swiftshader", ...args];
  // Chromium refuses to run as root with its sandbox on; an ordinary user keeps the sandbox.
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const child = spawn(binary, [...flags, "about:blank"],
                      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
                        env: { ...process.env, TMPDIR: temp } });
  let stderr = "";
  child.stderr.on("data", (d) => { stderr = (stderr + d).slice(-4000); });
  const out = child.stdio[3], inp = child.stdio[4];
  let next = 1, buffer = Buffer.alloc(0);
  const waiting = new Map(), listeners = [];
  inp.on("data", (chunk) => {
    buffer = Buffer.concat([buffer, chunk]);
    let end;
    while ((end = buffer.indexOf(0)) >= 0) {
      const msg = JSON.parse(buffer.subarray(0, end).toString("utf8"));
      buffer = buffer.subarray(end + 1);
      if (msg.id && waiting.has(msg.id)) {
        const { resolve, reject, method } = waiting.get(msg.id);
        waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of listeners) l(msg);
      }
    }
  });
  const exited = new Promise((resolve) => child.on("exit", resolve));
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject, method });
    out.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + "\0");
  });
  const browser = {
    send,
    on: (fn) => listeners.push(fn),
    stderr: () => stderr,
    // A page target attached with its own session: page.send("Page.navigate", {...}).
    async newPage() {
      const { targetId } = await send("Target.createTarget", { url: "about:blank" });
      const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
      return {
        targetId,
        send: (method, params) => send(method, params, sessionId),
        on: (fn) => listeners.push((m) => { if (m.sessionId === sessionId) fn(m); }),
      };
    },
    async close() {
      try { await Promise.race([send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]); }
      catch { /* already gone */ }
      if (child.exitCode === null) child.kill("SIGKILL");
      await exited;
      removeFolder(work);
    },
  };
  await send("Target.setDiscoverTargets", { discover: true });
  return browser;
}
