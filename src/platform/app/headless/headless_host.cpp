/*
 * Builds an engine from a host configuration, installs the shared services on it, lets the caller
 * register scenes, then loads one scene and advances it by fixed-length frames.
 */
#include "platform/app/headless/headless_host.hpp"

namespace tz::quarn::platform {

HeadlessHost::HeadlessHost(HostConfig config, const std::function<void(Engine&)>& registerScenes)
    : config_(std::move(config)) {
    EngineConfig ec;
    ec.seed = config_.seed;
    engine_ = std::make_unique<Engine>(ec);
    engine_->screen().width = config_.screenWidth;
    engine_->screen().height = config_.screenHeight;
    dataFolder_ = installHeadlessServices(*engine_, config_);
    if (registerScenes) registerScenes(*engine_);
}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::launch(const std::string& scenePath) {
    // A failed load returns before the first-frame hooks, so they run only once a scene has
    // loaded.
    if (!engine_->loadNow(scenePath)) return false;
    engine_->runFirstFrameHooks();
    return true;
}

void HeadlessHost::stepFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) engine_->frame(kFrameSeconds);
}

}  // namespace tz::quarn::platform
