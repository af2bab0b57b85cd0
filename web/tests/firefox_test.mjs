// Level 1 played with touch in Firefox (level_one_play.mjs has the play; the other page
// tests run in Chromium alone).
import { after, before, test } from "node:test";

import { startFirefox } from "./firefox_fixture.mjs";
import { playLevelOne } from "./level_one_play.mjs";

let env;
before(async () => { env = await startFirefox(); });
after(async () => { await env.close(); });

test("level 1 is played with touch to the success panel in Firefox", { timeout: 180000 }, async () => {
  const { page, problems } = await env.openGame();
  await playLevelOne(page, problems);
  await page.close();
});
