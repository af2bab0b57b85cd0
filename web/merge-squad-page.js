// The page around the game: the loading screen, notices from the game, the watch of a
// replay (?replay=URL, window.mergeSquad.watch), and window.mergeSquad, through which
// scripts (the browser tests) speak the driver's line protocol to the running game and a
// tester copies the session's replay. page-loader.js downloads and starts the program.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const progress = document.getElementById("progress");
  const progressBar = document.getElementById("progress-bar");
  const failure = document.getElementById("failure");
  const failureText = document.getElementById("failure-text");
  const retry = document.getElementById("retry");
  const notice = document.getElementById("notice");
  const safeArea = document.getElementById("safe-area");
  const watchLayer = document.getElementById("watch");
  const pageBuild = JSON.parse(document.getElementById("build").textContent || "{}");
  const query = new URLSearchParams(location.search);
  const seed = query.get("seed");
  const started = () => Boolean(window.Module && Module.calledRun);
  const call = (name, ...args) => JSON.parse(Module.ccall(name, "string", args.map(() => "string"), args));

  let resolveFirstFrame;
  const firstFrame = new Promise((resolve) => { resolveFirstFrame = resolve; });

  window.mergeSquad = {
    // One protocol line in, the game's one JSON line out (as a string).
    command(line) {
      if (!started()) {
        return '{"ok":false,"error":"The game has not started."}';
      }
      return Module.ccall("ms_command", "string", ["string"], [String(line)]);
    },
    // The same, parsed.
    ask(line) { return JSON.parse(this.command(line)); },
    // The session so far as a replay (its last levels), for `merge-squad replay FILE`.
    replay() {
      if (!started()) return "";
      return Module.ccall("ms_replay", "string", [], []);
    },
    // Watches a replay's text in the page in place of the game, which stands still until
    // the watch is left: where the watch stands (as watching()), or {ok:false,error} when
    // the text is not a replay (also said on the page).
    watch(text) {
      if (!started()) return { ok: false, error: "The game has not started." };
      text = String(text);
      // In pieces: each call's text goes on the program's stack. A piece never ends
      // between the two halves of a character.
      for (let at = 0; at < text.length;) {
        let end = Math.min(text.length, at + 65536);
        if (end < text.length && /[\ud800-\udbff]/.test(text[end - 1])) end -= 1;
        Module.ccall("ms_watch_add", null, ["string"], [text.slice(at, end)]);
        at = end;
      }
      const state = call("ms_watch");
      if (state.ok) watchShown(state);
      else this.showNotice(state.error);
      return state;
    },
    // Where the watch stands: {ok, watching} and, while watching, the overlay's line
    // ("status"), step, speed, paused, ended, expects, mismatch ({line, step} or null),
    // error and the replay's screen.
    watching() { return started() ? call("ms_watch_status") : { ok: true, watching: false }; },
    // A control of the watch: "pause", "step", "faster", "slower", "restart", "leave".
    watchControl(name) {
      if (!started()) return { ok: true, watching: false };
      const state = call("ms_watch_key", String(name));
      watchShown(state);
      return state;
    },
    // The build this page belongs to (the publish step's version of all its files).
    build: pageBuild.version || null,
    // Resolves with the time (ms since navigation started) of the first drawn frame.
    firstFrame,
    // Milestones of the start, in ms since navigation: the program compiled and ready to
    // run, and the first frame on the canvas.
    runtimeReadyAt: null,
    firstFrameAt: null,
    firstFrameDrawn() {
      if (this.firstFrameAt !== null) return;
      this.firstFrameAt = performance.now();
      loading.hidden = true;
      resolveFirstFrame(this.firstFrameAt);
    },
    // The share of the download that has arrived, 0 to 1.
    showProgress(share) {
      const percent = Math.round(Math.min(1, Math.max(0, share)) * 100);
      progressBar.style.width = `${percent}%`;
      progress.setAttribute("aria-valuenow", String(percent));
    },
    // The game cannot start (or go on): the message alone in place of the game, with a
    // button that loads the page again when trying again can help.
    showFailure(text, { canRetry = true } = {}) {
      loading.hidden = true;
      notice.hidden = true;
      failureText.textContent = text;
      retry.hidden = !canRetry;
      failure.hidden = false;
    },
    // Called by the game when it cannot run in this browser (no WebGL, for one).
    startFailed(text) { this.showFailure(text, { canRetry: false }); },
    showNotice(text) {
      notice.textContent = text;
      notice.hidden = false;
    },
    // The safe area's insets (notch, rounded corners, home bar) that fall on the canvas,
    // from its top, right, bottom and left edges in canvas pixels.
    canvasSafeArea(target = canvas) {
      const style = getComputedStyle(safeArea);
      const r = target.getBoundingClientRect();
      if (!(r.width > 0 && r.height > 0)) return [0, 0, 0, 0];
      const sx = target.width / r.width;
      const sy = target.height / r.height;
      const inset = (name) => parseFloat(style[name]) || 0;
      return [
        Math.max(0, inset("paddingTop") - r.top) * sy,
        Math.max(0, inset("paddingRight") - (innerWidth - r.right)) * sx,
        Math.max(0, inset("paddingBottom") - (innerHeight - r.bottom)) * sy,
        Math.max(0, inset("paddingLeft") - r.left) * sx,
      ];
    },
  };

  // The watch's controls come in their own script (merge-squad-watch.js), fetched when the
  // first watch starts. The layer over the game is shown at once, so that no touch reaches
  // the game while the controls arrive.
  let watchUi = null;
  function loadWatchUi() {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = pageBuild.watch || "merge-squad-watch.js";
      script.onload = () => resolve(window.mergeSquad.watchUi);
      script.onerror = () => reject(new Error("the replay's controls could not be loaded"));
      document.head.append(script);
    });
  }
  function watchShown(state) {
    if (!state.ok) return;
    watchLayer.hidden = !state.watching;
    if (!watchUi) {
      if (!state.watching) return;
      watchUi = loadWatchUi();
      watchUi.catch((error) => {
        watchUi = null;
        window.mergeSquad.showNotice(`The replay cannot be watched: ${error.message}.`);
        window.mergeSquad.watchControl("leave");
      });
    }
    watchUi.then((ui) => ui.shown(state), () => {});
  }

  // ?replay=URL watches the replay at that address of this site once the game is up.
  const replayAddress = query.get("replay");
  if (replayAddress !== null) {
    let url = null;
    try { url = new URL(replayAddress, location.href); } catch { /* not an address */ }
    const shown = replayAddress.length > 200 ? `${replayAddress.slice(0, 200)}...` : replayAddress;
    if (!url || url.origin !== location.origin) {
      window.mergeSquad.showNotice(`The replay "${shown}" is not watched: this page plays replays from its own site ` +
        `(${location.origin}) only.`);
    } else {
      const text = fetch(url, { mode: "same-origin", credentials: "same-origin" }).then((response) => {
        if (!response.ok) throw new Error(`HTTP ${response.status}`);
        return response.text();
      });
      text.catch(() => {});  // said once the game is up
      firstFrame.then(() => text).then((t) => window.mergeSquad.watch(t),
        (error) => window.mergeSquad.showNotice(`The replay "${shown}" could not be loaded (${error.message}).`));
    }
  }

  notice.addEventListener("pointerup", () => { notice.hidden = true; });
  retry.addEventListener("click", () => location.reload());
  // A long press or a right click on the game is a game input, not a request for a menu.
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  window.Module = {
    canvas,
    arguments: seed !== null ? ["--seed", seed] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => { window.mergeSquad.runtimeReadyAt = performance.now(); },
  };
})();
