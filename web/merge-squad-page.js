// The page around the game: the loading screen, notices from the game, and
// window.mergeSquad, through which scripts (the browser tests) speak the driver's line
// protocol to the running game and a tester copies the session's replay.
"use strict";
(function () {
  const loading = document.getElementById("loading");
  const notice = document.getElementById("notice");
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
    showNotice(text) {
      notice.textContent = text;
      notice.hidden = false;
    },
  };

  notice.addEventListener("pointerup", () => { notice.hidden = true; });

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: seed !== null ? ["--seed", seed] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => { window.mergeSquad.runtimeReadyAt = performance.now(); },
  };
})();
