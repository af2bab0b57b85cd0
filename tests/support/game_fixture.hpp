#pragma once
// The real game scene on a headless engine with in-memory services: what the driver runs,
// without a process. Tests step frames and read the scene directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_scene.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::testing {

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = platform::HeadlessHost::kFrameSeconds;

    // Services as the headless host installs them, with the store in memory.
    GameFixture() : host_(platform::HostConfig{}, game::registerGameScene) {}

    platform::Engine& engine() { return host_.engine(); }
    platform::Scene& scene() { return *engine().scene(); }
    platform::PrefStore& store() { return engine().get<platform::PrefStore>(); }

    // Loads the game scene as a launch does (creation and first-frame hooks).
    void launch() { ASSERT_TRUE(host_.launch(game::kGameScenePath)); }
    void stepFrames(int frames) { host_.stepFrames(frames); }
    void stepSeconds(double seconds) { host_.stepFrames(static_cast<std::int64_t>(seconds / kFrame + 0.5)); }

    // The first component of type T on the object called `name`, or a test failure.
    template <class T>
    T& get(const std::string& name) {
        platform::GameObject* o = scene().find(name);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) {
            ADD_FAILURE() << "no " << name << " with the asked component in the scene";
            std::abort();
        }
        return *c;
    }

private:
    platform::HeadlessHost host_;
};

}  // namespace tz::quarn::testing
