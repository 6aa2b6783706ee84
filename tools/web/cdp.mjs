// A small Chrome DevTools Protocol client over --remote-debugging-pipe: no websocket library and
// no downloaded browser, only Debian's chromium.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// `profile`: a user-data folder to keep (a browser restart with the same storage); by default a
// fresh one, removed on close.
export async function launch({ binary = process.env.CHROMIUM || "chromium", args = [], profile: kept } = {}) {
  const profile = kept || mkdtempSync(join(tmpdir(), "og-chromium-"));
  const flags = ["--headless=new", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
                 "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox",
                 "--mute-audio", "--autoplay-policy=document-user-activation-required",
                 "--enable-unsafe-swiftshader", "--use-angle=swiftshader", ...args];
  // Chromium refuses to run as root with its sandbox on; an ordinary user keeps the sandbox.
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const child = spawn(binary, [...flags, "about:blank"],
                      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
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
      if (!kept) rmSync(profile, { recursive: true, force: true });
    },
  };
  await send("Target.setDiscoverTargets", { discover: true });
  return browser;
}
