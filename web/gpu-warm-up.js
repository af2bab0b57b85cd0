// A worker that starts the browser's GPU side while the page downloads its program. A
// browser starts its GL (software GL on many machines) for the first WebGL context it is
// asked for, and whoever asks waits for it: here a worker waits, instead of the page's
// main thread, which meanwhile answers the player and draws the loading screen. It makes
// a throwaway context on a canvas of its own and has one shader compiled, then says so;
// the game makes its own context after that (page-loader.js, mergeSquad.gpuReady).
"use strict";
try {
  const gl = new OffscreenCanvas(1, 1).getContext("webgl", { alpha: false, antialias: false, stencil: false });
  if (gl) {
    const shader = gl.createShader(gl.VERTEX_SHADER);
    gl.shaderSource(shader, "void main() { gl_Position = vec4(0.0); }");
    gl.compileShader(shader);
    gl.getShaderParameter(shader, gl.COMPILE_STATUS);  // waits for the compiler
    gl.deleteShader(shader);
    // Given back now, while the page still downloads, rather than while the game draws.
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
  }
} catch {
  // No GL here: the game's own context finds that out and says so.
}
postMessage("ready");
close();
