// The page's service worker: keeps the files of one build for offline play. Each build has
// a cache of its own, filled completely before the worker takes over and dropped when a
// newer build's worker does, so the page never runs on a mix of two builds: the files other
// than index.html carry their content hash in their names, and index.html names exactly
// the files of its build.
//
// index.html comes from the network when it can (so a reload after a deploy starts the new
// build) and from the cache when it cannot; every other file of the build comes from the
// cache. The publish step fills in BUILD: the files to keep, and among them the ones a
// first visit fetches to play (the rest are the home screen's icons).
"use strict";
const BUILD = { version: "", files: [] };
const CACHE = `merge-squad-${BUILD.version}`;
// A network that answers neither yes nor no this long is as good as none.
const NETWORK_PATIENCE_MS = 4000;

const scoped = (name) => new URL(name, self.registration.scope).href;
const INDEX = scoped("./");
const FILES = new Set(BUILD.files.map(scoped));

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page of this very build: a deploy between this worker's download and now would
    // pair a newer page with these files. Installing fails then, and the browser tries again.
    const index = await fetch(INDEX, { cache: "no-cache" });
    if (!index.ok || !(await index.clone().text()).includes(BUILD.version)) {
      throw new Error("the page on the server belongs to another build");
    }
    await cache.addAll([...FILES]);
    await cache.put(INDEX, index);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("merge-squad-") && name !== CACHE) await caches.delete(name);
    }
    if (self.registration.navigationPreload) await self.registration.navigationPreload.enable();
    await self.clients.claim();
  })());
});

let opened = null;
const fromCache = async (url) => (await (opened ??= caches.open(CACHE))).match(url);

async function page(event) {
  const network = (async () => {
    const response = (await event.preloadResponse) || (await fetch(event.request));
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    return response;
  })();
  network.catch(() => {});  // answered below, whichever way it goes
  const patience = new Promise((resolve) => setTimeout(resolve, NETWORK_PATIENCE_MS));
  try {
    return await Promise.race([network, patience.then(() => Promise.reject(new Error("no answer")))]);
  } catch (error) {
    const cached = await fromCache(INDEX);
    if (cached) return cached;
    return network;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = request.url.split(/[?#]/)[0];
  if (request.mode === "navigate") {
    if (url === INDEX || url === scoped("index.html")) event.respondWith(page(event));
    return;
  }
  if (!FILES.has(url)) return;
  event.respondWith(fromCache(url).then((cached) => cached || fetch(request)));
});
