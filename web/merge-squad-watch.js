// The controls of a replay watched in the page (merge-squad-page.js fetches this script when
// the first watch starts): the bar's buttons, a tap to pause, two fingers for the next speed,
// the keys, and the game's picture fitted into the page in the shape of the replay's screen.
// The layer over the game takes every touch and click while a replay is watched, so that
// none reaches a game; the keys go to the watch alone.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const watchLayer = document.getElementById("watch");
  const watchSurface = document.getElementById("watch-surface");
  const watchBar = document.getElementById("watch-bar");
  let watchPoll = null;
  let watchScreen = null;
  function fitWatchedCanvas() {
    if (!watchScreen) return;
    const [w, h] = watchScreen;
    const scale = Math.min(innerWidth / w, (innerHeight - watchBar.offsetHeight) / h);
    canvas.style.width = `${Math.max(1, w * scale)}px`;
    canvas.style.height = `${Math.max(1, h * scale)}px`;
  }
  function watchShown(state) {
    if (!state.ok) return;
    if (!state.watching) {
      watchLayer.hidden = true;
      clearInterval(watchPoll);
      watchPoll = null;
      watchScreen = null;
      canvas.style.width = canvas.style.height = "";
      return;
    }
    watchLayer.hidden = false;
    if (!watchPoll) watchPoll = setInterval(() => watchShown(window.mergeSquad.watching()), 250);
    if (!watchScreen || watchScreen.join() !== state.screen.join()) {
      watchScreen = state.screen;
      fitWatchedCanvas();
    }
    const button = (name) => watchBar.querySelector(`[data-watch="${name}"]`);
    button("pause").textContent = state.paused ? "Go on" : "Pause";
    button("pause").setAttribute("aria-label", state.paused ? "Go on" : "Pause");
    button("step").disabled = !state.paused || state.ended;
    button("slower").disabled = state.speed <= 0.25;
    button("faster").disabled = state.speed >= 8;
  }
  addEventListener("resize", fitWatchedCanvas);
  watchBar.addEventListener("click", (event) => {
    const button = event.target.closest("button");
    if (!button) return;
    // A pressed button keeps no focus, or Space would press it again.
    if (event.detail) button.blur();
    window.mergeSquad.watchControl(button.dataset.watch);
  });
  // A tap pauses or goes on; a tap of two fingers goes to the next speed (after 8x, 1x).
  const fingers = new Map();
  let tap = null;
  watchSurface.addEventListener("pointerdown", (event) => {
    if (fingers.size === 0) tap = { began: event.timeStamp, most: 0, moved: false };
    fingers.set(event.pointerId, [event.clientX, event.clientY]);
    tap.most = Math.max(tap.most, fingers.size);
    event.preventDefault();
  });
  watchSurface.addEventListener("pointermove", (event) => {
    const at = fingers.get(event.pointerId);
    if (at && Math.hypot(event.clientX - at[0], event.clientY - at[1]) > 24) tap.moved = true;
  });
  const lifted = (event) => {
    if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
    if (event.type === "pointercancel" || tap.moved || event.timeStamp - tap.began > 600) return;
    const page = window.mergeSquad;
    if (tap.most === 1) page.watchControl("pause");
    else if (page.watching().speed < 8) page.watchControl("faster");
    else for (let i = 0; i < 3; i++) page.watchControl("slower");
  };
  watchSurface.addEventListener("pointerup", lifted);
  watchSurface.addEventListener("pointercancel", lifted);
  const WATCH_KEYS = { " ": "pause", ArrowRight: "step", "+": "faster", "=": "faster", "]": "faster",
    "-": "slower", "[": "slower", Home: "restart", Escape: "leave" };
  // Before the game's own listener (on the window, as the event bubbles up).
  document.addEventListener("keydown", (event) => {
    if (watchLayer.hidden) return;
    event.stopPropagation();
    const name = WATCH_KEYS[event.key];
    if (!name) return;
    event.preventDefault();
    window.mergeSquad.watchControl(name);
  }, true);


  window.mergeSquad.watchUi = { shown: watchShown };
})();
