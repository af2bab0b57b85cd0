// A unit that arrives on the board, bought or made by a merge, lands with a squash and a
// stretch and then rests; the units of a saved board simply stand there. All of it on game
// time, so a paused game holds the pose.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.hpp"
#include "game/content/animations.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/body_pose.hpp"

namespace tz::quarn::testing {
namespace {

class LandingTest : public BoardFixture {
protected:
    static const platform::Animator& animator(const game::Player& p) { return *p.Animators().front(); }
    // How tall the unit is drawn, as a share of its height at rest.
    static float heightShare(const game::Player& p) {
        const platform::Animator& a = animator(p);
        const platform::Mat4 pose = platform::bodyPose(a.currentState(), a.stateElapsed());
        return glm::length(platform::Vec3(pose[1]));
    }
    // The least and the most height over `seconds`, frame by frame.
    std::pair<float, float> heightRange(const game::Player& p, double seconds) {
        float lo = heightShare(p), hi = lo;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            stepFrames(1);
            lo = std::min(lo, heightShare(p));
            hi = std::max(hi, heightShare(p));
        }
        return {lo, hi};
    }
};

TEST_F(LandingTest, ABoughtOrMergedUnitLandsWithASquashAndAStretchThenRests) {
    launchBoard(savedSquad({{0, 1}, {1, 2}, {2, 2}}, 100));
    EXPECT_EQ(animator(*unitOn(0)).currentState(), game::animations::kIdle) << "a saved unit just stands";

    buy();
    game::Player* bought = unitOn(3);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(animator(*bought).currentState(), game::animations::kLand);
    EXPECT_LT(heightShare(*bought), 0.85f) << "squashed as it lands";
    // Held while the game is paused.
    engine().time().timeScale = 0.0f;
    const auto [pausedLo, pausedHi] = heightRange(*bought, 0.5);
    EXPECT_EQ(pausedLo, pausedHi);
    engine().time().timeScale = 1.0f;
    EXPECT_GT(heightRange(*bought, 0.4).second, 1.04f) << "stretched as it springs back";
    const auto [restLo, restHi] = heightRange(*bought, 1.0);
    EXPECT_GT(restLo, 0.97f);
    EXPECT_LT(restHi, 1.03f);

    drag(1, 2);
    stepFrames(1);
    game::Player* merged = unitOn(2);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Level(), 3);
    EXPECT_EQ(animator(*merged).currentState(), game::animations::kLand);
    EXPECT_LT(heightRange(*merged, 0.3).first, 0.85f);
}

}  // namespace
}  // namespace tz::quarn::testing
