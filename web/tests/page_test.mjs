// The page itself: start, canvas sizing, the frame loop's pauses, and the preference store
// in localStorage with its failure cases. Needs no particular game content.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";

import { PHONE, ask, centre, openGame, startBrowser, toPage, waitForState } from "./page_fixture.mjs";

const ITEM = "merge-squad/prefs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

async function phone(options) {
  const context = await env.browser.newContext(PHONE);
  const opened = await openGame(context, env.url, options);
  return { context, ...opened };
}

describe("start and canvas", () => {
  test("the first frame is drawn into a canvas at the screen's own pixel density", async () => {
    const { context, page, problems } = await phone();
    const state = await ask(page, "state");
    assert.equal(state.ok, true);
    assert.deepEqual(state.screen, [390 * 3, 844 * 3]);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, loadingHidden: document.getElementById("loading").hidden };
    });
    assert.deepEqual([canvas.width, canvas.height], state.screen);
    assert.equal(canvas.loadingHidden, true);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("the canvas follows a turn to landscape and back, staying a portrait column", async () => {
    const { context, page } = await phone();
    await page.setViewportSize({ width: 844, height: 390 });
    const wide = await waitForState(page, (s) => s.screen[1] === 390 * 3, { what: "the landscape size" });
    assert.ok(wide.screen[0] < wide.screen[1], `landscape screen ${wide.screen} is not portrait`);
    await page.setViewportSize({ width: 390, height: 844 });
    await waitForState(page, (s) => s.screen[0] === 390 * 3 && s.screen[1] === 844 * 3, { what: "the portrait size" });
    await context.close();
  });

  test("a touch neither scrolls nor zooms the page", async () => {
    const { context, page } = await phone();
    const touchAction = await page.evaluate(() => [getComputedStyle(document.body).touchAction,
      getComputedStyle(document.getElementById("canvas")).touchAction]);
    assert.deepEqual(touchAction, ["none", "none"]);
    await page.touchscreen.tap(200, 400);
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
    await context.close();
  });

  test("the driver's refusals reach the page as one JSON line each", async () => {
    const { context, page } = await phone();
    for (const [line, error] of [["jump", /Unknown command/], ["step", /Wrong number/], ["step -1", /SECONDS/],
      ["set Level x", /VALUE/]]) {
      const raw = await page.evaluate((l) => window.mergeSquad.command(l), line);
      assert.doesNotMatch(raw, /\n/);
      const answer = JSON.parse(raw);
      assert.equal(answer.ok, false, line);
      assert.match(answer.error, error, line);
    }
    assert.equal(await page.evaluate(() => window.mergeSquad.command("# a comment")), "");
    await context.close();
  });
});

describe("touch and mouse", () => {
  // A switch shows a doubled press at once: pressed twice, it ends where it started.
  const presses = [
    ["a touch tap", (page, p) => page.touchscreen.tap(p.x, p.y)],
    ["a mouse click", (page, p) => page.mouse.click(p.x, p.y)],
  ];
  for (const [how, press] of presses) {
    test(`${how} presses a control once`, async () => {
      const { context, page } = await phone();
      const pressNamed = async (name) => {
        const state = await ask(page, "state");
        assert.equal(state.buttons[name].visible, true, `${name} is not shown`);
        await press(page, await toPage(page, centre(state.buttons[name].rect)));
      };
      await pressNamed("settings");
      const open = await waitForState(page, (s) => s.panels.settings, { what: "the settings panel" });
      await pressNamed("sound");
      await waitForState(page, (s) => s.audio.sound_muted !== open.audio.sound_muted, { what: "the sound switch" });
      await page.waitForTimeout(200);  // a second press would land within a few frames
      assert.notEqual((await ask(page, "state")).audio.sound_muted, open.audio.sound_muted, "the switch was pressed twice");
      await pressNamed("settings-close");
      await waitForState(page, (s) => !s.panels.settings, { what: "the closed settings panel" });
      await context.close();
    });
  }
});

describe("hidden page", () => {
  // The browser stops animation frames in a hidden tab anyway; what matters is that the
  // host does not make up for the time away when the page comes back.
  const setHidden = (page, hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);

  test("pauses while hidden and does not fast-forward when it returns", async () => {
    const { context, page } = await phone();
    await setHidden(page, true);
    const hidden = await ask(page, "state");
    await page.waitForTimeout(1500);
    const stillHidden = await ask(page, "state");
    assert.equal(stillHidden.frame, hidden.frame, "frames ran while the page was hidden");
    await setHidden(page, false);
    const back = await waitForState(page, (s) => s.frame > hidden.frame + 3, { what: "frames after return" });
    // A few frames after the return: far less game time than the 1.5 s away.
    assert.ok(back.time - hidden.time < 0.6, `time jumped by ${back.time - hidden.time} s`);
    await context.close();
  });
});

describe("preference store in localStorage", () => {
  test("values written through the store survive a reload of the page", async () => {
    const { context, page } = await phone();
    assert.equal((await ask(page, "set WebCheck 42")).ok, true);
    const item = await page.evaluate((k) => localStorage.getItem(k), ITEM);
    assert.equal(JSON.parse(item).WebCheck, 42);
    await page.reload();
    await page.waitForFunction(() => window.mergeSquad && window.mergeSquad.firstFrameAt !== null);
    assert.equal((await ask(page, "prefs")).prefs.WebCheck, 42);
    await context.close();
  });

  test("bad stored text is kept aside, said once, and the game starts from defaults", async () => {
    const bad = '{"Level": 7, "TotalMoney": ';
    const { context, page } = await phone({
      before: ([item, text]) => localStorage.setItem(item, text),
      beforeArg: [ITEM, bad],
    });
    const state = await ask(page, "state");
    assert.equal(state.level, 1);
    const warnings = (await ask(page, "log")).log.filter((l) => l.text.includes(ITEM));
    assert.equal(warnings.length, 1, JSON.stringify(warnings));
    assert.equal(warnings[0].level, "warning");
    assert.equal(await page.evaluate((k) => localStorage.getItem(k + ".corrupt-1"), ITEM), bad);
    await context.close();
  });

  test("without storage (private mode) the game plays on and says progress is not kept", async () => {
    const { context, page } = await phone({
      before: () => {
        Object.defineProperty(window, "localStorage", { configurable: true, get() { throw new DOMException("denied", "SecurityError"); } });
      },
    });
    const notice = await page.evaluate(() => {
      const n = document.getElementById("notice");
      return { hidden: n.hidden, text: n.textContent };
    });
    assert.equal(notice.hidden, false);
    assert.match(notice.text, /progress cannot be saved/i);
    const log = (await ask(page, "log")).log;
    assert.ok(log.some((l) => l.level === "warning" && /SecurityError/.test(l.text)), JSON.stringify(log));
    assert.equal((await ask(page, "set Level 3")).ok, true);
    assert.equal((await ask(page, "prefs")).prefs.Level, 3);
    const before = (await ask(page, "state")).frame;
    await waitForState(page, (s) => s.frame > before + 5, { what: "frames without storage" });
    await context.close();
  });
});
