// Serves the built page (build/web/) over HTTP: only the page's own files, gzip-compressed
// when the browser accepts it, with the types browsers insist on (application/wasm for
// streaming compilation). Prints one line saying where to open it.
//
//   node tools/web/serve.mjs [--dir build/web] [--host 127.0.0.1] [--port 8080]
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

export function pageFiles(dir) {
  return fs.readdirSync(dir).filter((name) => name in TYPES || path.extname(name) in TYPES);
}

// Starts the server; resolves with it once it listens.
export function serve({ dir, host = "127.0.0.1", port = 8080 }) {
  const cache = new Map();  // name -> { mtimeMs, raw, gzip }
  const read = (name) => {
    const file = path.join(dir, name);
    const stat = fs.statSync(file);
    let entry = cache.get(name);
    if (!entry || entry.mtimeMs !== stat.mtimeMs) {
      const raw = fs.readFileSync(file);
      entry = { mtimeMs: stat.mtimeMs, raw, gzip: zlib.gzipSync(raw, { level: 9 }) };
      cache.set(name, entry);
    }
    return entry;
  };
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, "http://page").pathname).replace(/^\/+/, "");
    if (name === "") name = "index.html";
    // Only plain names of the page's own files: nothing else in the build folder is served.
    const allowed = !name.includes("/") && !name.includes("\\") && path.extname(name) in TYPES;
    if (!allowed || (req.method !== "GET" && req.method !== "HEAD") || !fs.existsSync(path.join(dir, name))) {
      res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
      res.end("not found\n");
      return;
    }
    const entry = read(name);
    const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    const body = gzip ? entry.gzip : entry.raw;
    res.writeHead(200, {
      "Content-Type": TYPES[path.extname(name)],
      "Content-Length": body.length,
      "Cache-Control": "no-cache",
      "Vary": "Accept-Encoding",
      ...(gzip ? { "Content-Encoding": "gzip" } : {}),
    });
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

// Addresses a phone on the same network can use when the server listens on every interface.
function networkAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === "IPv4" && !a.internal).map((a) => a.address);
}

function option(args, name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const dir = path.resolve(option(args, "--dir", "build/web"));
  const host = option(args, "--host", "127.0.0.1");
  const port = Number(option(args, "--port", "8080"));
  if (!fs.existsSync(path.join(dir, "index.html"))) {
    console.error(`serve: ${dir}/index.html is missing; build the page first (make web-build)`);
    process.exit(2);
  }
  serve({ dir, host, port }).then((server) => {
    const { port: bound } = server.address();
    const shown = host === "0.0.0.0" ? networkAddresses().concat("127.0.0.1") : [host];
    console.log(`Merge Squad is served at ${shown.map((a) => `http://${a}:${bound}/`).join(" and ")} (Ctrl+C stops)`);
  }, (error) => {
    console.error(`serve: cannot listen on ${host}:${port} (${error.code || error.message}); try another WEB_PORT`);
    process.exit(1);
  });
}
