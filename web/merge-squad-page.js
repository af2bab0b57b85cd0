// The page around the game: the loading screen, notices from the game, and
// window.mergeSquad, through which scripts (the browser tests) speak the driver's line
// protocol to the running game and a tester copies the session's replay. page-loader.js
// downloads and starts the program.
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
  const seed = new URLSearchParams(location.search).get("seed");

  let resolveFirstFrame;
  const firstFrame = new Promise((resolve) => { resolveFirstFrame = resolve; });

  window.mergeSquad = {
    // One protocol line in, the game's one JSON line out (as a string).
    command(line) {
      if (!window.Module || !Module.calledRun) {
        return '{"ok":false,"error":"The game has not started."}';
      }
      return Module.ccall("ms_command", "string", ["string"], [String(line)]);
    },
    // The same, parsed.
    ask(line) { return JSON.parse(this.command(line)); },
    // The session so far as a replay (its last levels), for `merge-squad replay FILE`.
    replay() {
      if (!window.Module || !Module.calledRun) return "";
      return Module.ccall("ms_replay", "string", [], []);
    },
    // The build this page belongs to (the publish step's version of all its files).
    build: JSON.parse(document.getElementById("build").textContent || "{}").version || null,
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
