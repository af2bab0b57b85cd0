// What an auditor of the page looks at: a loading screen with the game's title and picture, a page that keeps to its Content-Security-Policy (sent by
// the server and carried in the page), a console without warnings from the start, sound
// that is made only once the player touches the game, and a service worker that keeps
// every icon of the manifest for offline use.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

import { PHONE, ask, centre, openGame, startBrowser, tapScreen, waitForOfflineReady, waitForState,
  waitInPage } from "./page_fixture.mjs";

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// Before the page's scripts: what the auditor's tools see, gathered in the page.
function watchPage() {
  window.audit = { violations: [], paints: [], contexts: 0 };
  document.addEventListener("securitypolicyviolation", (e) => window.audit.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.audit.paints.push(entry.element ? entry.element.tagName : "?");
  }).observe({ type: "largest-contentful-paint", buffered: true });
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      window.audit.contexts += 1;
      window.audit.activeWhenMade = navigator.userActivation ? navigator.userActivation.hasBeenActive : null;
    }
  };
}

test("the page shows its title while it loads, keeps to its policy and makes its sound on the first touch", async () => {
  const context = await env.browser.newContext(PHONE);
  const warnings = [];
  context.on("console", (m) => { if (m.type() === "warning" || m.type() === "error") warnings.push(m.text()); });
  const response = await fetch(env.url);
  const policy = response.headers.get("content-security-policy");
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
  assert.match(policy, /frame-ancestors 'none'/);
  const html = await response.text();
  assert.ok(html.includes(`content="${policy.replace(/; frame-ancestors 'none'$/, "")}"`), "the page's meta tag carries the policy");

  const { page, problems } = await openGame(context, env.url, { before: watchPage });
  // The loading screen's title and picture (whether the browser reports them as the largest
  // paint depends on when it gets to paint: make web-measure's Lighthouse run says).
  const loading = await page.evaluate(() => {
    const img = document.querySelector("#loading img");
    return [document.querySelector("#loading h1").textContent, img.complete && img.naturalWidth];
  });
  assert.deepEqual(loading, ["Merge Squad", 192]);
  const paints = await page.evaluate(() => window.audit.paints);
  assert.ok(paints.every((tag) => ["IMG", "H1"].includes(tag)), `the largest paints before the game: ${paints}`);
  assert.equal(await page.evaluate(() => window.audit.contexts), 0, "an audio context before any gesture");

  const state = await waitForState(page, (s) => s.squad.length === 1 && s.buttons.buy.interactable, { what: "the board" });
  await tapScreen(page, centre(state.buttons.buy.rect));
  await waitForState(page, (s) => s.squad.length === 2, { what: "the bought unit" });
  await waitInPage(page, () => window.audit.contexts === 1, null, { what: "the audio context" });
  assert.equal(await page.evaluate(() => window.audit.activeWhenMade), true);

  await waitForOfflineReady(page);
  const kept = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    const cache = await caches.open(`merge-squad-${window.mergeSquad.build}`);
    const missing = [];
    for (const icon of manifest.icons) if (!(await cache.match(new URL(icon.src, link.href).href))) missing.push(icon.src);
    return { missing, manifest: Boolean(await cache.match(link.href)) };
  });
  assert.deepEqual(kept, { missing: [], manifest: true });
  assert.equal((await ask(page, "state")).squad.length, 2);
  assert.deepEqual(await page.evaluate(() => window.audit.violations), []);
  assert.deepEqual(warnings, []);
  assert.deepEqual(problems, []);
  await context.close();
});
