#pragma once
// How a run keeps moving, as the player feels it: when the first hit or coin comes after
// the start button, the longest stretch in which nothing is hit, taken or reached, and when
// the first unit reaches the finish. The watch reads the real scene at the end of every
// frame, in game time, and changes nothing in it.
#include <cstdint>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {
class AbsEnemy;
class Money;
class PlayerManager;
}  // namespace tz::quarn::game

namespace tz::quarn::tools::level {

// What a template must keep with a squad strong enough to win it, in seconds of game time
// from the start button.
inline constexpr double kFirstEventAtMost = 3.0;
inline constexpr double kLongestGapAtMost = 5.0;
inline constexpr double kFinishAtMost = 30.0;

struct RunPacing {
    bool started = false;    // the start button was pressed
    double firstEvent = -1;  // the first hit or coin; -1: none before the finish
    double longestGap = 0;   // from the start to the finish, between hits, coins and the finish
    double finish = -1;      // the first arrival at the finish; -1: never reached
    bool reachedFinish() const { return finish >= 0; }
    // The three rules above; a run that never reaches the finish keeps none of them.
    bool keepsPace() const;
};

// Installed on an engine, it follows the run of each scene load.
class PacingWatch : public platform::EngineService {
public:
    // The watch of `engine`, installed on first use.
    static PacingWatch& of(platform::Engine& engine);
    explicit PacingWatch(platform::Engine& engine) : engine_(engine) {}

    // The run that started last on this engine, up to the frame that ended last; it stays
    // after the panel's button has loaded the next scene.
    RunPacing lastRun() const { return started_ ? current() : previous_; }

    void endOfFrame() override;

private:
    // What a hit or a coin changes.
    struct Tally {
        std::int64_t health = 0;  // what stands of every hazard that is still up
        int coins = 0;            // pickups taken
    };
    Tally look() const;
    void startRun(game::PlayerManager& players);
    RunPacing current() const;

    platform::Engine& engine_;
    int sceneLoads_ = -1;
    bool started_ = false;
    double startedAt_ = 0;
    Tally last_;
    // What the level placed when the run started: nothing is added during a run.
    std::vector<platform::Ref<game::AbsEnemy>> hazards_;
    std::vector<platform::Ref<game::Money>> coins_;
    std::vector<double> events_;  // seconds after the start, in order
    double finish_ = -1;
    RunPacing previous_;
};

}  // namespace tz::quarn::tools::level
