// Makes the folder a static host serves (build/web): the page's files and nothing else.
//
//   node tools/web/publish.mjs --program DIR --page DIR --out DIR
//
// From the program's link output (merge-squad.js, .wasm, .data) and the page's sources
// (web/: index.html, its scripts, the manifest, the service worker) it writes:
// - every file but index.html and sw.js under a name that carries its content hash
//   (merge-squad.3f2a9c....wasm), so a host may let browsers keep them for a year;
// - index.html naming exactly those files, with the build's version and the program's
//   sizes (the loading bar counts against them);
// - sw.js, the service worker, listing the files of this build for offline play;
// - the home-screen icons (tools/web/icons.mjs), and the same picture as an SVG that
//   index.html carries inline (icon.svg: the loading screen's and the tab's picture);
// - brotli (.br) and gzip (.gz) copies of everything that compresses, for the server to send
//   as they are (tools/web/serve.mjs).
// The hashed files go first and index.html last, so a page loaded during a publish finds all
// the files it names; files of earlier builds are removed at the end.
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { promisify } from "node:util";
import zlib from "node:zlib";

import { drawIcons, iconSvg } from "./icons.mjs";
import { writeAtomically } from "./write_atomically.mjs";

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

const PROGRAM = { js: "merge-squad.js", wasm: "merge-squad.wasm", data: "merge-squad.data" };
const INDEX = "index.html";
const WORKER = "sw.js";
const WORKER_SOURCE = "service-worker.js";
const MANIFEST = "manifest.webmanifest";
// The page's script that merge-squad-page.js fetches when the first replay is watched.
const WATCH_SCRIPT = "merge-squad-watch.js";
// The worker page-loader.js starts at once, which starts the browser's GPU side.
const GPU_WARM_UP = "gpu-warm-up.js";
// The icon's picture as an SVG, which index.html names and the publish writes into it.
const ICON_SVG = "icon.svg";
const COMPRESSIBLE = new Set([".html", ".js", ".wasm", ".data", ".webmanifest"]);
// What the service worker's template says before the publish fills it in.
const WORKER_BUILD_LINE = 'const BUILD = { version: "", files: [] };';

const sha256 = (...parts) => {
  const h = crypto.createHash("sha256");
  for (const p of parts) h.update(p);
  return h.digest("hex");
};

export function hashedName(name, content) {
  const ext = path.extname(name);
  return `${name.slice(0, name.length - ext.length)}.${sha256(content).slice(0, 16)}${ext}`;
}

// A name the publish gave (name.<16 hex>.ext): its content never changes.
export const isHashedName = (name) => /\.[0-9a-f]{16}\.[a-z]+$/.test(name);

// Every href="..." and src="..." of the page that names a local file.
function referencedNames(html) {
  return [...html.matchAll(/\b(?:href|src)="([^"]+)"/g)].map((m) => m[1]).filter((n) => !/^[a-z]+:/.test(n));
}

// An SVG as a data: URL inside a double-quoted attribute (the SVG's own quotes are double).
function svgDataUrl(svg) {
  return `data:image/svg+xml,${svg.replace(/"/g, "'").replace(/[#%<>]/g, (c) => encodeURIComponent(c))}`;
}

function replaceReferences(html, names) {
  return html.replace(/\b(href|src)="([^"]+)"/g, (all, attribute, name) =>
    names.has(name) ? `${attribute}="${names.get(name)}"` : all);
}

// What the page may load and run: its own files, the wasm compiled from them, its one
// inline style block (by hash; the build's inline JSON is data, never run) and nothing from
// elsewhere. A host that can send headers sends it as Content-Security-Policy too
// (tools/web/serve.mjs, adding frame-ancestors, which only a header may carry).
export function contentSecurityPolicy(html) {
  const styles = [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)]
    .map((m) => `'sha256-${crypto.createHash("sha256").update(m[1]).digest("base64")}'`);
  return [
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    `style-src 'self' ${styles.join(" ")}`.trim(),
    "img-src 'self' data: blob:",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join("; ");
}

const POLICY_META = '<meta http-equiv="Content-Security-Policy" content="">';

// The page with its policy filled into the meta tag the template carries for it.
function withPolicy(html) {
  if (!html.includes(POLICY_META)) throw new Error(`${INDEX} lacks ${POLICY_META}`);
  return html.replace(POLICY_META, POLICY_META.replace('content=""', `content="${contentSecurityPolicy(html)}"`));
}

// The policy a published page carries in its meta tag, or null.
export function pagePolicy(html) {
  const m = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html);
  return m ? m[1] : null;
}

// The page and everything it names, hashed; what the service worker keeps; the version.
export function assemble({ programDir, pageDir }) {
  const sources = new Map();  // source name -> content
  for (const name of Object.values(PROGRAM)) sources.set(name, fs.readFileSync(path.join(programDir, name)));
  for (const [name, png] of drawIcons()) sources.set(name, png);
  for (const name of fs.readdirSync(pageDir).sort()) {
    if (name.endsWith(".js") && name !== WORKER_SOURCE) sources.set(name, fs.readFileSync(path.join(pageDir, name)));
  }

  const hashed = new Map();  // source name -> published name
  const files = new Map();   // published name -> content
  const add = (name, content) => {
    const published = hashedName(name, content);
    hashed.set(name, published);
    files.set(published, content);
  };
  for (const [name, content] of sources) add(name, content);
  // What the page carries in itself as a data: URL instead of a file of its own.
  const inline = new Map([[ICON_SVG, svgDataUrl(iconSvg())]]);

  // The manifest names the icons, so it is hashed after them.
  const manifest = JSON.parse(fs.readFileSync(path.join(pageDir, MANIFEST), "utf8"));
  for (const icon of manifest.icons) {
    if (!hashed.has(icon.src)) throw new Error(`${MANIFEST} names ${icon.src}, which the publish does not make`);
    icon.src = hashed.get(icon.src);
  }
  add(MANIFEST, Buffer.from(JSON.stringify(manifest, null, 2) + "\n"));

  const template = fs.readFileSync(path.join(pageDir, INDEX), "utf8");
  const named = [...new Set(referencedNames(template))];
  for (const name of named) {
    if (!hashed.has(name) && !inline.has(name)) throw new Error(`${INDEX} names ${name}, which the publish does not make`);
  }
  // A home-screen icon alone is fetched when the page is added to the home screen, not by a
  // visit; the worker keeps it all the same.
  const homeOnly = new Set([...template.matchAll(/<link rel="apple-touch-icon" href="([^"]+)">/g)].map((m) => m[1]));
  const fetched = named.filter((name) => hashed.has(name) && !homeOnly.has(name));
  const worker = fs.readFileSync(path.join(pageDir, WORKER_SOURCE), "utf8");
  if (!worker.includes(WORKER_BUILD_LINE)) throw new Error(`${WORKER_SOURCE} lacks the line ${WORKER_BUILD_LINE}`);
  // The files of this build the page needs, offline too, and every icon of the manifest:
  // a player may add the game to the home screen while offline.
  // What a first visit fetches to play (the page's own files, the manifest and the GPU
  // worker) comes first; the icons the home screen alone shows and the watch's script
  // follow as the worker installs.
  for (const script of [WATCH_SCRIPT, GPU_WARM_UP]) {
    if (!hashed.has(script)) throw new Error(`${pageDir} lacks ${script}`);
  }
  const visit = [...new Set([...fetched.map((name) => hashed.get(name)), hashed.get(MANIFEST), hashed.get(GPU_WARM_UP)])];
  const keep = [...new Set([...visit, ...[...homeOnly].map((name) => hashed.get(name)),
    ...manifest.icons.map((icon) => icon.src), hashed.get(WATCH_SCRIPT)])];
  const version = sha256(template, worker, ...[...hashed.values()].sort()).slice(0, 16);

  const build = {
    version,
    files: Object.fromEntries(Object.entries(PROGRAM).map(([part, name]) =>
      [part, { name: hashed.get(name), bytes: sources.get(name).length }])),
    watch: hashed.get(WATCH_SCRIPT),
    gpuWarmUp: hashed.get(GPU_WARM_UP),
  };
  const buildJson = JSON.stringify(build).replace(/</g, "\\u003c");
  const page = withPolicy(replaceReferences(template, new Map([...hashed, ...inline])))
    .replace('<script type="application/json" id="build">{}</script>',
      `<script type="application/json" id="build">${buildJson}</script>`);
  if (!page.includes(version)) throw new Error(`${INDEX} lacks <script type="application/json" id="build">{}</script>`);
  const workerText = worker.replace(WORKER_BUILD_LINE, `const BUILD = ${JSON.stringify({ version, files: keep, visit })};`);
  files.set(WORKER, Buffer.from(workerText));
  files.set(INDEX, Buffer.from(page));
  return { files, version };
}

// Whether the folder may be emptied of what this publish does not write: it is new or
// empty, or an earlier publish made it (its service worker), or it is a build tree of the
// time the page was built into build/web.
function ownsFolder(dir) {
  if (!fs.existsSync(dir)) return true;
  const entries = fs.readdirSync(dir);
  if (entries.length === 0 || entries.includes("CMakeCache.txt")) return true;
  const worker = path.join(dir, WORKER);
  return fs.existsSync(worker) && fs.readFileSync(worker, "utf8").includes("const BUILD = {");
}

export async function publish({ programDir, pageDir, outDir }) {
  const { files, version } = assemble({ programDir, pageDir });
  if (!ownsFolder(outDir)) {
    throw new Error(`${outDir} holds files this publish did not make; give an empty or new folder`);
  }
  fs.mkdirSync(outDir, { recursive: true });

  const written = new Set();
  // A compressed copy that would not be smaller is not made: the file goes as it is.
  const put = async (name, content) => {
    const file = path.join(outDir, name);
    const variants = COMPRESSIBLE.has(path.extname(name)) ? [`${name}.br`, `${name}.gz`] : [];
    // A hashed file that is already there, with its copies, holds these very bytes.
    if (!(isHashedName(name) && fs.existsSync(file) && variants.every((v) => fs.existsSync(path.join(outDir, v))))) {
      const packed = variants.length === 0 ? [] : await Promise.all([
        brotli(content, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: content.length } }),
        gzip(content, { level: 9 }),
      ]);
      variants.forEach((variant, i) => {
        if (packed[i].length < content.length) writeAtomically(path.join(outDir, variant), packed[i], { keepSame: true });
        else fs.rmSync(path.join(outDir, variant), { force: true });
      });
      writeAtomically(file, content, { keepSame: true });
    }
    for (const variant of [name, ...variants]) written.add(variant);
  };
  const last = [WORKER, INDEX];
  await Promise.all([...files].filter(([name]) => !last.includes(name)).map(([name, content]) => put(name, content)));
  for (const name of last) await put(name, files.get(name));

  for (const entry of fs.readdirSync(outDir)) {
    if (!written.has(entry)) fs.rmSync(path.join(outDir, entry), { recursive: true, force: true });
  }
  return { version };
}

function option(args, name) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : undefined;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const programDir = option(args, "--program");
  const pageDir = option(args, "--page");
  const outDir = option(args, "--out");
  if (!programDir || !pageDir || !outDir) {
    console.error("usage: node tools/web/publish.mjs --program DIR --page DIR --out DIR");
    process.exit(2);
  }
  publish({ programDir, pageDir, outDir }).then(({ version }) => {
    console.log(`publish: build ${version} in ${outDir}`);
  }, (error) => {
    console.error(`publish: ${error.message}`);
    process.exit(1);
  });
}
