// The web build's two figures: what the page weighs on the wire (gzip, as tools/web/serve.mjs
// sends it) and how long headless Chromium takes from navigation to the first drawn frame.
//
//   node tools/web/measure.mjs [--dir build/web] [--runs 15]
// (run from web/, where playwright-core is installed: make web-measure)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { PHONE, startBrowser } from "../../web/tests/page_fixture.mjs";
import { pageFiles } from "./serve.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const dir = path.resolve(option("--dir", process.env.MS_WEB_DIR || "build/web"));
const runs = Number(option("--runs", "15"));

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
let budgeted = 0;
console.log("file                     raw        gzip");
for (const name of pageFiles(dir).sort()) {
  const raw = fs.readFileSync(path.join(dir, name));
  const gz = zlib.gzipSync(raw, { level: 9 }).length;
  if (/\.(wasm|data)$/.test(name) || name === "merge-squad.js") budgeted += gz;
  console.log(`${name.padEnd(24)} ${kb(raw.length).padStart(9)} ${kb(gz).padStart(10)}`);
}
console.log(`wasm + js + data (gzip): ${kb(budgeted)} (budget 400 KB)`);

const env = await startBrowser();
const times = [];
for (let i = 0; i < runs; i++) {
  // A fresh context each time: no page cache, no stored progress.
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(env.url);
  await page.waitForFunction(() => window.mergeSquad && window.mergeSquad.firstFrameAt !== null, null, { timeout: 20000 });
  times.push(await page.evaluate(() => window.mergeSquad.firstFrameAt));
  await context.close();
}
await env.close();
const [cold, ...warm] = times;
warm.sort((a, b) => a - b);
const median = warm[Math.floor(warm.length / 2)];
console.log(`navigation to first frame: first run ${cold.toFixed(0)} ms (browser warming up), ` +
  `then median ${median.toFixed(0)} ms, worst ${warm[warm.length - 1].toFixed(0)} ms over ${warm.length} runs (budget 500 ms)`);
