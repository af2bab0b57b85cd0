#pragma once
// An engine with the render demo loaded, stepped to a fixed moment, for the tests that
// draw or inspect a frame.
#include <memory>

#include "support/render_demo.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::platform::testing {

inline std::unique_ptr<Engine> demoEngine(int width, int height, int frames = 30) {
    auto engine = std::make_unique<Engine>();
    engine->screen().width = width;
    engine->screen().height = height;
    engine->scenes().add(kRenderDemoScene, buildRenderDemo);
    engine->loadNow(kRenderDemoScene);
    engine->runFirstFrameHooks();
    for (int i = 0; i < frames; ++i) engine->frame(1.0 / 60.0);
    return engine;
}

}  // namespace tz::quarn::platform::testing
