// The board as a phone at 1, 2 and 3 device pixels a point shows it, in Chromium and in
// Firefox: no lane line of the road may show through the board's tray. (The road's white
// lane stripes run under the tray, a hair below its top; where the depth the GL works out
// for them is not exact they come through as thin white lines. Which pixel ratio shows
// them depends on the browser's GL: each has its own depth buffer and multisampling.)
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

import { startFirefox } from "./firefox_fixture.mjs";
import { PHONE, openGame, startBrowser, waitForState } from "./page_fixture.mjs";

let chromium;
let firefox;
before(async () => { [chromium, firefox] = await Promise.all([startBrowser(), startFirefox()]); });
after(async () => { await Promise.all([chromium.close(), firefox.close()]); });

// The page in each browser at `device`, with the first frame drawn.
const BROWSERS = {
  Chromium: async (device) => {
    const context = await chromium.browser.newContext(device);
    const { page, problems } = await openGame(context, chromium.url);
    return { page, problems, close: () => context.close() };
  },
  Firefox: async (device) => {
    const { page, problems } = await firefox.openGame({ device });
    return { page, problems, close: () => page.close() };
  },
};

// Counts near-white pixels inside the tray, row by row between the board's far and near
// rows of slots: from the leftmost to the rightmost pixel of the tray's blue in the row.
// Nothing white stands on the tray of a fresh board (slots are light blue, the unit is
// blue and skin-coloured). The slots' places are in canvas pixels from the bottom; the
// picture is the page's whole screen at the browser's own scale.
async function whiteOnTray(page, png, slots) {
  return page.evaluate(async ([base64, points]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const shown = document.getElementById("canvas");
    const scale = bitmap.height / shown.height;
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, bitmap.width, bitmap.height);
    const tray = (i) => Math.abs(data[i] - 64) < 30 && Math.abs(data[i + 1] - 82) < 30 && Math.abs(data[i + 2] - 158) < 40;
    const white = (i) => data[i] > 215 && data[i + 1] > 215 && data[i + 2] > 215;
    const rows = points.map((p) => height - p[1] * scale);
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

for (const browser of Object.keys(BROWSERS)) {
  for (const ratio of [1, 2, 3]) {
    test(`no lane line shows through the board's tray in ${browser} at ${ratio} device pixels a point`, async () => {
      const shown = await BROWSERS[browser]({ ...PHONE, deviceScaleFactor: ratio });
      const { page, problems } = shown;
      const state = await waitForState(page, (s) => s.squad.length === 1 && s.buttons.buy.interactable,
        { what: "the laid-out board" });
      // The scene fades in over its first moments (slower where the GL is slower): the tray
      // shows its colour once the fade is over.
      let found;
      for (const start = Date.now(); Date.now() - start < 5000;) {
        found = await whiteOnTray(page, Buffer.from(await page.screenshot()), state.slots);
        if (found.trayRows > 120 * ratio) break;
        await new Promise((resolve) => setTimeout(resolve, 250));
      }
      const { count, trayRows } = found;
      assert.ok(trayRows > 120 * ratio, `only ${trayRows} rows of the tray found: is the board on the screen?`);
      assert.equal(count, 0, `${count} white pixels of lane lines on the tray`);
      assert.deepEqual(problems, []);
      await shown.close();
    });
  }
}
