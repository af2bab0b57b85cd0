#include "driver/replay_recorder.hpp"

#include <cstdio>

#include "driver/content_version.hpp"
#include "driver/game_digest.hpp"
#include "driver/game_state.hpp"
#include "platform/net/local_files.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::tools {

namespace {

// The longest `step` the driver takes, in frames (a day).
constexpr std::int64_t kMostFramesPerLine = 86400LL * 60;

// Enough digits that the driver reads back the very same float.
std::string coordinate(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// Seconds that the driver turns back into exactly `frames` frames.
std::string stepSeconds(std::int64_t frames) {
    if (frames % 60 == 0) return std::to_string(frames / 60);
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(frames) / 60.0);
    return text;
}

bool endPanelOpen(platform::Engine& engine) { return isPanelOpen(engine, "success") || isPanelOpen(engine, "fail"); }

}  // namespace

// Takes the store as it is when a scene loads, between the old scene and the new one: the
// save a level starts from.
class ReplayRecorder::SaveSnapshot : public platform::EngineService {
public:
    explicit SaveSnapshot(platform::Engine& engine) : engine_(engine) {}
    void settle() override {
        if (!active) return;
        taken.clear();
        if (auto* store = engine_.find<platform::PrefStore>()) {
            for (const auto& [key, value] : store->all()) taken.emplace_back(key, value);
        }
    }
    bool active = true;
    std::vector<std::pair<std::string, std::int32_t>> taken;

private:
    platform::Engine& engine_;
};

ReplayRecorder::ReplayRecorder(platform::AppRunner& app, const std::string& path)
    : app_(app), engine_(app.engine()) {
    toFile_ = true;
    path_ = path;
    attach();
    content_ = contentVersion();
}

ReplayRecorder::ReplayRecorder(platform::AppRunner& app, std::size_t keepLevels, bool contentFixed)
    : app_(app), engine_(app.engine()), keepLevels_(keepLevels) {
    attach();
    if (!contentFixed) content_ = contentVersion();
}

ReplayRecorder::~ReplayRecorder() {
    app_.setObserver(nullptr);
    if (snapshot_) snapshot_->active = false;
    // A session that never finished (the folder was in use, the window never opened) leaves
    // no file: the target stays as it was.
    discard();
}

void ReplayRecorder::discard() {
    if (file_) file_->discard();
    file_.reset();
    closed_ = true;
}

void ReplayRecorder::attach() {
    auto snapshot = std::make_unique<SaveSnapshot>(engine_);
    snapshot_ = snapshot.get();
    engine_.install(std::move(snapshot));
    app_.setObserver(this);
    sceneLoads_ = engine_.sceneLoads();
}

void ReplayRecorder::noteSet(const std::string& key, std::int32_t value) {
    flushSteps();
    line("set " + key + " " + std::to_string(value));
}

void ReplayRecorder::noteTap(const std::string& name) { pendingTap_ = name; }

void ReplayRecorder::beforeLaunch() {
    if (levels_.empty() && !headerWritten_) return;
    flushSteps();
    line("reload");
}

void ReplayRecorder::afterLaunch() {
    sceneLoads_ = engine_.sceneLoads();
    startLevel(false);
}

void ReplayRecorder::startLevel(bool loadedInStep) {
    // What the level before still had to say goes first.
    if (toFile_ && !levels_.empty()) writeOut();
    Level level;
    level.save = snapshot_->taken;
    level.screen = screen_ = replayScreenOf(engine_.screen());
    level.loadedInStep = loadedInStep;
    endOpen_ = endPanelOpen(engine_);
    levels_.push_back(std::move(level));
    // A file keeps everything: only the level being written stays in memory. The kept levels
    // are few, so dropping the oldest from the front of a vector costs nothing to speak of.
    const std::size_t keep = toFile_ ? 1 : keepLevels_;
    if (keep > 0 && levels_.size() > keep) {
        levels_.erase(levels_.begin(), levels_.end() - static_cast<std::ptrdiff_t>(keep));
    }
    line(expectLine());
    checkpoint();
}

void ReplayRecorder::beforeStep(const std::vector<platform::FingerEvent>& events) {
    if (levels_.empty()) return;
    const ReplayScreen screen = replayScreenOf(engine_.screen());
    if (screen != screen_) {
        flushSteps();
        screen_ = screen;
        line("# screen " + formatReplayScreen(screen_));
    }
    if (pendingTap_) {
        flushSteps();
        line("tap " + *pendingTap_);
        pendingTap_.reset();
        return;
    }
    if (events.empty()) {
        ++pendingSteps_;
        return;
    }
    flushSteps();
    // One event a step is what hosts hand over; anything more came from elsewhere and is
    // written one a line, which the replay then spreads over as many steps.
    if (events.size() > 1) line("# " + std::to_string(events.size()) + " finger events in one step");
    for (const platform::FingerEvent& e : events) {
        switch (e.phase) {
            case platform::FingerPhase::Down:
                replayFinger_ = e.screen;
                line("touch " + coordinate(e.screen.x) + " " + coordinate(e.screen.y));
                break;
            case platform::FingerPhase::Move:
                replayFinger_ = e.screen;
                line("move " + coordinate(e.screen.x) + " " + coordinate(e.screen.y));
                break;
            case platform::FingerPhase::Up:
                line("release");
                break;
        }
    }
}

void ReplayRecorder::afterStep() {
    if (levels_.empty()) return;
    if (engine_.sceneLoads() != sceneLoads_) {
        // The game loaded its scene at the end of this step: a new level starts.
        sceneLoads_ = engine_.sceneLoads();
        flushSteps();
        startLevel(true);
        return;
    }
    const bool open = endPanelOpen(engine_);
    if (open && !endOpen_) {
        flushSteps();
        line(expectLine());
        checkpoint();
    }
    endOpen_ = open;
}

void ReplayRecorder::finished() {
    if (finished_ || levels_.empty()) return;
    finished_ = true;
    flushSteps();
    line(expectLine());
    checkpoint();
    if (file_ && !file_->commit() && error_.empty()) {
        error_ = "the replay file " + path_ + " could not be written (" + file_->error() +
                 "); any file there before is as it was";
    }
    file_.reset();
    closed_ = true;
}

std::string ReplayRecorder::text() {
    if (levels_.empty()) return {};
    if (content_.empty()) content_ = contentVersion();
    std::string out = header(levels_.front());
    for (const Level& level : levels_) {
        if (&level == &levels_.front() && level.loadedInStep) {
            // The replay loads this level with a `reload`, which also runs its first frame:
            // the opening expect, taken before that frame, would never match.
            const std::size_t end = level.body.find('\n');
            out += "# loaded by the game within a step; its opening expect is left out\n";
            if (end != std::string::npos) out += level.body.substr(end + 1);
            continue;
        }
        out += level.body;
    }
    for (std::int64_t left = pendingSteps_; left > 0; left -= kMostFramesPerLine) {
        out += "step " + stepSeconds(std::min(left, kMostFramesPerLine)) + "\n";
    }
    // A finished session has said its last word already.
    if (finished_ && pendingSteps_ == 0) return out;
    return out + expectLine() + "\n";
}

void ReplayRecorder::line(const std::string& text) {
    if (levels_.empty()) return;
    levels_.back().body += text;
    levels_.back().body += '\n';
}

void ReplayRecorder::flushSteps() {
    while (pendingSteps_ > 0) {
        const std::int64_t frames = std::min(pendingSteps_, kMostFramesPerLine);
        pendingSteps_ -= frames;
        line("step " + stepSeconds(frames));
    }
}

void ReplayRecorder::checkpoint() {
    if (toFile_) writeOut();
}

void ReplayRecorder::writeOut() {
    if (!toFile_ || closed_ || levels_.empty() || !error_.empty()) return;
    // The file is made when the first level has started, so that a session that never
    // started touches nothing.
    if (!file_) {
        file_ = std::make_unique<platform::OutputFile>(path_);
        if (!file_->ok()) {
            error_ = "the replay file " + path_ + " cannot be written (" + file_->error() + ")";
            discard();
            return;
        }
    }
    Level& level = levels_.back();
    std::string bytes;
    if (!headerWritten_) {
        bytes = header(level);
        headerWritten_ = true;
    }
    bytes += level.body;
    level.body.clear();
    if (!file_->append(bytes)) {
        error_ = "the replay file " + path_ + " could not be written to the end (" + file_->error() +
                 "); any file there before is as it was";
        discard();
    }
}

std::string ReplayRecorder::header(const Level& first) const {
    std::string out = std::string(kReplayMagic) + " " + std::to_string(kReplayFormat) + "\n";
    out += "# version " + engine_.version() + "\n";
    out += "# seed " + std::to_string(engine_.seed()) + "\n";
    out += "# screen " + formatReplayScreen(first.screen) + "\n";
    out += "# content " + content_ + "\n";
    for (const auto& [key, value] : first.save) {
        // The driver's `set` takes a key of one word; a key the protocol cannot carry is said.
        if (key.empty() || key.find_first_of(" \t\r\n\f\v") != std::string::npos || key.front() == '#') {
            out += "# a saved key with spaces was left out\n";
            continue;
        }
        out += "set " + key + " " + std::to_string(value) + "\n";
    }
    return out + "reload\n";
}

std::string ReplayRecorder::expectLine() { return "expect " + gameDigest(engine_); }

}  // namespace tz::quarn::tools
