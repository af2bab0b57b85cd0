#pragma once
// Plays a replay's lines on a driver as far as asked: to its end (`replay`), a few frames at
// a time (pictures every half second, a window at any speed), or one frame (stepping while
// paused). A `step` line is played in as many pieces as asked; any other line as a whole.
// Every `expect` is checked on the way and its verdict kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/replay_file.hpp"

namespace tz::quarn::tools {

class Driver;

struct ExpectVerdict {
    int line = 0;
    std::int64_t frame = 0;  // the frame at which it was checked
    bool match = false;
    std::string expected;    // as the replay says it (quoted at most 200 characters)
    std::string digest;      // the game's, when it did not match
};

class ReplayPlayer {
public:
    enum class Played { Frames, Expect, End };

    ReplayPlayer(Driver& driver, ReplayReader& reader);

    // Plays until `frames` more frames ran (a line other than `step` may run past them),
    // an `expect` was checked, or the replay ended (its end, a refused line, `quit`).
    Played play(std::int64_t frames);

    // Frames since the game started: the step the game stands at.
    std::int64_t frame() const;
    const std::vector<ExpectVerdict>& verdicts() const { return verdicts_; }
    // The first mismatching expect, or nothing.
    const ExpectVerdict* firstMismatch() const;
    // Why the replay stopped before its end: a line the reader or the game refused
    // ("line N: ..."). Empty otherwise.
    const std::string& error() const { return error_; }
    bool ended() const { return ended_; }

private:
    bool playLine(const ReplayLine& line);

    Driver& driver_;
    ReplayReader& reader_;
    std::int64_t stepFramesLeft_ = 0;  // of the `step` line being played
    std::vector<ExpectVerdict> verdicts_;
    std::string error_;
    bool ended_ = false;
};

}  // namespace tz::quarn::tools
