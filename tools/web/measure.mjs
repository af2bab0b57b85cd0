// The web build's figures: what a first visit downloads (brotli, as tools/web/serve.mjs sends
// it to today's browsers, and gzip), and how long headless Chromium on a phone-sized page
// takes from navigation to the first drawn frame, on a first visit (nothing cached) and on
// a repeat visit (the service worker's cache), at full speed and at 4x CPU throttling; what
// the idle board costs the page's main thread and the GPU process; and the scores
// Lighthouse gives the page on a phone. The figures also go to a JSON file that the bench
// table (make bench) shows.
//
//   node tools/web/measure.mjs [--dir build/web] [--runs 15] [--idle-seconds 5] [--out build/web-build/web-measure.json]
// (run from web/, where playwright-core is installed: make web-measure)
import fs from "node:fs";
import path from "node:path";

import { createRequire } from "node:module";
import net from "node:net";
import { pathToFileURL } from "node:url";

import { PHONE, chromiumOnPath, startBrowser, waitForFirstFrame, waitForOfflineReady } from "../../web/tests/page_fixture.mjs";
import { pageFiles } from "./serve.mjs";
import { writeAtomically } from "./write_atomically.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const dir = path.resolve(option("--dir", process.env.MS_WEB_DIR || "build/web"));
const runs = Number(option("--runs", "15"));
const out = path.resolve(option("--out", path.join(path.dirname(dir), "web-build", "web-measure.json")));

const BUDGET = { transferKb: 200, firstVisitMs: 350, repeatVisitMs: 200, firstVisit4xMs: 450, idleMainThreadPercent: 5 };
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const size = (name) => (fs.existsSync(path.join(dir, name)) ? fs.statSync(path.join(dir, name)).size : null);

// A first visit: index.html, the service worker, and the files the page fetches to play
// (what index.html names, and the manifest; the browser fetches each once). The worker
// then keeps the home screen's large icons too, which the install fetches besides.
const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
const build = JSON.parse(/const BUILD = (\{.*\});/.exec(worker)[1]);
const firstVisit = new Set(["index.html", "sw.js", ...(build.visit || build.files)]);
const onInstall = new Set(build.files.filter((name) => !firstVisit.has(name)));

console.log("file                                        raw      gzip    brotli   first visit");
const total = { raw: 0, gzip: 0, br: 0 };
let installBr = 0;
for (const name of pageFiles(dir).sort()) {
  const raw = size(name);
  const gzip = size(`${name}.gz`) ?? raw;
  const br = size(`${name}.br`) ?? raw;
  const fetched = firstVisit.has(name);
  if (fetched) {
    total.raw += raw;
    total.gzip += gzip;
    total.br += br;
  } else if (onInstall.has(name)) {
    installBr += br;
  }
  console.log(`${name.padEnd(40)} ${kb(raw).padStart(9)} ${kb(gzip).padStart(9)} ${kb(br).padStart(9)}   ` +
    `${fetched ? "yes" : onInstall.has(name) ? "on install" : "no"}`);
}
console.log(`first visit: ${kb(total.br)} brotli (budget ${BUDGET.transferKb} KB), ${kb(total.gzip)} gzip, ${kb(total.raw)} raw; ` +
  `the offline install adds ${kb(installBr)} of icons and the watch's script`);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const env = await startBrowser({ dir });
async function open(context, throttle) {
  const page = await context.newPage();
  if (throttle > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  }
  // The main thread's tasks longer than 50 ms, as the browser reports them.
  await page.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push(e); })
      .observe({ type: "longtask", buffered: true });
  });
  await page.goto(env.url);
  await waitForFirstFrame(page);
  return { page, at: await page.evaluate(() => window.mergeSquad.firstFrameAt) };
}

// The longest task of the start, up to the first frame (0 when none was over 50 ms). The
// browser reports a long task a little after it ends, so the report waits for a frame or two.
const longestTask = async (page) => {
  await page.waitForTimeout(100);
  return page.evaluate(() => Math.max(0, ...window.longTasks
    .filter((task) => task.startTime < window.mergeSquad.firstFrameAt).map((task) => task.duration)));
};

// Every visit in a fresh context: no HTTP cache, no service worker, no stored progress.
const startTasks = [];
async function firstVisits(count, throttle) {
  const times = [];
  for (let i = 0; i < count; i++) {
    const context = await env.browser.newContext(PHONE);
    const visit = await open(context, throttle);
    times.push(visit.at);
    if (throttle === 1) startTasks.push(await longestTask(visit.page));
    await context.close();
  }
  return times;
}

// One context: a first visit installs the service worker, then each visit opens the page anew.
async function repeatVisits(count, throttle) {
  const context = await env.browser.newContext(PHONE);
  const { page } = await open(context, 1);
  await waitForOfflineReady(page);
  await page.close();
  const times = [];
  for (let i = 0; i < count; i++) {
    const visit = await open(context, throttle);
    times.push(visit.at);
    await visit.page.close();
  }
  await context.close();
  return times;
}

// The board left alone (the first launch: coins spin, units idle, the pointer moves): what
// the page's main thread spends (DevTools' ThreadTime of the page's renderer) and what the
// GPU process spends (its CPU time: software GL), each as a share of one core, over
// `seconds` with no finger on the screen.
async function idleBoard(seconds) {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(env.url);
  await waitForFirstFrame(page);
  await page.waitForTimeout(1500);  // the board is laid out and its units have landed
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const browserCdp = await env.browser.newBrowserCDPSession();
  const threadTime = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "ThreadTime")?.value ?? NaN;
  const gpuTime = async () =>
    (await browserCdp.send("SystemInfo.getProcessInfo")).processInfo
      .filter((p) => p.type.toLowerCase().startsWith("gpu"))
      .reduce((sum, p) => sum + p.cpuTime, 0);
  const [thread0, gpu0, wall0] = [await threadTime(), await gpuTime(), performance.now()];
  await page.waitForTimeout(seconds * 1000);
  const [thread1, gpu1, wall1] = [await threadTime(), await gpuTime(), performance.now()];
  await context.close();
  const wall = (wall1 - wall0) / 1000;
  return { mainThread: (thread1 - thread0) / wall, gpuProcess: (gpu1 - gpu0) / wall };
}

await firstVisits(1, 1);  // the browser's own start-up, which no visitor of a running browser pays
startTasks.length = 0;
const figures = {};
const throttledRuns = Math.max(3, Math.ceil(runs / 2));
for (const [key, what, measure] of [
  ["firstVisitMs", "first visit", () => firstVisits(runs, 1)],
  ["repeatVisitMs", "repeat visit", () => repeatVisits(runs, 1)],
  ["firstVisit4xMs", "first visit, 4x CPU throttling", () => firstVisits(throttledRuns, 4)],
  ["repeatVisit4xMs", "repeat visit, 4x CPU throttling", () => repeatVisits(throttledRuns, 4)],
]) {
  const times = await measure();
  figures[key] = median(times);
  const budget = BUDGET[key] ? ` (budget ${BUDGET[key]} ms)` : "";
  console.log(`navigation to first frame, ${what}: median ${figures[key].toFixed(0)} ms, ` +
    `best ${Math.min(...times).toFixed(0)}, worst ${Math.max(...times).toFixed(0)} over ${times.length} runs${budget}`);
}
const idle = await idleBoard(Number(option("--idle-seconds", "5")));
figures.idleMainThreadShare = idle.mainThread;
figures.idleGpuProcessShare = idle.gpuProcess;
console.log(`idle board, ${PHONE.viewport.width}x${PHONE.viewport.height} at DPR ${PHONE.deviceScaleFactor}: ` +
  `main thread ${(100 * idle.mainThread).toFixed(1)} % of a core (budget ${BUDGET.idleMainThreadPercent} %), ` +
  `GPU process ${(100 * idle.gpuProcess).toFixed(0)} % of a core`);
await env.close();
figures.longestStartTaskMs = median(startTasks);
console.log(`longest main-thread task of the start, first visit: median ${figures.longestStartTaskMs.toFixed(0)} ms, ` +
  `worst ${Math.max(...startTasks).toFixed(0)} (at most 50)`);

// The auditor's scores: Lighthouse (web/package.json pins the version that drives this
// Chromium) on its own mobile settings (a mid-range phone, simulated slow 4G and 4x CPU),
// against the same server, in a browser of its own that it reaches on a debugging port.
const freePort = () => new Promise((resolve, reject) => {
  const probe = net.createServer().once("error", reject).listen(0, "127.0.0.1", () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});
// Installed with the page's test packages in web/node_modules, as playwright-core is.
const fromWeb = createRequire(new URL("../../web/package.json", import.meta.url));
const { default: lighthouse } = await import(pathToFileURL(fromWeb.resolve("lighthouse")).href);
const CATEGORIES = { performance: 90, accessibility: 100, "best-practices": 100, seo: 100 };
const port = await freePort();
const audited = await startBrowser({ dir, args: [`--remote-debugging-port=${port}`] });
const report = (await lighthouse(audited.url, { port, output: "json", logLevel: "error",
  onlyCategories: Object.keys(CATEGORIES) })).lhr;
await audited.close();
// The whole report, each audit with its details, for finding what costs the score.
fs.mkdirSync(path.dirname(out), { recursive: true });
const reportFile = path.join(path.dirname(out), "lighthouse.json");
writeAtomically(reportFile, JSON.stringify(report, null, 1) + "\n");
figures.lighthouse = {};
for (const [key, budget] of Object.entries(CATEGORIES)) {
  const category = report.categories[key];
  const score = category.score === null ? null : Math.round(category.score * 100);
  figures.lighthouse[key] = score;
  const failed = category.auditRefs.map((ref) => report.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual")
    .map((a) => a.id);
  console.log(`lighthouse ${report.lighthouseVersion} mobile, ${category.title}: ${score ?? "no score"} ` +
    `(at least ${budget})${failed.length ? `; below full marks: ${failed.join(", ")}` : ""}`);
}
// Each metric with its score and its weight in Performance: what the score is lost to.
const weights = Object.fromEntries(report.categories.performance.auditRefs.map((ref) => [ref.id, ref.weight]));
for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
  "cumulative-layout-shift"]) {
  const audit = report.audits[id];
  console.log(`  ${audit.title}: ${audit.displayValue} (score ${Math.round(audit.score * 100)}, weight ${weights[id]})`);
}
const longest = (report.audits["long-tasks"].details?.items ?? []).slice(0, 3)
  .map((task) => `${Math.round(task.duration)} ms at ${Math.round(task.startTime)}`).join(", ");
console.log(`  the longest tasks as Lighthouse simulates them (4x CPU): ${longest}; ` +
  `the whole report in ${path.relative(process.cwd(), reportFile)}`);

writeAtomically(out, JSON.stringify({ transfer: total, ...figures }, null, 2) + "\n");
console.log(`figures written to ${path.relative(process.cwd(), out)}`);
