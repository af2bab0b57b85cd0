#pragma once
// A bare scene on the headless host with units copied from the squad's template and
// hazards placed through the level content, so that movement, contact and passing run
// through the real physics and tweens without the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/shared_sound.hpp"
#include "game/board/grid.hpp"
#include "game/level/level_content.hpp"
#include "game/level/level_template.hpp"
#include "game/squad/player.hpp"
#include "game/squad/unit_content.hpp"
#include "platform/animation/animator.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::testing {

inline constexpr const char* kSquadScene = "Tests/Squad";

class SquadFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = platform::HeadlessHost::kFrameSeconds;

    SquadFixture()
        : host_(platform::HostConfig{}, [](platform::Engine& e) {
              e.scenes().add(kSquadScene, [](platform::Scene& s) { game::ensureSharedSound(s); });
          }) {}
    void SetUp() override { ASSERT_TRUE(host_.launch(kSquadScene)); }
    // A fresh scene, for a table of cases that each need an empty track.
    bool engineReload() { return host_.launch(kSquadScene); }

    platform::Engine& engine() { return host_.engine(); }
    platform::Scene& scene() { return *engine().scene(); }
    void stepFrames(int frames) { host_.stepFrames(frames); }
    void stepSeconds(double seconds) { host_.stepFrames(static_cast<std::int64_t>(seconds / kFrame + 0.5)); }

    // A board slot numbered as the board numbers them (id = row * 5 + column).
    game::Grid& slot(int id) {
        game::Grid& g = scene().createObject("Slot" + std::to_string(id)).addComponent<game::Grid>();
        g.Setup(id, id % 5);
        return g;
    }

    // A unit of the squad's template, of `level`, on slot `slotId`, standing at `at`; its
    // level is applied by the frame stepped here.
    game::Player& unit(int level, int slotId, const platform::Vec3& at) {
        game::Player* made = game::makeUnitPrefab().instantiateAs<game::Player>(scene(), at);
        made->SetLevel(level);
        made->SetStartPosition(at);
        game::Grid& g = slot(slotId);
        made->SetGrid(g.ref<game::Grid>());
        made->SetColumn(g.Column());
        stepFrames(1);
        return *made;
    }

    // Sets a unit off as its wave does: running, with a solid body.
    static void start(game::Player& p) {
        p.StartMove();
        p.CloseColliderTrigger();
    }

    // Hazards at their authored levels, placed as the level manager places a template.
    void placeHazards(const std::vector<game::HazardSpec>& hazards) {
        game::LevelTemplate t;
        t.name = "squad-test";
        t.hazards = hazards;
        // Far beyond every fight, so no unit reaches it.
        t.levelEnd.finishLine = {platform::Vec3(0.0f, 0.0f, 500.0f), platform::Vec3(6.0f, 2.0f, 0.5f)};
        t.levelEnd.celebration = {platform::Vec3(0.0f, 0.0f, 501.0f), platform::Vec3(6.0f, 2.0f, 0.5f)};
        game::levelPrefab(t, 0).instantiate(scene());
        stepFrames(1);
    }

    template <class T>
    T* find(const std::string& name) {
        platform::GameObject* o = scene().find(name);
        return o ? o->getComponent<T>() : nullptr;
    }

    // The animation state the unit's last trigger moved it into.
    static const std::string& animation(const game::Player& p) { return p.Animators().front()->currentState(); }
    static float z(const platform::Component& c) { return c.transform().position().z; }

private:
    platform::HeadlessHost host_;
};

}  // namespace tz::quarn::testing
