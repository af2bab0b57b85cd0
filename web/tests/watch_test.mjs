// A replay watched in the page: level 1 played by touch, its replay() watch()ed to a match at
// 8x by the on-screen buttons, the taps, two fingers and keys of the watch, a mismatch that
// says where, ?replay=URL of this site and of another, and the player's game given back as
// it stood. The player's save is read, never changed.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

import { PHONE, ask, centre, distinctColours, openGame, sleep, startBrowser, tapScreen, toPage, waitForFirstFrame,
  waitForState } from "./page_fixture.mjs";
import { playLevelOneByTouch } from "./level_one_play.mjs";

const ITEM = "merge-squad/prefs";

let env;
let context;
let page;
let problems;
let replay;
before(async () => {
  env = await startBrowser();
  // No service worker: the address of the replay is answered by the test itself.
  context = await env.browser.newContext({ ...PHONE, serviceWorkers: "block" });
  ({ page, problems } = await openGame(context, env.url));
  await playLevelOneByTouch(page);
  replay = await page.evaluate(() => window.mergeSquad.replay());
});
after(async () => {
  await context.close();
  await env.close();
});

const watching = () => page.evaluate(() => window.mergeSquad.watching());
async function waitForWatch(test, { timeout = 20000, what = "the watch" } = {}) {
  const deadline = Date.now() + timeout;
  let state;
  while (Date.now() < deadline) {
    state = await watching();
    if (test(state)) return state;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(state)}`);
}
// A control of the bar, pressed with a finger.
const press = (name) => page.locator(`[data-watch="${name}"]`).tap();
// What must come through a watch unchanged: the player's game and save.
const playerGame = async () => ({
  state: await ask(page, "state"),
  prefs: (await ask(page, "prefs")).prefs,
  stored: await page.evaluate((item) => localStorage.getItem(item), ITEM),
});

test("the session's replay watched at 8x matches to its end, and leaving gives the player's game back as it stood", async () => {
  const before = await playerGame();
  // The watch's controls come with the first watch, not with the page.
  const watchScripts = () => page.evaluate(() =>
    performance.getEntriesByType("resource").filter((e) => /merge-squad-watch\./.test(e.name)).length);
  assert.equal(await watchScripts(), 0, "the page fetched the watch's script before a watch");
  const started = await page.evaluate((text) => window.mergeSquad.watch(text), replay);
  assert.equal(started.ok, true, JSON.stringify(started));
  assert.equal(started.watching, true);
  // Drawn at the replay's own screen, fitted into the page.
  assert.deepEqual(started.screen, [390 * 3, 844 * 3]);
  assert.deepEqual(await page.evaluate(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; }), started.screen);
  for (let i = 0; i < 3; i++) await press("faster");
  assert.equal(await watchScripts(), 1);
  assert.equal((await watching()).speed, 8);
  assert.equal(await page.locator('[data-watch="faster"]').isDisabled(), true);

  const ended = await waitForWatch((s) => s.ended, { timeout: 120000, what: "the end of the replay" });
  assert.equal(ended.mismatch, null, ended.status);
  assert.equal(ended.error, "");
  assert.ok(ended.expects >= 4, `only ${ended.expects} checkpoints`);
  assert.match(ended.status, new RegExp(`^step ${ended.step}  8x  match, ${ended.expects} expects$`));
  assert.ok(await distinctColours(page, await page.screenshot()) > 8, "the watched game is not drawn");
  // Meanwhile the player's game stood still and its save was not touched.
  assert.deepEqual(await playerGame(), before);

  await page.keyboard.press("Escape");
  assert.equal((await watching()).watching, false);
  assert.equal(await page.locator("#watch").isVisible(), false);
  await waitForState(page, (s) => s.frame > before.state.frame, { what: "the player's game going on" });
  const back = await playerGame();
  assert.deepEqual([back.state.level, back.state.phase, back.state.total_money, back.state.screen],
    [before.state.level, before.state.phase, before.state.total_money, before.state.screen]);
  assert.deepEqual(back.prefs, before.prefs);
  // The player's fingers reach the game again.
  await tapScreen(page, centre(back.state.buttons.settings.rect));
  const open = await waitForState(page, (s) => s.panels.settings, { what: "the settings panel" });
  await tapScreen(page, centre(open.buttons["settings-close"].rect));
  await waitForState(page, (s) => !s.panels.settings, { what: "the closed settings panel" });
  assert.deepEqual(problems, []);
});

test("a tap pauses, a step moves exactly one step, two fingers and the keys change speed and start again", async () => {
  const before = await ask(page, "state");
  // A finger on the player's game as the watch begins, lifted during it.
  const cdp = await context.newCDPSession(page);
  const sky = await toPage(page, [before.screen[0] / 2, before.screen[1] * 0.8]);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: sky.x, y: sky.y, id: 9 }] });
  assert.equal((await page.evaluate((text) => window.mergeSquad.watch(text), replay)).ok, true);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitForWatch((s) => s.step > 30, { what: "the replay playing" });
  const surface = await page.locator("#watch-surface").boundingBox();
  await page.touchscreen.tap(surface.x + surface.width / 2, surface.y + surface.height / 2);
  const paused = await waitForWatch((s) => s.paused, { what: "the pause" });
  assert.match(paused.status, / {2}paused/);
  await sleep(300);
  assert.equal((await watching()).step, paused.step, "paused, the replay moved");
  await press("step");
  assert.equal((await watching()).step, paused.step + 1);
  await page.keyboard.press("ArrowRight");
  assert.equal((await watching()).step, paused.step + 2);
  await page.keyboard.press("Space");
  await waitForWatch((s) => !s.paused && s.step > paused.step + 2, { what: "the replay going on" });

  // Two fingers at once: the next speed.
  const at = (dx, id) => ({ x: surface.x + surface.width / 2 + dx, y: surface.y + surface.height / 2, id });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(-40, 1), at(40, 2)] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  assert.equal((await watching()).speed, 2);
  await page.keyboard.press("[");
  await page.keyboard.press("-");
  assert.equal((await watching()).speed, 0.5);

  const ahead = (await watching()).step;
  await page.keyboard.press("Home");
  const again = await watching();
  assert.ok(again.step < ahead, `from the start again at step ${again.step}, was ${ahead}`);
  await press("leave");
  assert.equal((await watching()).watching, false);
  // Not one of the watcher's touches reached the player's game, which follows the next
  // finger as ever.
  const after = await ask(page, "state");
  assert.equal(after.panels.settings, false);
  assert.ok(after.frame >= before.frame, "the player's game went back");
  await tapScreen(page, centre(after.buttons.settings.rect));
  const open = await waitForState(page, (s) => s.panels.settings, { what: "the settings panel" });
  await tapScreen(page, centre(open.buttons["settings-close"].rect));
  await waitForState(page, (s) => !s.panels.settings, { what: "the closed settings panel" });
  await cdp.detach();
});

test("a mismatching replay says at which line and step, and a text that is not a replay is refused", async () => {
  // The first checkpoint made wrong.
  const lines = replay.split("\n");
  const bad = lines.findIndex((l) => l.startsWith("expect "));
  lines[bad] = "expect 0000000000000000";
  const state = await page.evaluate((text) => window.mergeSquad.watch(text), lines.join("\n"));
  assert.equal(state.ok, true);
  const seen = await waitForWatch((s) => s.mismatch !== null, { what: "the mismatch" });
  assert.equal(seen.mismatch.line, bad + 1);
  assert.match(seen.status, new RegExp(`mismatch at line ${bad + 1} \\(step ${seen.mismatch.step}\\)$`));
  await page.keyboard.press("Escape");

  const refused = await page.evaluate(() => window.mergeSquad.watch("not a replay\n"));
  assert.equal(refused.ok, false);
  assert.match(refused.error, /not a replay that can be watched: line 1/);
  assert.equal(await page.locator("#notice").textContent(), refused.error);
  assert.equal((await watching()).watching, false);
  await page.locator("#notice").dispatchEvent("pointerup");
});

test("?replay= watches a replay of this site's own and refuses one from elsewhere", async () => {
  await page.route(`${env.url}bug.replay`, (route) => route.fulfill({ body: replay, contentType: "text/plain" }));
  await page.goto(`${env.url}?replay=bug.replay`);
  await waitForFirstFrame(page);
  await waitForWatch((s) => s.watching && s.step > 0, { what: "the replay of the address" });
  await page.keyboard.press("Escape");

  await page.goto(`${env.url}?replay=${encodeURIComponent("https://elsewhere.example/bug.replay")}`);
  await waitForFirstFrame(page);
  const notice = page.locator("#notice");
  await notice.waitFor({ state: "visible" });
  assert.match(await notice.textContent(), /is not watched: this page plays replays from its own site/);
  assert.equal((await watching()).watching, false);
});
