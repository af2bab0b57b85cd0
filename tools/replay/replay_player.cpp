/*
 * Feeds a reader's lines to the driver in slices that the caller chooses. play() first uses up
 * what is left of a `step`, then fetches the next line and hands it to playLine, which either sets
 * up a new `step` or runs the command at once. The unfinished part of a `step` lives in the
 * player, so a later call goes on where the last one stopped.
 */
#include "replay/replay_player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "driver/answer.hpp"
#include "driver/driver.hpp"
#include "platform/app/stop_signal.hpp"

namespace tz::quarn::tools {

namespace {


// `frames` frames as the seconds of a `step` command that the driver rounds back to them.
Command stepOf(std::int64_t frames) {
    // Seventeen significant digits carry a double through text unchanged, so the text adds no
    // error of its own.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(frames) * kReplayFrameSeconds);
    return Command{"step", {text}};
}

}  // namespace

ReplayPlayer::ReplayPlayer(Driver& driver, ReplayReader& reader) : driver_(driver), reader_(reader) {}

std::int64_t ReplayPlayer::frame() const { return driver_.engine().time().frameCount; }

const ExpectVerdict* ReplayPlayer::firstMismatch() const {
    auto it = std::find_if(verdicts_.begin(), verdicts_.end(), [](const ExpectVerdict& v) { return !v.match; });
    return it == verdicts_.end() ? nullptr : &*it;
}

ReplayPlayer::Played ReplayPlayer::play(std::int64_t frames) {
    const std::int64_t now = frame();
    // At least one frame is asked for, so a caller passing 0 still makes progress.
    frames = std::max<std::int64_t>(frames, 1);
    // Callers may pass INT64_MAX for no limit; added to a frame count above 0 it would overflow,
    // so the sum is capped.
    const std::int64_t until = frames > INT64_MAX - now ? INT64_MAX : now + frames;
    while (!ended_) {
        if (stepFramesLeft_ > 0) {
            // A `step` of 30 frames played with play(12) runs 12 now and leaves 18 for later
            // calls.
            const std::int64_t piece = std::min(stepFramesLeft_, until - frame());
            driver_.outcome(stepOf(piece));
            stepFramesLeft_ -= piece;
            if (platform::stopRequested()) ended_ = true;
            if (frame() >= until) return Played::Frames;
            continue;
        }
        if (frame() >= until) return Played::Frames;
        std::optional<ReplayLine> line = reader_.next();
        if (!line) {
            if (reader_.failed()) error_ = reader_.error();
            ended_ = true;
            break;
        }
        const std::size_t checked = verdicts_.size();
        if (!playLine(*line)) ended_ = true;
        // Tested before the loop looks at `ended_`, so a verdict reached together with a quit is
        // still announced; the next call returns End.
        if (verdicts_.size() > checked) return Played::Expect;
    }
    return Played::End;
}

bool ReplayPlayer::playLine(const ReplayLine& line) {
    if (line.screen) {
        applyReplayScreen(*line.screen, driver_.engine().screen());
        return true;
    }
    const Command& c = *line.command;
    if (c.name == "step") {
        // Checked by the reader: a number of seconds the driver takes.
        stepFramesLeft_ = std::llround(parseSeconds(c.args[0]).value_or(0.0) / kReplayFrameSeconds);
        return true;
    }
    const Driver::Outcome answer = driver_.outcome(c);
    if (!answer.ok) {
        std::string reason = answer.error.empty() ? std::string("no reason given") : answer.error;
        // Callers put their own full stop after the error.
        if (!reason.empty() && reason.back() == '.') reason.pop_back();
        error_ = "line " + std::to_string(line.number) + ": the game refused '" + clipped(c.name) + "': " + reason;
        return false;
    }
    if (c.name == "expect") {
        ExpectVerdict v;
        v.line = line.number;
        v.frame = frame();
        v.match = answer.match;
        v.expected = clipped(c.args[0]);
        if (!v.match) v.digest = answer.digest;
        verdicts_.push_back(std::move(v));
    }
    return !driver_.quitRequested() && !platform::stopRequested();
}

}  // namespace tz::quarn::tools
