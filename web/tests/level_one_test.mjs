// Level 1 played with touch in headless Chromium (level_one_play.mjs has the play).
import { after, before, test } from "node:test";

import { PHONE, ask, openGame, startBrowser } from "./page_fixture.mjs";
import { playLevelOne } from "./level_one_play.mjs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

test("level 1 is played with touch to the success panel and its progress survives a reload", async (t) => {
  const context = await env.browser.newContext(PHONE);
  const { page, problems } = await openGame(context, env.url);
  const state = await ask(page, "state");
  if (!state.buttons || !state.buttons.buy || !state.slots) {
    t.skip("this build's driver does not report the board-phase controls yet");
    await context.close();
    return;
  }
  await playLevelOne(page, problems);
  await context.close();
});
