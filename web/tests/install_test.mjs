// The page as an app: what a phone needs to add it to the home screen, play offline once it
// has been loaded, and move to a new build after a reload without ever mixing two builds.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {
  PAGE_DIR, PAGE_SOURCES, PHONE, PROGRAM_DIR, ask, centre, openGame, startBrowser, tapScreen, waitForFirstFrame,
  waitForOfflineReady, waitForState, waitInPage,
} from "./page_fixture.mjs";
import { publish } from "../../tools/web/publish.mjs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

test("the manifest makes an installable portrait app with icons of 192 and 512 pixels, one maskable", async () => {
  const context = await env.browser.newContext(PHONE);
  const { page } = await openGame(context, env.url);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const json = await (await fetch(link.href)).json();
    for (const icon of json.icons) {
      const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
      icon.drawn = `${bitmap.width}x${bitmap.height}`;
    }
    return json;
  });
  assert.equal(manifest.name, "Merge Squad");
  assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  for (const icon of manifest.icons) assert.equal(icon.drawn, icon.sizes, icon.src);
  const sizes = (purpose) => manifest.icons.filter((i) => i.purpose.split(" ").includes(purpose)).map((i) => i.sizes);
  assert.deepEqual(sizes("any").sort(), ["192x192", "512x512"]);
  assert.deepEqual(sizes("maskable"), ["512x512"]);
  await context.close();
});

test("once loaded, the game loads and plays offline", async () => {
  const context = await env.browser.newContext(PHONE);
  const { page, problems } = await openGame(context, env.url);
  await waitForOfflineReady(page);
  await context.setOffline(true);
  await page.reload();
  await waitForFirstFrame(page);
  let state = await waitForState(page, (s) => s.buttons.buy.interactable, { what: "the board" });
  await tapScreen(page, centre(state.buttons.buy.rect));
  state = await waitForState(page, (s) => s.squad.length === 2, { what: "a unit bought offline" });
  assert.deepEqual(problems, []);
  await context.close();
});

test("a build deployed while the page is open is used after the next reload, never mixed with the old one", async () => {
  // A host of our own, so that a second build can be deployed onto it.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), "ms-site-"));
  const sources = fs.mkdtempSync(path.join(os.tmpdir(), "ms-page-"));
  fs.cpSync(PAGE_DIR, site, { recursive: true });
  fs.cpSync(PAGE_SOURCES, sources, { recursive: true, filter: (f) => !/node_modules|tests/.test(f) });
  const host = await startBrowser({ dir: site });
  try {
    const context = await host.browser.newContext(PHONE);
    const { page } = await openGame(context, host.url);
    await waitForOfflineReady(page);
    const first = await page.evaluate(() => window.mergeSquad.build);

    fs.appendFileSync(path.join(sources, "merge-squad-page.js"), "\n// the next build\n");
    const { version: second } = await publish({ programDir: PROGRAM_DIR, pageDir: sources, outDir: site });
    assert.notEqual(second, first);
    // The open page plays on with the build it started with.
    assert.equal((await ask(page, "step 0.1")).ok, true);
    assert.equal(await page.evaluate(() => window.mergeSquad.build), first);

    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => window.mergeSquad.build), second);
    const deployed = new Set(fs.readdirSync(site));
    const loaded = await page.evaluate(() => performance.getEntriesByType("resource")
      .map((e) => new URL(e.name)).filter((u) => u.origin === location.origin).map((u) => u.pathname.slice(1)));
    for (const name of loaded) assert.ok(deployed.has(name), `${name} is not a file of the new build`);

    // The new build's worker takes over and keeps the new files alone.
    await waitForOfflineReady(page);
    await waitInPage(page, async (keep) => JSON.stringify(await caches.keys()) === JSON.stringify([keep]),
      `merge-squad-${second}`, { what: "the old build's files to go" });
    await context.setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => window.mergeSquad.build), second);
    await context.close();
  } finally {
    await host.close();
    fs.rmSync(site, { recursive: true, force: true });
    fs.rmSync(sources, { recursive: true, force: true });
  }
});
