// The view keeps a full squad on the screen: fifteen units of three rows, on the phone
// sizes from 9:16 to 9:21.5, from the start of the run to the finish. Each running unit's
// screen point (the middle of its body, where a finger would pick it) stays inside the
// screen the whole way, while the camera the run moves stays where the rules put it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "driver/driver.hpp"
#include "support/driver_line.hpp"
#include "game/board/squad_camera.hpp"
#include "platform/camera/camera.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::testing {
namespace {

using tools::Json;

struct ScreenSize {
    int width, height;
};

class CameraFit : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        driver_ = std::make_unique<tools::Driver>(platform::HostConfig{});
        driver_->engine().screen().width = GetParam().width;
        driver_->engine().screen().height = GetParam().height;
    }

    Json run(const std::string& line) { return runDriverLine(*driver_, line); }

    std::unique_ptr<tools::Driver> driver_;
};

TEST_P(CameraFit, EveryRunningUnitOfAFullSquadStaysOnTheScreenToTheFinish) {
    const ScreenSize size = GetParam();
    // Level 13's template with a squad strong enough to win it: three rows of levels 11 to 15.
    run("set Tutorial 3");
    run("set FirstStart 1");
    run("set Level 13");
    for (int slot = 0; slot < 15; ++slot) run("set PlayerLevel" + std::to_string(slot) + " " + std::to_string(11 + slot % 5));
    run("reload");
    run("step 0.5");
    ASSERT_EQ(run("state")["squad"].size(), 15u);
    run("tap start");

    int checked = 0;
    bool won = false;
    for (double t = 0.0; t < 90.0 && !won; t += 0.1) {
        run("step 0.1");
        const Json s = run("state");
        won = s["panels"]["success"].get<bool>();
        for (const Json& unit : s["squad"]) {
            const std::string state = unit["state"].get<std::string>();
            if (state != "running" && state != "stepping_back") continue;
            const Json& screen = unit["screen"];
            ASSERT_TRUE(screen.is_array()) << unit.dump();
            const double x = screen[0].get<double>(), y = screen[1].get<double>();
            ++checked;
            EXPECT_TRUE(x >= 0.0 && x <= size.width && y >= 0.0 && y <= size.height)
                << "the level-" << unit["level"] << " unit on slot " << unit["slot"] << " is at (" << x << ", " << y
                << ") of " << size.width << "x" << size.height << " at " << t << " s";
            if (HasFailure()) return;
        }
    }
    EXPECT_TRUE(won) << "the squad reaches the finish";
    EXPECT_GT(checked, 15 * 100) << "the units ran for a while";
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, CameraFit,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{640, 1136}, ScreenSize{1170, 2532}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

// The run's framing pulls back and widens the narrower the screen, never pulls in past the
// rig, and keeps the horizon on the screen (the pitch less than half the view), so the
// sky shows on every phone.
TEST(CameraShot, NarrowerScreensPullBackAndWidenAndStillShowTheSky) {
    const game::CameraShot wide = game::runShot(9.0f / 16.0f);
    const game::CameraShot tall = game::runShot(9.0f / 21.5f);
    EXPECT_GT(wide.pullBack, 0.0f);
    EXPECT_GT(tall.pullBack, wide.pullBack);
    EXPECT_GT(tall.fieldOfView, wide.fieldOfView);
    for (float aspect : {16.0f / 9.0f, 1.0f, 9.0f / 16.0f, 9.0f / 19.5f, 9.0f / 21.5f, 9.0f / 30.0f}) {
        const game::CameraShot shot = game::runShot(aspect);
        EXPECT_GE(shot.pullBack, 0.0f) << aspect;
        EXPECT_LT(shot.pitchDegrees, shot.fieldOfView * 0.5f) << aspect;
    }
    EXPECT_EQ(game::boardShot().pullBack, 0.0f);
}

}  // namespace
}  // namespace tz::quarn::testing
