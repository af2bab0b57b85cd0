// The page itself: start, canvas sizing, the frame loop's pauses, and the preference store
// in localStorage with its failure cases. Needs no particular game content.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";

import {
  PHONE, ask, centre, differentPixels, distinctColours, dragScreen, nextFrames, openGame, startBrowser, tapScreen, toPage,
  waitForState,
} from "./page_fixture.mjs";

const ITEM = "merge-squad/prefs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// The page as the host sees it when the player switches away and back.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);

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
    // Everything the game reads at its start (font, level templates) came with the page, and
    // the context draws instanced.
    const log = (await ask(page, "log")).log;
    assert.deepEqual(log.filter((l) => l.level !== "info"), []);
    assert.ok(!log.some((l) => /cannot draw instances/.test(l.text)), JSON.stringify(log));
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

  test("a touch on the game neither scrolls nor zooms the page, which still lets a reader zoom", async () => {
    const { context, page } = await phone();
    const [touchAction, viewport] = await page.evaluate(() => [getComputedStyle(document.getElementById("canvas")).touchAction,
      document.querySelector('meta[name="viewport"]').content]);
    assert.equal(touchAction, "none");
    assert.doesNotMatch(viewport, /user-scalable|maximum-scale/);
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

  test("the page reads long, tiny and huge decimals as the native game does", async () => {
    const { context, page } = await phone();
    // More digits than the page's exact short path takes: the browser's reading decides. Half
    // a frame to the last bit rounds up to one frame, as natively.
    for (const [line, ok] of [["step 0.00833333333333333333333", true], ["step 0.0166666666666666666666666667", true],
      ["step 1e-400", false], ["step 1e400", false]]) {
      const answer = await ask(page, line);
      assert.equal(answer.ok, ok, `${line}: ${JSON.stringify(answer)}`);
      if (!ok) assert.match(answer.error, /SECONDS must be/, line);
    }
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

describe("lost WebGL context", () => {
  // The browser's own way to take the context away and give it back.
  const loseContext = (page, lose) => page.evaluate(async (l) => {
    const gl = document.getElementById("canvas").getContext("webgl");
    // A lost context hands out no extensions: the one from before the loss restores it.
    if (l) window.contextLoss = gl.getExtension("WEBGL_lose_context");
    const extension = window.contextLoss;
    if (l) extension.loseContext();
    else extension.restoreContext();
    while (gl.isContextLost() !== l) await new Promise((resolve) => setTimeout(resolve, 10));
  }, lose);
  // What must come through the loss unchanged.
  const essentials = (s) => ({ level: s.level, money: s.money, total: s.total_money, phase: s.phase, panels: s.panels,
    squad: s.squad.map((u) => [u.level, u.health, u.slot, u.state]), hazards: s.hazards.map((h) => [h.kind, h.health, h.alive]) });

  test("mid-run the game stops while the context is lost and goes on from the same state when it returns", async () => {
    const { context, page, problems } = await phone();
    // The first level's tutorial, as a player's fingers go through it: buy, merge, start.
    let state = await waitForState(page, (s) => s.squad.length === 1 && s.buttons.buy.interactable, { what: "the board" });
    await tapScreen(page, centre(state.buttons.buy.rect));
    state = await waitForState(page, (s) => s.squad.length === 2, { what: "the bought unit" });
    const second = state.squad.find((u) => u.slot === 1);
    await dragScreen(page, second.screen, state.slots.find((s) => s.id === 0).screen);
    state = await waitForState(page, (s) => s.squad.length === 1 && s.squad[0].state === "idle", { what: "the merged unit" });
    await tapScreen(page, centre(state.buttons.start.rect));
    await waitForState(page, (s) => s.phase === "run" && s.squad.some((u) => u.state === "running"), { what: "the run" });

    // The picture of one frame, kept still by a hidden page, to hold the redrawn one against.
    await setHidden(page, true);
    const lost = await ask(page, "state");
    const drawn = await page.screenshot();
    await loseContext(page, true);
    await setHidden(page, false);
    await page.waitForTimeout(300);
    const stillLost = await ask(page, "state");
    assert.equal(stillLost.frame, lost.frame, "frames ran without a context");
    assert.deepEqual(stillLost.squad.map((u) => u.pos), lost.squad.map((u) => u.pos));

    await setHidden(page, true);
    await loseContext(page, false);
    assert.equal(await differentPixels(page, drawn, await page.screenshot()), 0, "the frame was not drawn again as it was");
    await setHidden(page, false);
    await nextFrames(page, 2);
    const back = await ask(page, "state");
    assert.ok(back.frame > lost.frame && back.frame <= lost.frame + 4, `frame ${lost.frame} became ${back.frame}`);
    assert.deepEqual(essentials(back), essentials(lost));
    const log = (await ask(page, "log")).log;
    assert.ok(log.some((l) => /context came back/.test(l.text)), JSON.stringify(log));
    assert.ok(!log.some((l) => l.level === "error"), JSON.stringify(log));
    await waitForState(page, (s) => s.frame > back.frame + 10, { what: "frames after the return" });
    assert.ok(await distinctColours(page, await page.screenshot()) > 8, "the frames after the return are blank");
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe("hidden page", () => {
  // The browser stops animation frames in a hidden tab anyway; what matters is that the
  // host does not make up for the time away when the page comes back.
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

  test("full storage: saving backs off, the player is told once, and the save lands when there is room", async () => {
    const { context, page } = await phone({
      before: (item) => {
        window.saveTries = 0;
        const real = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key === item) window.saveTries += 1;
          return real.call(this, key, value);
        };
      },
      beforeArg: ITEM,
    });
    // Other items of the page's origin fill its storage to the last byte.
    await page.evaluate(() => {
      for (let size = 1 << 20, n = 0; size >= 1; size >>= 2) {
        const text = "x".repeat(size);
        try { for (;;) localStorage.setItem(`filler-${n++}`, text); } catch { /* full at this size */ }
      }
    });
    const tries = await page.evaluate(() => window.saveTries);
    assert.equal((await ask(page, "set WebCheck 7")).ok, true);
    const notice = page.locator("#notice");
    await notice.waitFor({ state: "visible" });
    assert.match(await notice.textContent(), /storage for this game is full/);
    await notice.dispatchEvent("pointerup");
    await page.waitForTimeout(2500);
    const failedTries = (await page.evaluate(() => window.saveTries)) - tries;
    assert.ok(failedTries >= 2 && failedTries <= 4, `${failedTries} tries in 2.5 s`);
    assert.equal(await notice.isVisible(), false, "the player was told twice");
    const errors = (await ask(page, "log")).log.filter((l) => l.level === "error" && l.text.includes(ITEM));
    assert.equal(errors.length, 1, JSON.stringify(errors));

    // Room again; a page put away saves at once.
    await page.evaluate(() => {
      for (const key of Object.keys(localStorage)) if (key.startsWith("filler-")) localStorage.removeItem(key);
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    assert.equal(JSON.parse(await page.evaluate((k) => localStorage.getItem(k), ITEM)).WebCheck, 7);
    await context.close();
  });
});

describe("desktop", () => {
  const DESKTOP = { viewport: { width: 1280, height: 800 } };

  test("a right click on the game opens no menu", async () => {
    const context = await env.browser.newContext(DESKTOP);
    const { page } = await openGame(context, env.url);
    await page.evaluate(() => {
      window.menuShown = null;
      window.addEventListener("contextmenu", (e) => { window.menuShown = !e.defaultPrevented; });
    });
    await page.mouse.click(640, 400, { button: "right" });
    assert.equal(await page.evaluate(() => window.menuShown), false);
    await context.close();
  });

  test("Escape closes the settings panel through its close button, and does nothing when it is closed", async () => {
    const context = await env.browser.newContext(DESKTOP);
    const { page } = await openGame(context, env.url);
    await page.keyboard.press("Escape");
    assert.equal((await ask(page, "state")).panels.settings, false);
    await ask(page, "tap settings");
    await waitForState(page, (s) => s.panels.settings, { what: "the settings panel" });
    await page.keyboard.press("Escape");
    const closed = await waitForState(page, (s) => !s.panels.settings, { what: "the closed panel" });
    // What the close button does besides: the settings button is back.
    assert.equal(closed.buttons.settings.visible, true);
    await context.close();
  });
});

describe("safe area", () => {
  // A phone in home-screen mode with a notch: 59 CSS pixels at the top are not the game's.
  async function notched() {
    const context = await env.browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 59, bottom: 34 } });
    await page.goto(env.url);
    await page.waitForFunction(() => window.mergeSquad && window.mergeSquad.firstFrameAt !== null);
    return { context, page };
  }

  test("the page reads the insets and hands them to the game in canvas pixels", async () => {
    const { context, page } = await notched();
    assert.deepEqual(await page.evaluate(() => window.mergeSquad.canvasSafeArea()), [59 * 3, 0, 34 * 3, 0]);
    await context.close();
  });

  test("no control sits in a 59 px top inset", async () => {
    const { context, page } = await notched();
    const state = await ask(page, "state");
    const top = state.screen[1] - 59 * 3;
    for (const [name, b] of Object.entries(state.buttons)) {
      if (b.visible) assert.ok(b.rect[1] + b.rect[3] <= top, `${name} reaches into the inset: ${b.rect}`);
    }
    await context.close();
  });
});
