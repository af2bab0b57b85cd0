#pragma once
// A bare scene on the headless host into which a test places one level template, as the
// level manager does, plus stand-in units: objects on the "Player" layer with a solid box
// and a Player component, moved by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/app/shared_sound.hpp"
#include "game/content/physics_layers.hpp"
#include "game/level/level.hpp"
#include "game/level/level_content.hpp"
#include "game/level/level_template.hpp"
#include "game/squad/player.hpp"
#include "platform/animation/animator.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/layers.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::testing {

inline constexpr const char* kBareScene = "Tests/Level";

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture()
        : host_(platform::HostConfig{}, [](platform::Engine& e) {
              e.scenes().add(kBareScene, [](platform::Scene& s) { game::ensureSharedSound(s); });
          }) {}

    platform::Engine& engine() { return host_.engine(); }
    platform::Scene& scene() { return *engine().scene(); }
    platform::PrefStore& store() { return engine().get<platform::PrefStore>(); }
    void stepFrames(int n) { host_.stepFrames(n); }

    // Loads the bare scene and places `level` at the origin; its set-up runs with the
    // first frame stepped here.
    game::Level& place(const game::LevelTemplate& level) {
        EXPECT_TRUE(host_.launch(kBareScene));
        game::Level* placed = game::levelPrefab(level, 0).instantiateAs<game::Level>(scene());
        EXPECT_NE(placed, nullptr);
        stepFrames(1);
        return *placed;
    }

    // A template with nothing but a level end of one row of `slots` slots beyond z = 50.
    static game::LevelTemplate emptyLevel(int rows = 1, int slots = 3) {
        game::LevelTemplate t;
        t.name = "test";
        t.levelEnd.finishLine = {platform::Vec3(0.0f, 0.0f, 50.0f), platform::Vec3(6.0f, 2.0f, 0.5f)};
        t.levelEnd.celebration = {platform::Vec3(0.0f, 0.0f, 51.5f), platform::Vec3(6.0f, 2.0f, 0.5f)};
        for (int r = 0; r < rows; ++r) {
            game::StopRowSpec row;
            for (int s = 0; s < slots; ++s) row.slots.push_back(platform::Vec3(static_cast<float>(r) - 2.0f, 0.0f, 53.0f + 2.0f * s));
            t.levelEnd.rows.push_back(row);
        }
        return t;
    }

    // A stand-in unit far from everything.
    game::Player& unit(const platform::Vec3& at = platform::Vec3(0.0f, 0.0f, -50.0f), int layer = game::layers::kPlayer) {
        platform::GameObject& o = scene().createObject("Unit");
        o.setLayer(layer);
        o.transform().setPosition(at);
        auto& col = o.addComponent<platform::BoxCollider>();
        col.setCenter(platform::Vec3(0.0f, 0.5f, 0.0f));
        col.setSize(platform::Vec3(0.6f, 1.0f, 0.6f));
        // Triggers that name no state stay set, so a test can read them back.
        platform::AnimatorController controller{"Unit", {}, {}, {}};
        for (const char* t : {"Run", "BackStep", "Hit", "Twerk"}) {
            controller.parameters.push_back({t, platform::AnimatorParameterType::Trigger});
        }
        auto& animator = o.addComponent<platform::Animator>(controller);
        auto& player = o.addComponent<game::Player>();
        player.SetAnimators({animator.ref<platform::Animator>()});
        game::PlayerParts parts;
        parts._col = col.ref<platform::Collider>();
        player.setParts(std::move(parts));
        return player;
    }
    static bool triggered(const game::Player& p, const char* name) {
        return p.gameObject().getComponent<platform::Animator>()->isTriggerSet(name);
    }

    // Moves an object and lets physics see it there.
    void moveTo(platform::Component& c, const platform::Vec3& at) {
        c.transform().setPosition(at);
        stepFrames(1);
    }

    template <class T>
    T* find(const std::string& name) {
        platform::GameObject* o = scene().find(name);
        return o ? o->getComponent<T>() : nullptr;
    }

private:
    platform::HeadlessHost host_;
};

}  // namespace tz::quarn::testing
