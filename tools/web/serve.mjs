// Serves the built page: node tools/web/serve.mjs SITE_DIR [PORT] [HOST]
// Prints the address once listening. Port 0 picks a free one (the tests use that). HOST defaults to
// 127.0.0.1 (this machine only); 0.0.0.0 serves every network this machine is on, a phone's too.
// A file with a .br or .gz beside it (tools/web/compress.mjs writes them) is sent as that, brotli
// first, to a browser that accepts it.
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] || ".");
const port = Number(process.argv[3] ?? 8080);
const host = process.argv[4] || "127.0.0.1";
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".svg": "image/svg+xml",
  ".png": "image/png", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".ttf": "font/ttf", ".ogg": "audio/ogg",
};
const encodings = [["br", ".br"], ["gzip", ".gz"]];

async function exists(file) {
  try {
    return (await stat(file)).isFile();
  } catch {
    return false;
  }
}

const server = createServer(async (req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch {
    res.writeHead(400, { "Content-Type": "text/plain" }).end("bad address\n");
    return;
  }
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if ((file !== root && !file.startsWith(root + sep)) || /\.(br|gz)$/.test(file)) {
    res.writeHead(403).end();
    return;
  }
  if (!(await exists(file))) {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const accepted = String(req.headers["accept-encoding"] || "").split(",").map((e) => e.trim().split(";")[0]);
  let body, encoding;
  for (const [name, suffix] of encodings) {
    if (accepted.includes(name) && (await exists(file + suffix))) {
      body = await readFile(file + suffix);
      encoding = name;
      break;
    }
  }
  body = body || (await readFile(file));
  // no-cache: the browser asks again each time (a changed build shows), and the service worker's
  // script is always checked afresh.
  const headers = { "Content-Type": types[extname(file)] || "application/octet-stream",
                    "Cache-Control": "no-cache", "Vary": "Accept-Encoding",
                    "Content-Length": body.length };
  if (encoding) headers["Content-Encoding"] = encoding;
  res.writeHead(200, headers);
  res.end(req.method === "HEAD" ? undefined : body);
});
server.on("error", (e) => {
  if (e.code === "EADDRINUSE") {
    console.error(`web: port ${port} on ${host} is in use; pick another with --port N`);
  } else if (e.code === "EADDRNOTAVAIL" || e.code === "ENOTFOUND") {
    console.error(`web: ${host} is not an address of this machine; pick another with --host ADDRESS`);
  } else if (e.code === "EACCES") {
    console.error(`web: port ${port} needs more rights than this user has; pick another with --port N`);
  } else {
    console.error(`web: cannot serve on ${host}:${port}: ${e.message}`);
  }
  process.exit(1);
});
server.listen(port, host, () => {
  const p = server.address().port;
  console.log(`Otter Glade is served at http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${p}/`);
  if (host === "0.0.0.0") {
    for (const list of Object.values(networkInterfaces())) {
      for (const a of list || []) {
        if (a.family === "IPv4" && !a.internal) console.log(`  on this network: http://${a.address}:${p}/`);
      }
    }
  }
});
