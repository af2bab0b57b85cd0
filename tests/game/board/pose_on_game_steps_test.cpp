// A unit's pose (the landing after a buy or a merge, the run's stride) is a function of the
// game steps it has lived through and nothing else: with the settings panel open the game
// is paused and the pose holds, and once it is closed the unit goes on exactly where it
// stopped, as if the pause had never been.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board_fixture.hpp"
#include "game/app/board_shape.hpp"
#include "game/content/animations.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/body_pose.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::testing {
namespace {

class PoseOnGameStepsTest : public BoardFixture {
protected:
    struct Case {
        const char* what;
        std::string state;  // the animator's state the unit is in once set up
        std::function<game::Player*()> setUp;
    };

    static platform::Mat4 pose(const game::Player& p) {
        const platform::Animator& a = *p.Animators().front();
        return platform::bodyPose(a.currentState(), a.stateElapsed());
    }

    // The largest difference of two poses. Game time is kept as seconds since start-up, so
    // the same span measured later in the session can differ in its last bits.
    static float poseDistance(const platform::Mat4& a, const platform::Mat4& b) {
        float most = 0.0f;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) most = std::max(most, std::abs(a[col][row] - b[col][row]));
        }
        return most;
    }
    static constexpr float kSamePose = 1e-4f;

    // The same board at every launch: the save of what the last launch did goes first.
    void launchSameBoard(const std::vector<std::pair<int, int>>& units, std::int32_t money = 0) {
        for (int id = 0; id < game::kBoardSlots; ++id) store().setInt(game::Grid::PlayerLevelKey(id), 0);
        launchBoard(savedSquad(units, money));
    }

    // One step; it counts as game time when the game was running as it began.
    void step() {
        if (engine().time().timeScale > 0.0f) ++gameSteps_;
        stepFrames(1);
    }
    // A finger down and up on the control called `name`, one step.
    void tapControl(const std::string& name) {
        platform::GameObject* control = scene().find(name);
        ASSERT_NE(control, nullptr) << name;
        const platform::Vec2 centre = control->getComponent<platform::UiRect>()->screenRect().center();
        fingers().press(0, centre);
        fingers().release(0, centre);
        step();
    }

    int gameSteps_ = 0;
};

TEST_F(PoseOnGameStepsTest, ThePoseFollowsGameStepsHoldsInAPauseAndGoesOnAfterIt) {
    const Case cases[] = {
        {"landing after a buy", game::animations::kLand,
         [this] {
             launchSameBoard({{0, 1}, {1, 2}, {2, 2}}, 100);
             buy();
             return unitOn(3);
         }},
        {"landing after a merge", game::animations::kLand,
         [this] {
             launchSameBoard({{1, 2}, {2, 2}});
             drag(1, 2);
             stepFrames(1);
             return unitOn(2);
         }},
        {"the run's stride", game::animations::kRun,
         [this] {
             launchSameBoard({{7, 2}});
             startRun();
             // The squad sets off row by row, a moment after the start.
             game::Player* runner = squad().front();
             for (int i = 0; i < 240 && runner->Animators().front()->currentState() != game::animations::kRun; ++i) {
                 stepFrames(1);
             }
             return runner;
         }},
    };
    constexpr int kBeforePause = 6, kPaused = 30, kGameSteps = 50;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a pause: the pose after each game step.
        game::Player* unit = c.setUp();
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->Animators().front()->currentState(), c.state);
        std::vector<platform::Mat4> unpaused{pose(*unit)};
        for (int i = 0; i < kGameSteps; ++i) {
            stepFrames(1);
            unpaused.push_back(pose(*unit));
        }

        // The same again, with the settings panel open for a while after a few steps.
        unit = c.setUp();
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->Animators().front()->currentState(), c.state);
        gameSteps_ = 0;
        for (int i = 0; i < kBeforePause; ++i) step();
        tapControl("settings");
        ASSERT_EQ(engine().time().timeScale, 0.0f) << "the open panel pauses the game";
        const platform::Mat4 held = pose(*unit);
        EXPECT_LT(poseDistance(held, unpaused.at(static_cast<std::size_t>(gameSteps_))), kSamePose);
        for (int i = 0; i < kPaused; ++i) {
            step();
            ASSERT_EQ(pose(*unit), held) << "paused step " << i;
        }
        tapControl("settings-close");
        ASSERT_EQ(engine().time().timeScale, 1.0f);
        bool moved = false;
        while (gameSteps_ < kGameSteps) {
            step();
            ASSERT_LT(poseDistance(pose(*unit), unpaused.at(static_cast<std::size_t>(gameSteps_))), kSamePose)
                << "game step " << gameSteps_;
            moved = moved || poseDistance(pose(*unit), held) > kSamePose;
        }
        EXPECT_TRUE(moved) << "the pose goes on after the pause";
    }
}

}  // namespace
}  // namespace tz::quarn::testing
