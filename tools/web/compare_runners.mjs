// The web build's headless runner (under node) against the desktop runner: every scenario file
// must print byte for byte the same (standard output, standard error, exit status), from an empty
// data folder at the same path. A long session of saves runs the same way and must keep every
// save: the web store has no background thread to checkpoint with.
//   node tools/web/compare_runners.mjs DESKTOP_BINARY NODE_RUNNER_JS SCENARIO...
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join, resolve } from "node:path";
import { readPng } from "./png.mjs";

const [desktop, web, ...scenarios] = process.argv.slice(2);
if (!desktop || !web || scenarios.length === 0) {
  console.error("usage: compare_runners.mjs DESKTOP_BINARY NODE_RUNNER_JS SCENARIO...");
  process.exit(2);
}
const work = mkdtempSync(join(tmpdir(), "og-compare-"));
const env = { ...process.env, OTTERGLADE_ASSETS: resolve("assets"), SDL_AUDIODRIVER: "dummy",
              LANG: "C.UTF-8" };
let passed = 0, failed = 0;

function run(which, script, dataDir) {
  const [cmd, args] = which === "desktop" ? [desktop, []] : [process.execPath, [web]];
  const started = process.hrtime.bigint();
  const r = spawnSync(cmd, [...args, "--headless", "--data-dir", dataDir, "--script", script],
                      { env, maxBuffer: 256 << 20, timeout: 600000 });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  return { status: r.status, signal: r.signal, out: r.stdout, err: r.stderr, ms };
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  let i = 0;
  while (i < n && a[i] === b[i]) i++;
  const line = a.subarray(0, i).toString().split("\n").length;
  const show = (buf) => JSON.stringify(buf.subarray(i, i + 80).toString());
  return `line ${line}: desktop ${show(a)}, web ${show(b)}`;
}

// Both runners from the same empty folder; the folder's path appears in some log lines.
// `after(which)` runs after each runner, to keep what it wrote before the next one starts.
function compare(name, script, check, after) {
  const dataDir = join(work, "data");
  rmSync(dataDir, { recursive: true, force: true });
  const d = run("desktop", script, dataDir);
  if (after) after("desktop");
  rmSync(dataDir, { recursive: true, force: true });
  const w = run("web", script, dataDir);
  if (after) after("web");
  const problems = [];
  if (d.signal || w.signal) problems.push(`killed: desktop ${d.signal}, web ${w.signal}`);
  if (d.status !== w.status) problems.push(`exit status: desktop ${d.status}, web ${w.status}`);
  if (!d.out.equals(w.out)) problems.push("standard output differs at " + firstDifference(d.out, w.out));
  if (!d.err.equals(w.err)) problems.push("standard error differs at " + firstDifference(d.err, w.err));
  if (check) problems.push(...check(w, dataDir));
  const timing = `desktop ${d.ms.toFixed(0)} ms, web ${w.ms.toFixed(0)} ms`;
  if (problems.length === 0) {
    passed++;
    console.log(`ok      ${name} (${timing})`);
  } else {
    failed++;
    console.log(`FAILED  ${name} (${timing})\n        ${problems.join("\n        ")}`);
  }
}

for (const s of scenarios) compare(basename(s), resolve(s));

// A long session: thousands of saves (each one commit), with trips to the background between
// them, then a fresh start that must read the last of them back.
const saves = 5000;
const lines = ["clock 2026-12-22T09:00:00Z", "seed 3", "lang English", "start main", "frames 2"];
for (let i = 1; i <= saves; i++) {
  lines.push(`set KEY_POINT ${i}`);
  if (i % 1000 === 0) lines.push("pause", "away 60", "resume", "frames 1");
}
lines.push("dump log", "quit", "start main", "frames 1", "dump store");
const long = join(work, "long_session.scn");
writeFileSync(long, lines.join("\n") + "\n");
compare(`long session of ${saves} saves`, long, (w) => {
  const out = w.out.toString();
  const problems = [];
  if (!/"KEY_POINT":5000[,}]/.test(out)) problems.push("the last save was not read back");
  const storeLines = out.split("\n").filter((l) => l.startsWith("log: store:"));
  if (storeLines.length) problems.push("the store complained: " + storeLines.slice(0, 3).join(" | "));
  return problems;
});

// Drawing: the title and the clearing in software, as the runner's screenshots. The pictures come
// from the same SVG rasteriser and font engine; floating point may differ in the last bits, so a
// channel may be off by a few levels, never more.
const shots = {};
const shotFile = (n) => join(work, `${n}.png`);
const drawing = join(work, "drawing.scn");
writeFileSync(drawing, ["clock 2026-12-22T09:00:00Z", "seed 2", "lang Japanese", "start",
                        "frames 61", `screenshot ${shotFile("title")}`, "press Canvas/title",
                        "frames 1", "call Canvas HELP_OP2", "call Canvas HELP_CLASE",
                        "run 3", `screenshot ${shotFile("main")}`].join("\n") + "\n");
compare("drawing: title and clearing screenshots", drawing, () => {
  const problems = [];
  for (const n of ["title", "main"]) {
    const a = shots[`desktop-${n}`], b = shots[`web-${n}`];
    if (!a || !b) { problems.push(`${n}: a screenshot is missing`); continue; }
    if (a.width !== b.width || a.height !== b.height) { problems.push(`${n}: sizes differ`); continue; }
    let off = 0, worst = 0;
    for (let i = 0; i < a.rgba.length; i++) {
      const d = Math.abs(a.rgba[i] - b.rgba[i]);
      if (d) off++;
      if (d > worst) worst = d;
    }
    if (worst > 8 || off > a.rgba.length / 20)
      problems.push(`${n}: ${off} channel values differ, by up to ${worst}`);
  }
  return problems;
}, (which) => {
  for (const n of ["title", "main"]) {
    try { shots[`${which}-${n}`] = readPng(readFileSync(shotFile(n))); } catch { /* reported above */ }
    rmSync(shotFile(n), { force: true });
  }
});

rmSync(work, { recursive: true, force: true });
console.log(`runners: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
