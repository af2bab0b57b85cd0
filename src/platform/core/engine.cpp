/*
 * Runs the frame loop and carries scenes and services through their lifetimes. A frame steps the
 * scene through its phases in a fixed order, destroys what was marked, lets the services finish
 * and only then carries out a requested load, so a scene is not replaced while its own hooks run
 * from here. Services are called in the order they were installed.
 */
#include "platform/core/engine.hpp"

#include <cstdio>
#include <cstdlib>

namespace tz::quarn::platform {

namespace {
Engine* gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    previous_ = gCurrent;
    gCurrent = this;
}

Engine::~Engine() {
    // The scene goes first, while the services and gCurrent still stand for its teardown; the
    // flush below then gives the services a last endOfFrame.
    scene_.reset();
    if (gCurrent == this) gCurrent = previous_;
    flushServices();
    // Services go in reverse order of installation.
    while (!serviceOrder_.empty()) {
        EngineService* last = serviceOrder_.back();
        serviceOrder_.pop_back();
        for (auto it = services_.begin(); it != services_.end(); ++it) {
            if (it->second.get() == last) {
                services_.erase(it);
                break;
            }
        }
    }
}

void Engine::missingService(const char* name) {
    std::fprintf(stderr, "fatal: engine service %s is not installed\n", name);
    std::abort();
}

bool Engine::requestLoad(const std::string& path) {
    if (!registry_.has(path)) {
        log_.error("Scene '" + path + "' is not registered");
        return false;
    }
    // A later request in the same frame replaces an earlier one; a refused path leaves the earlier
    // one pending.
    pendingLoad_ = path;
    return true;
}

bool Engine::loadNow(const std::string& path) {
    const SceneRegistry::Builder* build = registry_.find(path);
    if (!build) {
        log_.error("Scene '" + path + "' is not registered");
        return false;
    }
    // Cleared before the teardown and the build, so a load asked for during either stays pending
    // for the end of a later frame.
    pendingLoad_.clear();
    if (scene_) {
        for (EngineService* s : serviceOrder_) s->beforeLoad(*scene_);
    }
    scene_.reset();  // every object of the old scene goes, with its hooks
    for (EngineService* s : serviceOrder_) s->settle();
    // Raised before the seed is worked out: with seed 1 the first scene gets 1000004 and the
    // second 1000005.
    ++sceneLoads_;
    loadedAtFrame_ = time_.frameCount;
    // Each load gets its own stream from the seed, so a replay of the same commands
    // gives the same game.
    scene_ = std::make_unique<Scene>(*this, path, config_.seed * 1000003ULL + static_cast<std::uint64_t>(sceneLoads_));
    {
        Scene::BuildBlock block(*scene_);
        (*build)(*scene_);
    }
    return true;
}

void Engine::runFirstFrameHooks() {
    if (scene_) scene_->runFirstFrameHooks();
}

void Engine::frame(double realSeconds) {
    time_.advance(realSeconds);
    if (Scene* s = scene_.get()) {
        s->runFirstFrameHooks();
        s->stepSystems(FramePhase::Input);
        s->stepSystems(FramePhase::Physics);
        s->runFrameHooks();
        s->stepSystems(FramePhase::Tweens);
        s->stepSystems(FramePhase::Routines);
        s->runLateFrameHooks();
        s->stepSystems(FramePhase::Render);
        s->stepSystems(FramePhase::EndOfFrame);
        s->destroyPending();
    }
    flushServices();
    // The copy matters: loadNow clears pendingLoad_ and still needs the path afterwards to make
    // the scene.
    if (!pendingLoad_.empty()) loadNow(std::string(pendingLoad_));
}

void Engine::flushServices() {
    for (EngineService* s : serviceOrder_) s->endOfFrame();
}

}  // namespace tz::quarn::platform
