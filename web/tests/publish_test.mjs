// The published folder and the server in front of it, without a browser: what a static host
// would be given, and what the server sends for each kind of file and request.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import { PAGE_DIR, PAGE_SOURCES, PROGRAM_DIR } from "./page_fixture.mjs";
import { isHashedName, publish } from "../../tools/web/publish.mjs";
import { serve } from "../../tools/web/serve.mjs";

const build = () => JSON.parse(/<script type="application\/json" id="build">(.*?)<\/script>/
  .exec(fs.readFileSync(path.join(PAGE_DIR, "index.html"), "utf8"))[1]);

describe("publish folder", () => {
  test("holds the page's files alone: index.html, sw.js, hashed files and their compressed copies", () => {
    for (const name of fs.readdirSync(PAGE_DIR)) {
      const file = name.replace(/\.(br|gz)$/, "");
      assert.ok(file === "index.html" || file === "sw.js" || isHashedName(file), `${name} does not belong in the page`);
      assert.ok(fs.statSync(path.join(PAGE_DIR, name)).isFile(), `${name} is not a file`);
      assert.ok(fs.existsSync(path.join(PAGE_DIR, file)), `${name} is a copy of nothing`);
    }
  });

  test("index.html names files that are there, carries its picture itself, and the program's sizes it counts on are theirs", () => {
    const html = fs.readFileSync(path.join(PAGE_DIR, "index.html"), "utf8");
    const references = [...html.matchAll(/\b(?:href|src)="([^"]+)"/g)].map((m) => m[1]);
    const named = references.filter((name) => !name.startsWith("data:"));
    assert.ok(named.length >= 7, named.join(" "));
    for (const name of named) assert.ok(fs.existsSync(path.join(PAGE_DIR, name)), `${name} is missing`);
    // The loading screen's picture and the tab's are in the page, no fetch of their own.
    const inline = references.filter((name) => name.startsWith("data:image/svg+xml,"));
    assert.equal(inline.length, 2, references.join(" "));
    assert.match(/<div id="loading"[^]*?<img src="([^"]+)"/.exec(html)[1], /^data:image\/svg\+xml,%3Csvg /);
    for (const part of ["js", "wasm", "data"]) {
      const { name, bytes } = build().files[part];
      assert.equal(fs.statSync(path.join(PAGE_DIR, name)).size, bytes, name);
      assert.ok(html.includes(`href="${name}"`), `${name} is not preloaded`);
    }
    const worker = fs.readFileSync(path.join(PAGE_DIR, "sw.js"), "utf8");
    assert.ok(worker.includes(`"version":"${build().version}"`), "sw.js belongs to another build");
  });

  test("a new build replaces the files of the last one; a folder of other files is refused", async () => {
    const out = fs.mkdtempSync(path.join(os.tmpdir(), "ms-publish-"));
    const pages = fs.mkdtempSync(path.join(os.tmpdir(), "ms-page-"));
    try {
      fs.cpSync(PAGE_SOURCES, pages, { recursive: true, filter: (f) => !/node_modules|tests/.test(f) });
      const first = await publish({ programDir: PROGRAM_DIR, pageDir: pages, outDir: out });
      const before = new Set(fs.readdirSync(out));
      fs.appendFileSync(path.join(pages, "merge-squad-page.js"), "\n// another build\n");
      const second = await publish({ programDir: PROGRAM_DIR, pageDir: pages, outDir: out });
      assert.notEqual(second.version, first.version);
      const now = fs.readdirSync(out);
      const gone = [...before].filter((n) => !now.includes(n));
      assert.ok(gone.some((n) => n.startsWith("merge-squad-page.")), `the old page script stayed: ${gone}`);
      assert.ok(now.filter((n) => n.startsWith("merge-squad-page.") && !/\.(br|gz)$/.test(n)).length === 1);
      // Unchanged files keep their names, so browsers keep them across builds.
      assert.ok(now.includes(build().files.wasm.name));

      const foreign = fs.mkdtempSync(path.join(os.tmpdir(), "ms-foreign-"));
      fs.writeFileSync(path.join(foreign, "notes.txt"), "mine");
      await assert.rejects(publish({ programDir: PROGRAM_DIR, pageDir: pages, outDir: foreign }), /did not make/);
      assert.deepEqual(fs.readdirSync(foreign), ["notes.txt"]);
      fs.rmSync(foreign, { recursive: true });
    } finally {
      fs.rmSync(out, { recursive: true, force: true });
      fs.rmSync(pages, { recursive: true, force: true });
    }
  });
});

describe("serve.mjs", () => {
  let server;
  let port;
  before(async () => {
    server = await serve({ dir: PAGE_DIR, port: 0 });
    port = server.address().port;
  });
  after(() => new Promise((resolve) => server.close(resolve)));

  const get = (name, headers = {}) => new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: `/${name}`, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
  const decode = ({ headers, body }) => ({ br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync }[headers["content-encoding"]] || ((b) => b))(body);

  test("each file goes in the encoding the browser takes, with its type and cache lifetime", async () => {
    const wasm = build().files.wasm.name;
    const raw = fs.readFileSync(path.join(PAGE_DIR, wasm));
    const year = "public, max-age=31536000, immutable";
    const cases = [
      [wasm, "gzip, deflate, br", "br", "application/wasm", year],
      [wasm, "gzip", "gzip", "application/wasm", year],
      [wasm, "br;q=0, gzip", "gzip", "application/wasm", year],
      [wasm, "", undefined, "application/wasm", year],
      ["", "br", "br", "text/html; charset=utf-8", "no-cache"],
      ["sw.js", "br", "br", "text/javascript; charset=utf-8", "no-cache"],
      [build().files.data.name, "br", "br", "application/octet-stream", year],
    ];
    for (const [name, accept, encoding, type, cache] of cases) {
      const res = await get(name, { "Accept-Encoding": accept });
      const what = `${name || "/"} with "${accept}"`;
      assert.equal(res.status, 200, what);
      assert.equal(res.headers["content-encoding"], encoding, what);
      assert.equal(res.headers["content-type"], type, what);
      assert.equal(res.headers["cache-control"], cache, what);
      assert.equal(res.headers.vary, "Accept-Encoding", what);
      assert.equal(Number(res.headers["content-length"]), res.body.length, what);
      if (name === wasm) assert.ok(decode(res).equals(raw), `${what}: the body is not the file`);
    }
  });

  test("a revalidation that finds the same file gets 304 without a body; each encoding has its own tag", async () => {
    const first = await get("", { "Accept-Encoding": "br" });
    const again = await get("", { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const plain = await get("", {});
    assert.notEqual(plain.headers.etag, first.headers.etag);
    assert.equal((await get("", { "If-None-Match": first.headers.etag })).status, 200);
  });

  test("nothing but the page's own files is served", async () => {
    for (const name of ["index.html.br", "../CMakeCache.txt", "%2e%2e/publish.json", "CMakeCache.txt", "nope.js", "%E0%A4%A"]) {
      assert.equal((await get(name)).status, 404, name);
    }
  });
});
