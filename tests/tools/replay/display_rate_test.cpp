// The window's loop against a display of any rate: the same finger timeline must play the
// same game at 30, 60, 144 and 500 frames a second, and what the loop recorded must replay
// headless to a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "driver/game_digest.hpp"
#include "driver/game_state.hpp"
#include "platform/app/frame_loop.hpp"
#include "replay/replay_main.hpp"
#include "driver/replay_recorder.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

using platform::AppRunner;
using platform::Vec2;

struct TimedEvent {
    double time;
    platform::FingerPhase phase;
    Vec2 at;
};

// A first level as a player's hand does it, at times that fit no display's frames: two
// purchases, the merge of the two units, the start of the run.
std::vector<TimedEvent> firstLevelTimeline() {
    using P = platform::FingerPhase;
    const Vec2 buy(190, 135), start(530, 135), slot0(200.5f, 663.25f), slot1(280.26f, 663.25f);
    std::vector<TimedEvent> t = {
        {0.513, P::Down, buy}, {0.571, P::Up, buy}, {1.029, P::Down, buy}, {1.047, P::Up, buy},
        {1.501, P::Down, slot1},
    };
    for (int i = 1; i <= 8; ++i) t.push_back({1.5 + 0.0277 * i, P::Move, slot1 + (slot0 - slot1) * (i / 8.0f)});
    t.push_back({1.803, P::Up, slot0});
    t.push_back({2.61, P::Down, start});
    t.push_back({2.644, P::Up, start});
    return t;
}

// A display whose frames come at a fixed rate on an injected clock, and whose finger
// events arrive at the first frame after they happened, stamped with their own times.
class TimedDisplay : public platform::LoopDisplay {
public:
    TimedDisplay(double framesPerSecond, double seconds, std::vector<TimedEvent> events)
        : rate_(framesPerSecond), frames_(static_cast<long>(std::lround(seconds * framesPerSecond))),
          events_(std::move(events)) {}

    double now() override { return static_cast<double>(frame_) / rate_; }
    bool closed() override { return frame_ > frames_; }
    void pollEvents(AppRunner& app) override {
        while (next_ < events_.size() && events_[next_].time <= now()) {
            const TimedEvent& e = events_[next_++];
            if (e.phase == platform::FingerPhase::Down) app.press(0, e.at, e.time);
            else if (e.phase == platform::FingerPhase::Move) app.move(0, e.at, e.time);
            else app.release(0, e.time);
        }
    }
    void draw(AppRunner&) override {
        drawnAt.push_back(now());
        ++frame_;
    }
    void waitEvents(double) override { ++frame_; }
    // The clock times of the pictures drawn.
    std::vector<double> drawnAt;

private:
    double rate_;
    long frames_;
    long frame_ = 0;
    std::vector<TimedEvent> events_;
    std::size_t next_ = 0;
};

struct Played {
    std::string digest;
    std::string phase;
    std::string replay;
    std::vector<double> drawnAt;
};

Played playAt(double framesPerSecond) {
    AppRunner app(game::gameApp(), platform::HostConfig{});
    tools::ReplayRecorder recorder(app, std::size_t{0});
    app.start();
    TimedDisplay display(framesPerSecond, 8.0, firstLevelTimeline());
    runFrameLoop(app, display);
    tools::Json state;
    tools::writeGameState(app.engine(), state);
    return {tools::gameDigest(app.engine()), state.value("phase", ""), recorder.text(), display.drawnAt};
}

TEST(DisplayRate, TheSameTimelinePlaysTheSameGameAtAnyRateAndReplaysHeadless) {
    const Played at60 = playAt(60);
    EXPECT_EQ(at60.phase, "run") << "the timeline should have started the run";
    for (double rate : {30.0, 144.0, 500.0}) {
        const Played other = playAt(rate);
        EXPECT_EQ(other.digest, at60.digest) << rate << " frames a second";
        EXPECT_EQ(other.replay, at60.replay) << rate << " frames a second";
    }
    const std::string file = freshDirectory("display_rate") + "/session.replay";
    std::ofstream(file) << at60.replay;
    std::ostringstream out, err;
    EXPECT_EQ(tools::runReplay(file, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find(R"("replay":"match")"), std::string::npos) << out.str();
}

// The board with nothing but idle loops moving is drawn every second step; the finger on
// the board (the drag from 1.501 s to 1.803 s) and the run bring every step's picture back.
TEST(DisplayRate, ACalmBoardIsDrawnEverySecondStepAndMotionEveryStep) {
    const Played at60 = playAt(60);
    auto pictures = [&](double from, double to) {
        return std::count_if(at60.drawnAt.begin(), at60.drawnAt.end(), [&](double t) { return t >= from && t < to; });
    };
    EXPECT_NEAR(static_cast<double>(pictures(0.2, 0.5)), 9.0, 1.0) << "calm board, 0.3 s: 30 pictures a second";
    EXPECT_EQ(pictures(1.55, 1.75), 12) << "dragging, 0.2 s: every step";
    EXPECT_EQ(pictures(3.5, 4.0), 30) << "running, 0.5 s: every step";
}

}  // namespace
}  // namespace tz::quarn::testing
