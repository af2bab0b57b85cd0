// The loading screen: its progress bar, and what the player sees when the game cannot come:
// a download that fails, a program that will not start, a browser without WebGL; and a start
// without the worker that starts the GPU side.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

import { PHONE, ask, startBrowser, waitForFirstFrame } from "./page_fixture.mjs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// What the page shows in place of the game.
const screen = (page) => page.evaluate(() => {
  const shown = (id) => !document.getElementById(id).hidden;
  return { loading: shown("loading"), failure: shown("failure"), retry: shown("failure") && shown("retry"),
    notice: shown("notice"),
    text: document.getElementById("failure-text").textContent };
});

async function waitForFailure(page) {
  await page.waitForFunction(() => !document.getElementById("failure").hidden, null, { timeout: 20000 });
  return screen(page);
}

test("the bar fills from the known sizes as the files arrive, and goes with the first frame", async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.progressSeen = [];
    new MutationObserver(() => {
      window.progressSeen.push(Number(document.getElementById("progress").getAttribute("aria-valuenow")));
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["aria-valuenow"] });
  });
  await page.goto(env.url);
  await waitForFirstFrame(page);
  const seen = await page.evaluate(() => window.progressSeen);
  assert.ok(seen.length >= 3, `the bar moved ${seen.length} times`);
  assert.deepEqual(seen, [...seen].sort((a, b) => a - b), "the bar went back");
  assert.equal(seen[seen.length - 1], 100);
  assert.deepEqual(await screen(page), { loading: false, failure: false, retry: false, notice: false, text: "" });
  await context.close();
});

test("a failed download says so with a Retry button, which starts the game once the network is back", async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.route(/\.wasm$/, (route) => route.abort("internetdisconnected"));
  await page.goto(env.url);
  const failed = await waitForFailure(page);
  assert.equal(failed.loading, false);
  assert.equal(failed.retry, true);
  assert.match(failed.text, /could not be downloaded/);
  await page.unroute(/\.wasm$/);
  await page.click("#retry");
  await waitForFirstFrame(page);
  assert.equal((await ask(page, "state")).ok, true);
  await context.close();
});

// The worker that starts the GPU side only speeds the start up: without it, or when it never
// answers, the game starts all the same (the second after the page's patience with it).
test("the game starts when the GPU worker cannot be loaded or never answers", async () => {
  for (const [what, answer] of [
    ["missing", (route) => route.abort("internetdisconnected")],
    ["silent", (route) => route.fulfill({ contentType: "text/javascript", body: "// says nothing\n" })],
  ]) {
    const context = await env.browser.newContext(PHONE);
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(String(error)));
    await page.route(/gpu-warm-up\.[0-9a-f]+\.js$/, answer);
    await page.goto(env.url);
    await waitForFirstFrame(page);
    assert.equal((await ask(page, "state")).ok, true, what);
    assert.deepEqual(problems, [], what);
    assert.deepEqual(await screen(page), { loading: false, failure: false, retry: false, notice: false, text: "" }, what);
    await context.close();
  }
});

test("a program that will not start says so, with a Retry button", async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  // As many bytes as the real program, none of them code.
  await page.route(/\.wasm$/, async (route) => {
    const real = await route.fetch();
    await route.fulfill({ response: real, body: Buffer.alloc((await real.body()).length, 0x2a) });
  });
  await page.goto(env.url);
  const failed = await waitForFailure(page);
  assert.equal(failed.loading, false);
  assert.equal(failed.retry, true);
  assert.match(failed.text, /could not start in this browser/);
  await context.close();
});

test("without WebGL the page says so alone: no loading screen, no Retry", async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
    };
  });
  await page.goto(env.url);
  assert.deepEqual(await waitForFailure(page), {
    loading: false, failure: true, retry: false, notice: false,
    text: "The game cannot be shown here: this browser has no WebGL.",
  });
  await context.close();
});
