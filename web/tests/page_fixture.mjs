// What every browser test needs: the built page served on a free local port, Debian's
// Chromium (headless, software WebGL) through playwright-core, and a phone-sized touch
// context whose page speaks the game's driver protocol.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// The published page (make web-build), and the program's link output it was made from.
export const PAGE_DIR = process.env.MS_WEB_DIR || path.resolve(here, "../../build/web");
export const PROGRAM_DIR = process.env.MS_WEB_PROGRAM_DIR || path.resolve(here, "../../build/web-build/program");
export const PAGE_SOURCES = path.resolve(here, "..");

// A 390 x 844 CSS-pixel phone at 3 device pixels per CSS pixel.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Plays a replay's text with the native game (`merge-squad replay FILE`), as a tester does
// with what they copied from the page: its exit status and its output lines.
export function replayNatively(text) {
  const binary = process.env.MS_NATIVE_BINARY ||
    ["debug", "release"].map((p) => path.resolve(here, `../../build/${p}/bin/merge-squad`)).find((f) => fs.existsSync(f));
  if (!binary) throw new Error("no native merge-squad build to replay with: run make play or make test");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "ms-web-replay-"));
  const file = path.join(dir, "page.replay");
  fs.writeFileSync(file, text);
  const run = spawnSync(binary, ["replay", file], { encoding: "utf8" });
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: run.status, lines: run.stdout.trim().split("\n"), stderr: run.stderr };
}

export function chromiumOnPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("chromium is not on PATH: run scripts/deps.sh");
  }
}

export async function startBrowser({ dir = PAGE_DIR, args: extra = [] } = {}) {
  const server = await serve({ dir, host: "127.0.0.1", port: 0 });
  const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic", ...extra];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: chromiumOnPath(), headless: true, args });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    url,
    server,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// Opens the page and waits for the game's first drawn frame. `before(beforeArg)` runs in
// the page before any of its scripts (to break localStorage, or put bad data in it).
export async function openGame(context, url, { query = "?seed=1", before, beforeArg } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  if (before) await page.addInitScript(before, beforeArg);
  await page.goto(url + query);
  await waitForFirstFrame(page);
  return { page, problems };
}

export async function waitForFirstFrame(page) {
  await waitInPage(page, () => Boolean(window.mergeSquad && window.mergeSquad.firstFrameAt !== null), null,
    { what: "the first frame" });
}

// The helpers below drive a page of either client: playwright-core's (Chromium) or
// puppeteer-core's (Firefox, firefox_fixture.mjs), using what the two share.
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `test(arg)` in the page (it may be async) until it holds.
export async function waitInPage(page, test, arg, { timeout = 20000, what = "the page" } = {}) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(test, arg))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Resolves once the page's service worker controls it and keeps the build's files.
export async function waitForOfflineReady(page) {
  await waitInPage(page, async () => Boolean(navigator.serviceWorker.controller) &&
    (await caches.keys()).includes(`merge-squad-${window.mergeSquad.build}`), null, { what: "the service worker" });
}

// One protocol line, answered by the running game.
export async function ask(page, line) {
  return page.evaluate((l) => window.mergeSquad.ask(l), line);
}

// Polls the game's state until `test(state)` holds.
export async function waitForState(page, test, { timeout = 20000, what = "the game state" } = {}) {
  const deadline = Date.now() + timeout;
  let state;
  while (Date.now() < deadline) {
    state = await ask(page, "state");
    if (test(state)) return state;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
}

// Game screen pixels (origin lower left, device pixels) to page CSS pixels.
export async function toPage(page, [x, y]) {
  return page.evaluate(([sx, sy]) => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    return { x: r.left + (sx * r.width) / canvas.width, y: r.top + r.height - (sy * r.height) / canvas.height };
  }, [x, y]);
}

// Presses with a real touch at a game screen point.
export async function tapScreen(page, point) {
  const p = await toPage(page, point);
  await page.touchscreen.tap(p.x, p.y);
}

// The centre of a control's rect [x, y, w, h] (game screen pixels).
export function centre(rect) {
  return [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];
}

// Resolves after the page has drawn `count` more frames.
export async function nextFrames(page, count = 1) {
  await page.evaluate((n) => new Promise((resolve) => {
    const wait = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => wait(left - 1)));
    wait(n);
  }), count);
}

// A real touch drag: one finger down at `from`, moved a step a frame over `steps` frames to
// `to` and lifted there, as a finger on a phone does (the browser's own touch events:
// puppeteer's touchscreen in Firefox, the DevTools protocol in Chromium, since
// Playwright's touchscreen only taps).
export async function dragScreen(page, from, to, steps = 10) {
  const a = await toPage(page, from);
  const b = await toPage(page, to);
  if (page.touchscreen.touchStart) {
    await page.touchscreen.touchStart(a.x, a.y);
    for (let i = 1; i <= steps; i++) {
      await nextFrames(page);
      const t = i / steps;
      await page.touchscreen.touchMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    await nextFrames(page);
    await page.touchscreen.touchEnd();
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(a) });
  for (let i = 1; i <= steps; i++) {
    await nextFrames(page);
    const t = i / steps;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }) });
  }
  await nextFrames(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// How many distinct colours a PNG holds (sampled on a grid), decoded by the page itself.
// A blank picture (one flat colour) has 1.
export async function distinctColours(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const { data } = g.getImageData(0, 0, bitmap.width, bitmap.height);
    const seen = new Set();
    const step = Math.max(1, Math.floor(Math.min(bitmap.width, bitmap.height) / 64));
    for (let y = 0; y < bitmap.height; y += step) {
      for (let x = 0; x < bitmap.width; x += step) {
        const i = (y * bitmap.width + x) * 4;
        seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      }
    }
    return seen.size;
  }, png.toString("base64"));
}

// How many pixels of two PNGs of the same size differ, decoded by the page itself.
export async function differentPixels(page, a, b) {
  return page.evaluate(async ([pa, pb]) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [x, y] = [await pixels(pa), await pixels(pb)];
    if (x.length !== y.length) return Infinity;
    let differ = 0;
    for (let i = 0; i < x.length; i += 4) {
      if (x[i] !== y[i] || x[i + 1] !== y[i + 1] || x[i + 2] !== y[i + 2]) differ += 1;
    }
    return differ;
  }, [a.toString("base64"), b.toString("base64")]);
}
