// Downloads and starts the game's program: the wasm (compiled while it streams in), the
// packed assets and the runtime's JavaScript, side by side (index.html preloads all three),
// counting what has arrived against the sizes the publish step wrote into the page, while a
// worker starts the browser's GPU side for the game's GL context (page.gpuReady). A
// download that fails or a program that will not start is said in words, with a Retry
// button, instead of a loading screen that never ends. Once the game is on the screen the
// service worker is registered, which keeps the page's files for offline play.
"use strict";
(function () {
  const page = window.mergeSquad;
  const pageBuild = JSON.parse(document.getElementById("build").textContent || "{}");
  const files = pageBuild.files;
  // How long the game waits at most for the GPU side to start before it asks for its context.
  const GPU_PATIENCE_MS = 3000;
  if (!files) {
    page.showFailure("This page is not a published build (run make web-build).", { canRetry: false });
    return;
  }
  // The browser's GPU side started off the main thread, while the program downloads
  // (gpu-warm-up.js); the game makes its GL context once this settles. Without such a
  // worker the game goes on at once; a worker that fails, as soon as it does; one that
  // says nothing, after GPU_PATIENCE_MS.
  page.gpuReady = new Promise((resolve) => {
    if (!pageBuild.gpuWarmUp || typeof Worker === "undefined" || typeof OffscreenCanvas === "undefined") {
      resolve();
      return;
    }
    let worker;
    try {
      worker = new Worker(pageBuild.gpuWarmUp);
    } catch (error) {
      resolve();
      return;
    }
    worker.onmessage = () => resolve();
    worker.onerror = (event) => { event.preventDefault(); resolve(); };
    setTimeout(resolve, GPU_PATIENCE_MS);
  });

  const parts = ["wasm", "data", "js"];
  const arrived = { wasm: 0, data: 0, js: 0 };
  const total = parts.reduce((sum, part) => sum + files[part].bytes, 0);
  const report = () => page.showProgress(parts.reduce((sum, part) => sum + arrived[part], 0) / total);

  let failed = false;
  const fail = (text, error) => {
    if (failed) return;
    failed = true;
    if (error) console.error(error);
    page.showFailure(text);
  };
  const downloadFailed = (error) => fail(
    "The game could not be downloaded. Check the connection and try again.", error);
  const startFailed = (error) => fail(
    `The game could not start in this browser (${(error && error.message) || error}).`, error);

  // Reads a copy of the response's body for the progress bar, so that the response itself
  // stays whole (a response of the browser's own keeps its place in the browser's caches:
  // the compiled wasm is kept along with it, and a repeat visit starts from that).
  function counted(part, response) {
    if (!response.ok) throw new Error(`${files[part].name}: HTTP ${response.status}`);
    const reader = response.clone().body.getReader();
    const count = () => reader.read().then(({ done, value }) => {
      if (done) return;
      arrived[part] += value.byteLength;
      report();
      return count();
    });
    count().catch(() => {});  // a failed download shows in the response itself
    return response;
  }

  // Same mode and credentials as the preloads, so that these requests take their responses.
  const fetchPart = (part) => fetch(files[part].name, { credentials: "same-origin" }).then((r) => counted(part, r));

  const wasm = fetchPart("wasm").then(
    (response) => {
      const compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
      return compiled.catch((error) => {
        // A body cut short fails to compile too: that is a download failure.
        if (arrived.wasm < files.wasm.bytes) throw Object.assign(error, { download: true });
        throw error;
      });
    },
    (error) => { throw Object.assign(error, { download: true }); });
  wasm.catch((error) => (error.download ? downloadFailed(error) : startFailed(error)));

  let packedAssets = null;
  fetchPart("data").then((response) => response.arrayBuffer()).then((buffer) => {
    if (buffer.byteLength !== files.data.bytes) throw new Error(`${files.data.name} arrived incomplete`);
    packedAssets = buffer;
    // The runtime asks for the assets as it starts, and takes them only if they are here.
    const script = document.createElement("script");
    script.src = files.js.name;
    script.onload = () => { arrived.js = files.js.bytes; report(); };
    script.onerror = () => downloadFailed(new Error(`${files.js.name} could not be loaded`));
    document.body.appendChild(script);
  }).catch(downloadFailed);

  Object.assign(window.Module, {
    getPreloadedPackage() {
      const buffer = packedAssets;
      packedAssets = null;
      return buffer;
    },
    instantiateWasm(imports, receive) {
      wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((error) => { if (!error.download) startFailed(error); });
      return {};
    },
    onAbort(what) {
      if (page.firstFrameAt === null) startFailed(new Error(String(what)));
      else fail("The game stopped because of an error. Try again; your progress is kept.", what);
    },
  });

  page.firstFrame.then(() => {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("no offline play:", error));
  });
})();
