// Writes a brotli (.br) and a gzip (.gz) copy beside every file of the built page that they make
// smaller, which the page's server sends instead to a browser that accepts them, and prints the
// payload's size as sent each way.
//   node tools/web/compress.mjs SITE_DIR
import { readdirSync, readFileSync, statSync, unlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const site = process.argv[2];
if (!site) {
  console.error("usage: compress.mjs SITE_DIR");
  process.exit(2);
}
const mib = (n) => (n / 1048576).toFixed(2) + " MiB";
let raw = 0, gz = 0, br = 0;
// Old copies go first: one whose file is gone or no longer shrinks must not be sent.
for (const name of readdirSync(site)) if (/\.(br|gz)$/.test(name)) unlinkSync(join(site, name));
for (const name of readdirSync(site)) {
  const file = join(site, name);
  if (!statSync(file).isFile()) continue;
  const body = readFileSync(file);
  const g = gzipSync(body, { level: 9 });
  const b = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                 [constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
  // Pictures already compressed are sent as they are.
  if (g.length < body.length) writeFileSync(file + ".gz", g);
  if (b.length < body.length) writeFileSync(file + ".br", b);
  raw += body.length;
  gz += Math.min(g.length, body.length);
  br += Math.min(b.length, body.length);
}
console.log(`web: payload ${mib(raw)}, ${mib(gz)} gzip, ${mib(br)} brotli`);
