/*
 * Carries out protocol commands on a host, owned or borrowed, and turns each result into one line.
 * A line goes from runLine through the parser to execute, which sends all but `events` to
 * answer(), where the name picks a handler; outcome() takes the same path but returns the fields
 * instead of text. Handlers act on the engine and advance it through the host's frames, with
 * `step` and `until` sharing a loop that can stop early. Taps and save edits are also told to the
 * recorder, if there is one.
 */
#include "driver/driver.hpp"

#include <chrono>
#include <cmath>
#include <exception>
#include <functional>

#include "driver/game_digest.hpp"
#include "driver/game_state.hpp"
#include "app/game_app.hpp"
#include "app/game_scene.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "platform/app/stop_signal.hpp"
#include "driver/replay_recorder.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/store/prefs_json.hpp"

namespace tz::quarn::tools {

namespace {
// Longest single advance a command may ask for: a day of game play.
constexpr double kMaxStepSeconds = 86400.0;

// Only differences between two readings are used, so the clock's starting point does not matter; a
// steady clock keeps a change of the system time from making a frame look slow.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr const char* kStoppedBySignal = "a stop signal arrived (SIGINT, SIGTERM, SIGHUP or SIGPIPE)";

// The cast prints the limit as "1" rather than "1.000000"; a limit with a fraction would lose it
// in this sentence.
std::string slowFramesReason() {
    return std::to_string(Driver::kSlowFramesInARow) + " frames in a row took more than " +
           std::to_string(static_cast<int>(Driver::kSlowFrameSeconds)) + " s of wall time each";
}

}  // namespace

Driver::Driver(platform::HostConfig config, const std::string& recordPath, platform::ServiceInstaller installServices)
    : ownedHost_(std::make_unique<platform::HeadlessHost>(game::gameApp(), std::move(config), installServices)),
      host_(ownedHost_.get()),
      wallClock_(steadySeconds) {
    // The recorder is attached before the launch, so it is already watching when the first scene
    // loads.
    if (!recordPath.empty()) {
        ownedRecorder_ = std::make_unique<ReplayRecorder>(*host_, recordPath);
        recorder_ = ownedRecorder_.get();
    }
    host_->launch(game::kGameScenePath);
}

Driver::Driver(platform::HostConfig config, std::size_t keptLevels)
    : ownedHost_(std::make_unique<platform::HeadlessHost>(game::gameApp(), std::move(config))),
      host_(ownedHost_.get()),
      ownedRecorder_(std::make_unique<ReplayRecorder>(*host_, keptLevels)),
      recorder_(ownedRecorder_.get()),
      wallClock_(steadySeconds) {
    host_->launch(game::kGameScenePath);
}

// The host is already launched and stays its owner's: no recorder is made here, and the destructor
// leaves the host running.
Driver::Driver(platform::AppRunner& host) : host_(&host), wallClock_(steadySeconds) {}

Driver::~Driver() {
    // The recorder goes before the host it watches.
    if (ownedRecorder_) finish();
    ownedRecorder_.reset();
}

// Asks only a recorder this driver made; the errors of one given through setRecorder are for its
// owner to read.
std::string Driver::recordingError() const { return ownedRecorder_ ? ownedRecorder_->error() : std::string(); }

void Driver::discardRecording() {
    if (ownedRecorder_) ownedRecorder_->discard();
}

// This cleans up a borrowed host as well, so a `quit` ends the session of whoever owns it.
void Driver::finish() { host_->cleanup(); }

const platform::DataFolderStatus& Driver::dataFolder() const {
    static const platform::DataFolderStatus kNone;
    return ownedHost_ ? ownedHost_->dataFolder() : kNone;
}

bool Driver::runLine(std::string_view line, std::string& output) {
    try {
        ParsedLine parsed = parseLine(line);
        // A skipped line returns before `output` is written, so the caller's earlier text is still
        // in it and must not be printed again.
        if (parsed.skip) return false;
        output = parsed.command ? execute(*parsed.command) : answerLine(refusal(parsed.error));
    } catch (const std::exception& e) {
        output = answerLine(refusal("The command failed: " + clipped(e.what()) + "."));
    } catch (...) {
        output = answerLine(refusal("The command failed."));
    }
    return true;
}

std::string Driver::execute(const Command& c) {
    // `events` has to be caught before answer(), which has no branch for it and would refuse it.
    if (c.name == "events") return events();
    return answerLine(answer(c));
}

Driver::Outcome Driver::outcome(const Command& c) {
    // Listing the SDK's calls changes nothing and is always carried out.
    if (c.name == "events") return {true, {}, false, {}};
    const Json a = answer(c);
    // Absent fields fall back to these defaults: a refusal carries no match, and a matching
    // `expect` leaves the digest empty, since it is written only when the two differ.
    return {a.value("ok", false), a.value("error", std::string()), a.value("match", false),
            a.value("digest", std::string())};
}

// The handlers index c.args without checking its size, so a Command built by hand needs the
// argument counts that parseLine enforces.
Json Driver::answer(const Command& c) {
    Json out;
    if (c.name == "step") out = step(c);
    else if (c.name == "state") out = state();
    else if (c.name == "prefs") out = prefs();
    else if (c.name == "set") out = set(c);
    else if (c.name == "reload") out = reload();
    else if (c.name == "log") out = log();
    else if (c.name == "screenshot") out = screenshot(c);
    else if (c.name == "until") out = until(c);
    else if (c.name == "tap") out = tap(c);
    else if (c.name == "drag") out = drag(c);
    else if (c.name == "touch" || c.name == "move") out = fingerAt(c);
    else if (c.name == "release") out = releaseFinger();
    else if (c.name == "digest") out = digest();
    else if (c.name == "expect") out = expect(c);
    else if (c.name == "quit") {
        // The answer promises a save on the disk (and the recording's end): whoever reads
        // the folder next finds them.
        finish();
        // Set only once finish() has returned: if that throws, runLine answers with a refusal and
        // no quit is requested.
        quit_ = true;
        out["ok"] = true;
    } else {
        // A command added to the parser's table but not to this chain ends up here.
        out = refusal("Command '" + clipped(c.name) + "' is not available in this build.");
    }
    return out;
}

std::optional<std::string> Driver::stepWatched(std::int64_t frames, const std::function<bool()>& until) {
    int slowInARow = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        // Tested before each frame, so a condition that already holds costs no frame. It is not
        // tested after the last one; until() asks once more itself.
        if (until && until()) return std::nullopt;
        if (platform::stopRequested()) return std::string(kStoppedBySignal);
        const double start = wallClock_();
        host_->stepFrames(1);
        // One quick frame starts the count again: nine slow frames, a quick one and nine more slow
        // ones do not stop the run. A frame of exactly the limit is not slow.
        slowInARow = wallClock_() - start > kSlowFrameSeconds ? slowInARow + 1 : 0;
        // When the tenth slow frame is also the last one asked for, nothing was cut short, so no
        // reason is given.
        if (slowInARow >= kSlowFramesInARow && i + 1 < frames) return slowFramesReason();
    }
    return std::nullopt;
}

Json Driver::step(const Command& c) {
    auto seconds = parseSeconds(c.args[0]);
    if (!seconds || *seconds < 0 || *seconds > kMaxStepSeconds) {
        return refusal("SECONDS must be a decimal number from 0 to 86400.");
    }
    // Rounds to the nearest whole frame: 0.02 s is 1.2 frames and runs one, while 0.008 s is 0.48
    // and is refused below.
    const auto frames = std::llround(*seconds / platform::SteppableHost::kFrameSeconds);
    if (frames == 0) return refusal("SECONDS is shorter than one frame (1/60 s), so no frame would run.");
    std::optional<std::string> stopped = stepWatched(frames);
    Json j = frameAnswer();
    // A run cut short is still an ok answer: the frame and time show how far it got, and this
    // field says why it stopped.
    if (stopped) j["stopped"] = *stopped;
    return j;
}

Json Driver::frameAnswer() {
    Json j;
    j["ok"] = true;
    j["frame"] = engine().time().frameCount;
    j["time"] = number(host_->seconds());
    return j;
}

Json Driver::until(const Command& c) {
    const std::string& condition = c.args[0];
    std::function<bool()> holds;
    if (condition == "success") holds = [this] { return isPanelOpen(engine(), "success"); };
    else if (condition == "fail") holds = [this] { return isPanelOpen(engine(), "fail"); };
    else if (condition == "end")
        holds = [this] { return isPanelOpen(engine(), "success") || isPanelOpen(engine(), "fail"); };
    else if (condition == "idle") holds = [this] { return isSquadIdle(engine()); };
    else return refusal("CONDITION must be success, fail, end or idle.");
    auto timeout = parseSeconds(c.args[1]);
    if (!timeout || *timeout < 0 || *timeout > kMaxStepSeconds) {
        return refusal("TIMEOUT must be a decimal number from 0 to 86400.");
    }
    // Unlike in `step`, zero frames are allowed: the answer then tells whether the condition holds
    // right now.
    const auto frames = std::llround(*timeout / platform::SteppableHost::kFrameSeconds);
    std::optional<std::string> stopped = stepWatched(frames, holds);
    Json j;
    j["ok"] = true;
    // Asked afresh, so a condition that came true in the last frame counts as met. Running out of
    // time is not a refusal; it answers ok with met false.
    j["met"] = holds();
    j["time"] = number(host_->seconds());
    if (stopped) j["stopped"] = *stopped;
    return j;
}

platform::FingerInput& Driver::fingers() { return engine().get<platform::FingerInput>(); }

Json Driver::tap(const Command& c) {
    auto centre = controlCentre(engine(), c.args[0]);
    if (!centre) return refusal("There is no control named '" + clipped(c.args[0]) + "'.");
    fingers().press(kDriverFinger, *centre);
    // Press and release are both given at the same point before any frame runs, so the whole tap
    // takes the single frame stepped below.
    fingers().release(kDriverFinger, *centre);
    // Noted by the control's name rather than its position, and before the tap's frame runs; a tap
    // on an unknown control was refused above and is not noted.
    if (recorder_) recorder_->noteTap(c.args[0]);
    host_->stepFrames(1);
    return frameAnswer();
}

Json Driver::drag(const Command& c) {
    auto from = parseInt32(c.args[0]);
    if (!from) return refusal("FROM must be a slot id.");
    auto start = unitScreenPoint(engine(), *from);
    if (!start) return refusal("No unit stands on slot " + clipped(c.args[0]) + ".");
    std::optional<platform::Vec2> end;
    if (c.args[1] == "off") {
        end = offBoardScreenPoint(engine());
    } else if (auto to = parseInt32(c.args[1])) {
        end = slotScreenPoint(engine(), *to);
    }
    // Both ends are settled before the first press, so a refused drag runs no frame and leaves no
    // finger down. A word that is not a number and a slot without a screen point both end here.
    if (!end) return refusal("TO must be a slot id or off.");
    // Press, then ten frames of movement, then the release: the way a finger drags.
    constexpr int kMoveFrames = 10;
    fingers().press(kDriverFinger, *start);
    host_->stepFrames(1);
    for (int i = 1; i <= kMoveFrames; ++i) {
        // t runs from 0.1 to 1.0, so the last move is already at the end point and the release
        // happens there. With the press and the release, a drag takes 12 frames.
        float t = static_cast<float>(i) / kMoveFrames;
        fingers().move(kDriverFinger, *start + (*end - *start) * t);
        host_->stepFrames(1);
    }
    fingers().release(kDriverFinger, *end);
    host_->stepFrames(1);
    return frameAnswer();
}

Json Driver::fingerAt(const Command& c) {
    auto x = parseCoordinate(c.args[0]);
    auto y = parseCoordinate(c.args[1]);
    if (!x || !y) return refusal("X and Y must be numbers (screen pixels).");
    // Kept because `release` names no position and lifts the finger here. `tap` and `drag` do not
    // change it.
    lastFinger_ = platform::Vec2(*x, *y);
    if (c.name == "touch") fingers().press(kDriverFinger, lastFinger_);
    else fingers().move(kDriverFinger, lastFinger_);
    host_->stepFrames(1);
    return frameAnswer();
}

Json Driver::releaseFinger() {
    fingers().release(kDriverFinger, lastFinger_);
    host_->stepFrames(1);
    return frameAnswer();
}

Json Driver::state() {
    Json j;
    j["ok"] = true;
    j["frame"] = engine().time().frameCount;
    j["time"] = number(host_->seconds());
    writeGameState(engine(), j);
    return j;
}

Json Driver::prefs() {
    // The store lists its keys in order and once each: appending them keeps a big store
    // linear (the object's own insert looks every key up first).
    Json values = Json::object();
    auto& object = values.get_ref<Json::object_t&>();
    const auto all = engine().get<platform::PrefStore>().all();
    object.reserve(all.size());
    for (const auto& [key, value] : all) object.emplace_back(key, value);
    Json j;
    j["ok"] = true;
    j["prefs"] = values;
    return j;
}

Json Driver::set(const Command& c) {
    auto value = parseInt32(c.args[1]);
    if (!value) return refusal("VALUE must be a 32-bit integer.");
    const std::string& key = c.args[0];
    // The store keeps its keys as JSON text; it drops any other key with only a log line.
    if (!platform::isValidPrefKey(key)) return refusal("The store refuses KEY: it is not valid UTF-8.");
    auto& store = engine().get<platform::PrefStore>();
    store.setInt(key, *value);
    // The value is read back before anything else, so an edit that did not take is neither flushed
    // nor recorded.
    if (!store.has(key) || store.getInt(key) != *value) return refusal("The store did not keep the value of KEY.");
    store.flush();
    if (recorder_) recorder_->noteSet(key, *value);
    Json j;
    j["ok"] = true;
    return j;
}

Json Driver::digest() {
    Json j;
    j["ok"] = true;
    j["digest"] = gameDigest(engine());
    return j;
}

Json Driver::expect(const Command& c) {
    const std::string now = gameDigest(engine());
    Json j;
    // A mismatch is still ok, because the command itself was carried out; the verdict is in
    // "match".
    j["ok"] = true;
    j["match"] = now == c.args[0];
    if (now != c.args[0]) j["digest"] = now;
    return j;
}

Json Driver::reload() {
    host_->launch(game::kGameScenePath);
    Json j;
    j["ok"] = true;
    j["scene_loads"] = engine().sceneLoads();
    return j;
}

std::string Driver::events() {
    // The SDK log keeps each call as the exact JSON text it wrote; splicing the lines keeps
    // values such as 0.41 as they were written.
    std::string out = "{\"ok\":true,\"events\":[";
    const auto& sdk = engine().get<platform::SdkEventLog>();
    const auto lines = sdk.jsonLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += ',';
        // The line goes in unparsed, so the whole answer is valid JSON only as long as each logged
        // line is.
        out += lines[i];
    }
    out += ']';
    // Present only when calls were dropped, so a reader has to treat a missing field as zero.
    if (sdk.dropped() > 0) out += ",\"dropped\":" + std::to_string(sdk.dropped());
    return out + "}";
}

Json Driver::log() {
    Json lines = Json::array();
    for (const auto& e : engine().log().entries()) {
        Json line;
        line["level"] = std::string(platform::logLevelName(e.level));
        // Passed on whole, not clipped; bytes that are not UTF-8 are replaced when answerLine
        // writes the line.
        line["text"] = e.text;
        lines.push_back(std::move(line));
    }
    Json j;
    j["ok"] = true;
    j["log"] = std::move(lines);
    return j;
}

Json Driver::screenshot(const Command& c) {
    std::string error;
    if (!platform::renderScreenshot(engine(), c.args[0], error)) return refusal("No screenshot: " + clipped(error) + ".");
    Json j;
    j["ok"] = true;
    j["file"] = c.args[0];
    return j;
}

}  // namespace tz::quarn::tools
