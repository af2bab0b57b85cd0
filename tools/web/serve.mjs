// Serves the published page (build/web/) over HTTP as a static host should: only the page's
// own files; the brotli or gzip copy the publish made when the browser accepts it; an ETag
// on every answer (a revalidation that finds the same file gets 304 and no body); index.html
// and the service worker to be revalidated on every load, the files whose names carry their
// content hash kept by the browser for a year; the page with its Content-Security-Policy as
// a header. Prints one line saying where to open it.
//
//   node tools/web/serve.mjs [--dir build/web] [--host 127.0.0.1] [--port 8080]
import crypto from "node:crypto";
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { isHashedName, pagePolicy } from "./publish.mjs";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  // A replay put beside the page, for ?replay=NAME (the page watches it).
  ".replay": "text/plain; charset=utf-8",
};
// The copies the publish makes, best first.
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];
const YEAR = 365 * 24 * 3600;

// The files a visitor may ask for (their compressed copies are not asked for by name).
export function pageFiles(dir) {
  return fs.readdirSync(dir).filter((name) => path.extname(name) in TYPES);
}

// The encodings the request accepts (`br;q=0` refuses one).
function accepted(header) {
  const ok = new Set();
  for (const part of String(header || "").split(",")) {
    const [token, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (token && !(q && Number(q.slice(2)) === 0)) ok.add(token);
  }
  return ok;
}

// Whether the request's If-None-Match names this tag.
function matches(header, tag) {
  if (!header) return false;
  return header.trim() === "*" || header.split(",").some((t) => t.trim().replace(/^W\//, "") === tag);
}

// Starts the server; resolves with it once it listens.
export function serve({ dir, host = "127.0.0.1", port = 8080 }) {
  const cache = new Map();  // file -> { mtimeMs, size, body, tag }
  const read = (file) => {
    const stat = fs.statSync(file);
    let entry = cache.get(file);
    if (!entry || entry.mtimeMs !== stat.mtimeMs || entry.size !== stat.size) {
      const body = fs.readFileSync(file);
      const tag = `"${crypto.createHash("sha256").update(body).digest("base64url").slice(0, 22)}"`;
      entry = { mtimeMs: stat.mtimeMs, size: stat.size, body, tag };
      cache.set(file, entry);
    }
    return entry;
  };
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://page").pathname).replace(/^\/+/, "");
    } catch {
      name = "\0";
    }
    if (name === "") name = "index.html";
    // Only plain names of the page's own files: nothing else in the folder is served.
    const allowed = !name.includes("/") && !name.includes("\\") && !name.includes("\0") && path.extname(name) in TYPES;
    const file = path.join(dir, name);
    if (!allowed || (req.method !== "GET" && req.method !== "HEAD") || !fs.existsSync(file)) {
      res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
      res.end("not found\n");
      return;
    }
    const ok = accepted(req.headers["accept-encoding"]);
    const [encoding, suffix] = ENCODINGS.find(([e, s]) => ok.has(e) && fs.existsSync(file + s)) || [null, ""];
    const entry = read(file + suffix);
    // The page's own policy (its meta tag), and that no other site may frame it.
    const policy = path.extname(name) === ".html" ? pagePolicy(read(file).body.toString("utf8")) : null;
    const headers = {
      ...(policy ? { "Content-Security-Policy": `${policy}; frame-ancestors 'none'` } : {}),
      "Content-Type": TYPES[path.extname(name)],
      "Cache-Control": isHashedName(name) ? `public, max-age=${YEAR}, immutable` : "no-cache",
      "ETag": entry.tag,
      "Vary": "Accept-Encoding",
      ...(encoding ? { "Content-Encoding": encoding } : {}),
    };
    if (matches(req.headers["if-none-match"], entry.tag)) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    res.writeHead(200, { ...headers, "Content-Length": entry.body.length });
    res.end(req.method === "HEAD" ? undefined : entry.body);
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
