// Level 1 as a new player plays it on a phone, in whichever browser the page is open: real
// touch taps on the buy and start buttons, a real touch drag that merges two units, the run
// to the success panel, the replay the page keeps played natively to the same game, and the
// progress back from localStorage after the page is reloaded. Positions come from the
// driver's rect and screen fields; the game's state is read, never changed.
import assert from "node:assert/strict";

import { ask, centre, distinctColours, dragScreen, replayNatively, tapScreen, waitForFirstFrame,
  waitForState } from "./page_fixture.mjs";

const unitOn = (state, slot) => state.squad.find((u) => u.slot === slot);
const slot = (state, id) => state.slots.find((s) => s.id === id);
// The driver's `screen` points are where a finger picks a unit up (its body) and where a
// held unit released over a slot finds it (the slot's own point on the board).
const grabPoint = (unit) => unit.screen;
const dropPoint = (target) => target.screen;

// Plays level 1 with touch, from a fresh player's board to the next level's board, and
// returns the state there.
export async function playLevelOneByTouch(page) {
  // A fresh player: one level-1 unit on slot 0 and enough money for one more.
  let state = await waitForState(page, (s) => s.squad.length === 1 && s.buttons.buy.interactable, { what: "the laid-out board" });
  const board = await page.screenshot();
  assert.ok(await distinctColours(page, board) > 8, "the board screenshot is blank");

  // One tap is one purchase: the second unit stands on slot 1 and the wallet is spent.
  await tapScreen(page, centre(state.buttons.buy.rect));
  state = await waitForState(page, (s) => s.squad.length === 2, { what: "the bought unit" });
  assert.equal(state.total_money, 0);
  assert.equal(unitOn(state, 1).level, 1);

  // Dragging the new unit onto the first merges the two into a level-2 unit.
  await dragScreen(page, grabPoint(unitOn(state, 1)), dropPoint(slot(state, 0)));
  state = await waitForState(page, (s) => s.squad.length === 1 && s.squad[0].level === 2 && s.squad[0].state === "idle",
    { what: "the merged unit" });

  await tapScreen(page, centre(state.buttons.start.rect));
  await waitForState(page, (s) => s.phase === "run" && s.squad.some((u) => u.state === "running"), { what: "the run" });
  const run = await page.screenshot();
  assert.ok(await distinctColours(page, run) > 8, "the run screenshot is blank");

  state = await waitForState(page, (s) => s.panels.success || s.panels.fail, { timeout: 90000, what: "the end of the level" });
  assert.equal(state.panels.success, true, `level 1 was lost: ${JSON.stringify(state)}`);
  await tapScreen(page, centre(state.buttons.next.rect));
  return waitForState(page, (s) => s.level === 2 && s.phase === "board", { what: "level 2" });
}

// `page` shows the game's first frame, on a 390 x 844 phone at 3 device pixels a point;
// `problems` collects the page's uncaught errors.
export async function playLevelOne(page, problems) {
  const state = await playLevelOneByTouch(page);
  const saved = (await ask(page, "prefs")).prefs;

  // What the tester copies from the console replays headless to the same game: every
  // level start and end the page saw, and the state now.
  const replay = await page.evaluate(() => window.mergeSquad.replay());
  assert.match(replay, /^# merge-squad replay 1\n# version .+\n# seed 1\n# screen 1170x2532 ratio 3 insets [\d. ]+\n/);
  assert.match(replay, /\ntouch [\d.]+ [\d.]+\n(step [\d.]+\n)?release\n/, "the taps are in it as finger events");
  const replayed = replayNatively(replay);
  const summary = JSON.parse(replayed.lines.at(-1));
  assert.equal(replayed.status, 0, `${replayed.lines.join("\n")}\n${replayed.stderr}`);
  assert.equal(summary.replay, "match");
  assert.ok(summary.expects >= 4, `only ${summary.expects} checkpoints`);

  await page.reload();
  await waitForFirstFrame(page);
  const reloaded = await ask(page, "state");
  assert.equal(reloaded.scene_loads, 1, "not a fresh page");
  assert.equal(reloaded.level, 2);
  assert.equal(reloaded.total_money, state.total_money);
  assert.deepEqual((await ask(page, "prefs")).prefs, saved);
  assert.deepEqual(problems, []);
}
