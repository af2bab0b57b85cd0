// The page's sound as a player meets it: no audio context before the first touch; then a
// running one in which the music loops, a merge starts a sound of its own and the music
// switch silences the music; held while the page is hidden or a replay is watched, and
// going on when the player's game is back.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

import { PHONE, ask, centre, dragScreen, openGame, startBrowser, tapScreen, waitForState, waitInPage } from "./page_fixture.mjs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// Before the page's scripts: the audio contexts the page makes, the sources it starts on
// them (the looping ones apart) and the gains it eases to.
function listen() {
  window.heard = { contexts: [], once: 0, loops: 0, gains: [] };
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      window.heard.contexts.push(this);
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    if (this.loop) window.heard.loops += 1;
    else window.heard.once += 1;
    return start.apply(this, args);
  };
  const ease = AudioParam.prototype.setTargetAtTime;
  AudioParam.prototype.setTargetAtTime = function (value, ...rest) {
    window.heard.gains.push(value);
    return ease.call(this, value, ...rest);
  };
}

const heard = (page) => page.evaluate(() => ({
  contexts: window.heard.contexts.length,
  state: window.heard.contexts.length ? window.heard.contexts[0].state : "none",
  once: window.heard.once,
  loops: window.heard.loops,
}));
const waitForSound = (page, test, what, arg = null) => waitInPage(page, test, arg, { what });

function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("the first touch starts the sound, the music loops and mutes, a merge is heard, and a hidden page or a watched replay holds it", async () => {
  const context = await env.browser.newContext(PHONE);
  const warnings = [];
  context.on("console", (m) => { if (m.type() === "warning" || m.type() === "error") warnings.push(m.text()); });
  const { page, problems } = await openGame(context, env.url, { before: listen });
  let state = await waitForState(page, (s) => s.squad.length === 1 && s.buttons.buy.interactable, { what: "the board" });
  assert.deepEqual(await heard(page), { contexts: 0, state: "none", once: 0, loops: 0 });

  await tapScreen(page, centre(state.buttons.buy.rect));
  state = await waitForState(page, (s) => s.squad.length === 2, { what: "the bought unit" });
  // The music the board began before the touch goes on in the new context.
  await waitForSound(page, () => window.heard.contexts[0]?.state === "running" && window.heard.loops === 1,
    "the running context and its music");
  const bought = (await heard(page)).once;

  const unit = state.squad.find((u) => u.slot === 1);
  await dragScreen(page, unit.screen, state.slots.find((s) => s.id === 0).screen);
  await waitForState(page, (s) => s.squad.length === 1 && s.squad[0].level === 2, { what: "the merged unit" });
  await waitForSound(page, (n) => window.heard.once > n, "the merge's sound", bought);

  // The settings' music switch silences the music that began before the touch, and brings it back.
  const press = async (name) => tapScreen(page, centre((await ask(page, "state")).buttons[name].rect));
  await press("settings");
  await waitForState(page, (s) => s.panels.settings, { what: "the settings panel" });
  for (const muted of [true, false]) {
    await press("music");
    await waitForState(page, (s) => s.audio.music_muted === muted, { what: "the music switch" });
    await waitForSound(page, (m) => window.heard.gains.length > 0 && (window.heard.gains.at(-1) === 0) === m,
      "the music's gain", muted);
  }
  await press("settings-close");
  await waitForState(page, (s) => !s.panels.settings, { what: "the closed settings panel" });

  await setHidden(page, true);
  await waitForSound(page, () => window.heard.contexts[0].state === "suspended", "the sound held while hidden");
  await setHidden(page, false);
  await waitForSound(page, () => window.heard.contexts[0].state === "running", "the sound back with the page");

  const replay = await page.evaluate(() => window.mergeSquad.replay());
  assert.equal((await page.evaluate((text) => window.mergeSquad.watch(text), replay)).ok, true);
  await waitForSound(page, () => window.heard.contexts[0].state === "suspended", "the sound held during the watch");
  await page.evaluate(() => window.mergeSquad.watchControl("leave"));
  assert.equal((await page.evaluate(() => window.mergeSquad.watching())).watching, false);
  await waitForSound(page, () => window.heard.contexts[0].state === "running", "the sound back after the watch");

  const end = await heard(page);
  assert.deepEqual([end.contexts, end.loops], [1, 1], "one context, and the music started once");
  assert.deepEqual(warnings, []);
  assert.deepEqual(problems, []);
  await context.close();
});
