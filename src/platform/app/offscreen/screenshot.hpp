#pragma once
// Pictures of the current frame without a display: the active scene drawn offscreen at
// the engine's screen size. The GL context is made on first use and kept by the engine
// (as a service) for later pictures; a machine without surfaceless EGL gets a reason.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl/gl_renderer.hpp"

namespace tz::quarn::platform {

class Engine;

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, top row first
};

// Draws the active scene as it stands into `picture`. False with a reason in `error` when
// there is no scene, the screen has no area or no offscreen GL is available.
bool renderOffscreen(Engine& engine, RgbaPicture& picture, std::string& error, FrameStats* stats = nullptr);

// Draws the active scene offscreen, reading nothing back: what a frame costs to draw. With
// `finish`, waits until GL has drawn it; without, returns once the frame is handed to GL
// (what the main thread pays), and finishOffscreen() waits for it.
bool drawOffscreen(Engine& engine, FrameStats& stats, std::string& error, bool finish = true);
void finishOffscreen(Engine& engine);

// Drops the engine's offscreen context and renderer. With `restartDriver`, the GL driver
// is shut down too, so that the next picture starts it anew and reads its settings (such
// as LP_NUM_THREADS) again; only when no other offscreen context of the process is open.
void closeOffscreen(Engine& engine, bool restartDriver = false);

// Whether offscreen pictures are multisampled (four samples a pixel where GL can; on by
// default). The framebuffer is made anew at the next picture.
void setOffscreenMultisampling(Engine& engine, bool on);

// The same, written to `file` as a PNG.
bool renderScreenshot(Engine& engine, const std::string& file, std::string& error);

// A picture (top row first) as a PNG file.
bool writePicture(const std::string& file, const RgbaPicture& picture, std::string& error);

// The engine's offscreen renderer, started if need be; nullptr with the reason when there
// is none. For tests that switch its paths.
GlRenderer* offscreenRenderer(Engine& engine, std::string& error);

// Destroys the engine's offscreen GL context and makes a new one, while the renderer
// stays and makes all it had on the GPU again from its own data: what the page does when
// the browser has lost its WebGL context and hands out a new one.
bool replaceOffscreenContext(Engine& engine, std::string& error);

// Whether this machine can render offscreen at all, with the reason when it cannot. Opens
// (and closes) a context of its own; for tests that must skip.
bool offscreenAvailable(std::string& reason);

}  // namespace tz::quarn::platform
