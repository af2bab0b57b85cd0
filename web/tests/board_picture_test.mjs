// The board as a phone at 3 device pixels a point shows it: no lane line of the road may
// show through the board's tray. (The road's white lane stripes run under the tray, a
// hair below its top; where the depth the GL works out for them is not exact they come
// through as thin white lines.)
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

import { PHONE, openGame, startBrowser, waitForState } from "./page_fixture.mjs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// Counts near-white pixels inside the tray, row by row between the board's far and near
// rows of slots: from the leftmost to the rightmost pixel of the tray's blue in the row.
// Nothing white stands on the tray of a fresh board (slots are light blue, the unit is
// blue and skin-coloured).
async function whiteOnTray(page, png, slots) {
  return page.evaluate(async ([base64, points]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, bitmap.width, bitmap.height);
    const tray = (i) => Math.abs(data[i] - 64) < 30 && Math.abs(data[i + 1] - 82) < 30 && Math.abs(data[i + 2] - 158) < 40;
    const white = (i) => data[i] > 215 && data[i + 1] > 215 && data[i + 2] > 215;
    const rows = points.map((p) => height - p[1]);
    let count = 0;
    let trayRows = 0;
    for (let y = Math.round(Math.min(...rows)); y < Math.max(...rows); y++) {
      let left = -1;
      let right = -1;
      for (let x = 0; x < width; x++) {
        if (tray((y * width + x) * 4)) {
          if (left < 0) left = x;
          right = x;
        }
      }
      if (left < 0) continue;
      trayRows += 1;
      for (let x = left; x <= right; x++) count += white((y * width + x) * 4) ? 1 : 0;
    }
    return { count, trayRows };
  }, [png.toString("base64"), slots.map((s) => s.screen)]);
}

test("no lane line shows through the board's tray at 3 device pixels a point", async () => {
  const context = await env.browser.newContext(PHONE);
  const { page, problems } = await openGame(context, env.url);
  const state = await waitForState(page, (s) => s.squad.length === 1 && s.buttons.buy.interactable, { what: "the laid-out board" });
  const { count, trayRows } = await whiteOnTray(page, await page.screenshot(), state.slots);
  assert.ok(trayRows > 500, `only ${trayRows} rows of the tray found: is the board on the screen?`);
  assert.equal(count, 0, `${count} white pixels of lane lines on the tray`);
  assert.deepEqual(problems, []);
  await context.close();
});
