/*
 * Shows a replay at an adjustable pace, with pause, single steps and a fresh start. The
 * constructor checks the whole text and then open() builds a Session holding reader, driver and
 * player; without a valid replay there is no session, and most methods then do nothing. advance()
 * turns display time into whole game steps, which play() passes on to the session's player.
 */
#include "replay/replay_watch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driver/driver.hpp"
#include "platform/ui/watch_overlay.hpp"

namespace tz::quarn::tools {

namespace {

std::string watchSpeedText(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%gx", speed);
    return text;
}

}  // namespace

// One play of the replay from its first line: its data folder, its reader and its game.
struct ReplayWatch::Session {
    // Where the replay's finger is, as the steps hand its events to the game.
    class FingerTrack : public platform::StepObserver {
    public:
        // The last event of a step decides: down, move and up within one step leave no finger to
        // show.
        void beforeStep(const std::vector<platform::FingerEvent>& events) override {
            for (const platform::FingerEvent& e : events) {
                if (e.phase == platform::FingerPhase::Up) down.reset();
                else down = e.screen;
            }
        }
        std::optional<platform::Vec2> down;
    };

    // Members are destroyed in reverse order, so the player goes before the driver and reader it
    // refers to, and the folder's holder goes last.
    ReplayWatch::DataFolder folder;  // none: the save stays in memory
    ReplayReader reader;
    FingerTrack finger;
    std::unique_ptr<Driver> driver;
    std::unique_ptr<ReplayPlayer> player;

    // The reader keeps a view, not a copy, so `text` must outlive the session; it is the watch's
    // own `text_`.
    explicit Session(const std::string& text) : reader(std::string_view(text)) {}
    ~Session() {
        if (driver) driver->host().setObserver(nullptr);
    }
};

ReplayWatch::ReplayWatch(std::string text, double speed)
    : ReplayWatch(std::move(text), speed, {}, platform::installMemoryServices) {}

ReplayWatch::ReplayWatch(std::string text, double speed, DataFolderMaker folders)
    : ReplayWatch(std::move(text), speed, std::move(folders), platform::installHeadlessServices) {}

ReplayWatch::ReplayWatch(std::string text, double speed, DataFolderMaker folders,
                         platform::ServiceInstaller installServices)
    : text_(std::move(text)),
      folders_(std::move(folders)),
      installServices_(installServices),
      speed_(std::clamp(speed, kSlowest, kFastest)) {
    // On failure `error_` holds the reason and no session is made.
    if (!outlineReplay(std::string_view(text_), error_)) return;
    error_.clear();
    open();
}

ReplayWatch::~ReplayWatch() = default;

void ReplayWatch::open() {
    // A start again that cannot be made keeps the game being shown.
    auto s = std::make_unique<Session>(text_);
    if (folders_) s->folder = folders_();
    // A missing holder and an empty path both count as failure. The error is set only when nothing
    // is being shown yet.
    if (folders_ && (!s->folder || s->folder->empty())) {
        if (!session_) error_ = "no temporary data folder could be made";
        return;
    }
    if (!s->reader.readHeader()) {
        if (!session_) error_ = s->reader.error();
        return;
    }
    const ReplayHeader& header = s->reader.header();
    platform::HostConfig host;
    if (s->folder) host.dataDir = *s->folder;
    host.seed = header.seed;
    host.screenWidth = header.screen.width;
    host.screenHeight = header.screen.height;
    host.screenPixelRatio = header.screen.pixelRatio;
    s->driver = std::make_unique<Driver>(host, std::string(), installServices_);
    applyReplayScreen(header.screen, s->driver->engine().screen());
    s->driver->host().setObserver(&s->finger);
    s->player = std::make_unique<ReplayPlayer>(*s->driver, s->reader);
    // Only a complete session replaces the old one, which is destroyed here. Speed and pause are
    // left as they were.
    session_ = std::move(s);
    // A fraction of a step owed to the old game must not carry over into the new one.
    owed_ = 0.0;
}

// Both accessors need a session and do not test for one; what they return lasts only until a
// restart replaces it.
platform::Engine& ReplayWatch::engine() { return session_->driver->engine(); }
const ReplayPlayer& ReplayWatch::player() const { return *session_->player; }

void ReplayWatch::play(std::int64_t steps) {
    if (!session_) return;
    const std::int64_t until = step() + steps;
    // An expect stops the player between frames: it goes on to the steps still due.
    while (!ended() && step() < until) session_->player->play(until - step());
}

int ReplayWatch::advance(double seconds) {
    if (!session_ || paused_ || ended()) return 0;
    // Time is gathered in steps, fractions included. At half speed a display frame as long as a
    // game frame adds 0.5, so every second call plays one step. Negative time counts as none.
    owed_ += std::max(seconds, 0.0) / kReplayFrameSeconds * speed_;
    // A display that stalled (a dragged window) does not make the game race to catch up.
    owed_ = std::min(owed_, kFastest * 8.0);
    const auto steps = static_cast<std::int64_t>(std::floor(owed_));
    owed_ -= static_cast<double>(steps);
    const std::int64_t before = step();
    play(steps);
    // Counts what really ran: fewer steps when the replay ends, more when a line other than `step`
    // runs past the target.
    return static_cast<int>(step() - before);
}

void ReplayWatch::stepOnce() {
    if (paused_) play(1);
}

// Doubling and halving undo each other, except where a limit cut the change short.
void ReplayWatch::faster() { speed_ = std::min(speed_ * 2.0, kFastest); }
void ReplayWatch::slower() { speed_ = std::max(speed_ / 2.0, kSlowest); }

void ReplayWatch::restart() {
    if (session_) open();
}

// Without a session the step is 0 and the replay counts as ended, so callers need no check of
// their own.
std::int64_t ReplayWatch::step() const { return session_ ? session_->player->frame() : 0; }
bool ReplayWatch::ended() const { return !session_ || session_->player->ended(); }

std::optional<platform::Vec2> ReplayWatch::finger() const {
    if (!session_) return std::nullopt;
    return session_->finger.down;
}

void ReplayWatch::showOverlay() {
    if (!session_ || !engine().scene()) return;
    const platform::Screen& screen = engine().screen();
    platform::showWatchOverlay(*engine().scene(), status(), finger(),
                               {static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

// The first mismatch outranks everything else and stays on show while the replay goes on; a
// refused line comes next. A finished replay of three matching expects might read `step 120  2x
// match, 3 expects`.
std::string ReplayWatch::status() const {
    std::string out = "step " + std::to_string(step()) + "  " + watchSpeedText(speed_) + (paused_ ? "  paused" : "");
    if (!session_) return out;
    const ReplayPlayer& p = *session_->player;
    if (const ExpectVerdict* bad = p.firstMismatch()) {
        return out + "  mismatch at line " + std::to_string(bad->line) + " (step " + std::to_string(bad->frame) + ")";
    }
    if (!p.error().empty()) return out + "  " + p.error();
    const auto& v = p.verdicts();
    if (p.ended()) return out + (v.empty() ? "  ended" : "  match, " + std::to_string(v.size()) + " expects");
    return out + "  " + std::to_string(v.size()) + " expects matched so far";
}

}  // namespace tz::quarn::tools
