// Progress carried between the desktop runner and the web build's runner under node: a clearing
// exported on one loads on the other and comes back, with the same store each way.
//   node tools/web/transfer_roundtrip.mjs DESKTOP_BINARY NODE_RUNNER_JS
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const [desktop, web] = process.argv.slice(2);
if (!desktop || !web) {
  console.error("usage: transfer_roundtrip.mjs DESKTOP_BINARY NODE_RUNNER_JS");
  process.exit(2);
}
const work = mkdtempSync(join(tmpdir(), "og-transfer-"));
const env = { ...process.env, OTTERGLADE_ASSETS: resolve("assets"), SDL_AUDIODRIVER: "dummy",
              LANG: "C.UTF-8" };

function run(which, name, lines) {
  const script = join(work, `${name}.scn`);
  writeFileSync(script, lines.join("\n") + "\n");
  const [cmd, args] = which === "desktop" ? [desktop, []] : [process.execPath, [web]];
  const r = spawnSync(cmd, [...args, "--headless", "--data-dir", join(work, name), "--script",
                            script], { env, maxBuffer: 64 << 20, timeout: 300000 });
  if (r.status !== 0) {
    console.error(`${name} (${which}) exited ${r.status}: ${r.stderr}`);
    process.exit(1);
  }
  const store = r.stdout.toString().split("\n").find((l) => l.startsWith("store "));
  if (!store) {
    console.error(`${name} (${which}) dumped no store`);
    process.exit(1);
  }
  return store;
}

const first = join(work, "from_desktop.ogsave"), second = join(work, "from_web.ogsave");
let status = 0;
try {
  const played = run("desktop", "played", [
    "clock 2026-03-01T08:00:00Z", "seed 5", "start main", "run 20", "call Canvas Level_cost0",
    "set KEY_POINT 4321", "set KEY_OBJ_CURRNT_KEN 120", "away 7200", "run 5",
    `export ${first}`, "dump store"]);
  const onWeb = run("web", "on_web", ["clock 2026-03-02T08:00:00Z", `import ${first} settings`,
                                      "dump store", `export ${second}`]);
  const back = run("desktop", "back", [`import ${second} settings`, "dump store"]);
  for (const [what, store] of [["the web runner's load", onWeb], ["the load back", back]]) {
    const same = store === played;
    console.log(`${same ? "ok" : "FAILED"}  ${what} gives the desktop's store byte for byte`);
    if (!same) {
      console.log(`  desktop: ${played.slice(0, 300)}\n  got:     ${store.slice(0, 300)}`);
      status = 1;
    }
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
process.exit(status);
