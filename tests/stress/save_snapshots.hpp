#pragma once
// Records the store's state after every frame of a game (the store hands it to its writer
// at the end of each frame) and how many SDK lines had been written by then. A killed copy
// of the same game leaves its file and its SDK lines behind; this history says which files
// it may have left: the SDK file is appended at once, so the lines it held at two instants
// bound the frames the file may come from: at most the newest the game had reached at the
// kill, at least the one it had reached when the loss bound began.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::testing {

using SaveState = std::map<std::string, std::int32_t>;

// Installed after the store, so that its end of frame sees the store already flushed.
class SaveHistory : public platform::EngineService {
public:
    // `onDisk` is the file as the launch found it: nothing is flushed before the first frame.
    SaveHistory(platform::Engine& engine, SaveState onDisk) : engine_(engine) {
        states_.push_back({std::move(onDisk), 0});
        eventsAtEnd_.push_back(lines());
    }

    void endOfFrame() override {
        SaveState now = engine_.get<platform::PrefStore>().all();
        const auto frame = static_cast<std::int64_t>(eventsAtEnd_.size());
        if (now != states_.back().values) states_.push_back({std::move(now), frame});
        eventsAtEnd_.push_back(lines());
    }

    std::int64_t frames() const { return static_cast<std::int64_t>(eventsAtEnd_.size()) - 1; }

    enum class Verdict { Undecided, Passed, Failed };

    // Whether `saved` is a file the game can have left when killed after its `lines`-th SDK
    // line and before the next one, having written `earliestLines` of them when the loss
    // bound began: the state after some frame that ended between the last frame before line
    // `earliestLines` and the last frame before line `lines` + 1.
    Verdict judge(const SaveState& saved, std::size_t earliestLines, std::size_t lines) const {
        const auto first = firstFrameWith(earliestLines);
        if (!first) return Verdict::Undecided;
        const std::int64_t lowest = *first > 0 ? *first - 1 : 0;
        const auto next = firstFrameWith(lines + 1);
        // The launch writes its first lines before any frame has ended, so the file the
        // launch found (frame 0) stays possible even when the next line came at once.
        const std::int64_t highest = next ? std::max<std::int64_t>(*next - 1, 0) : frames();
        for (std::size_t k = 0; k < states_.size(); ++k) {
            const std::int64_t from = states_[k].frame;
            const std::int64_t until = k + 1 < states_.size() ? states_[k + 1].frame - 1 : frames();
            if (from <= highest && until >= lowest && states_[k].values == saved) return Verdict::Passed;
        }
        return next ? Verdict::Failed : Verdict::Undecided;
    }

    // The states of the window, for a failure message.
    std::string describe(std::size_t earliestLines, std::size_t lines) const {
        std::string out = "recorded " + std::to_string(states_.size()) + " states over " + std::to_string(frames()) +
                          " frames";
        for (std::size_t n : {earliestLines, lines}) {
            const auto frame = firstFrameWith(n);
            out += "; SDK line " + std::to_string(n) + " came " + (frame ? "in frame " + std::to_string(*frame) : "never");
        }
        return out;
    }

private:
    struct State {
        SaveState values;
        std::int64_t frame;  // the frame whose flush made it (0: the launch's file)
    };

    // Read every frame: the count, not the lines themselves.
    std::size_t lines() const { return engine_.get<platform::SdkEventLog>().lineCount(); }

    std::optional<std::int64_t> firstFrameWith(std::size_t lines) const {
        // The counts only grow, frame after frame.
        auto it = std::lower_bound(eventsAtEnd_.begin(), eventsAtEnd_.end(), lines);
        if (it == eventsAtEnd_.end()) return std::nullopt;
        return static_cast<std::int64_t>(it - eventsAtEnd_.begin());
    }

    platform::Engine& engine_;
    std::vector<State> states_;
    std::vector<std::size_t> eventsAtEnd_;  // by frame; 0 is the launch
};

}  // namespace tz::quarn::testing
