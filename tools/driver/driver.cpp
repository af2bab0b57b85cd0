#include "driver/driver.hpp"

#include <cmath>
#include <functional>

#include "driver/game_state.hpp"
#include "app/game_scene.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::tools {

namespace {
// Longest single advance a command may ask for: a day of game play.
constexpr double kMaxStepSeconds = 86400.0;
}  // namespace

Json refusal(const std::string& sentence) {
    Json j;
    j["ok"] = false;
    j["error"] = sentence;
    return j;
}

Driver::Driver(platform::HostConfig config)
    : ownedHost_(std::make_unique<platform::HeadlessHost>(std::move(config), game::registerGameScene)),
      host_(ownedHost_.get()) {
    host_->launch(game::kGameScenePath);
}

Driver::Driver(platform::SteppableHost& host) : host_(&host) {}

Driver::~Driver() = default;

bool Driver::runLine(std::string_view line, std::string& output) {
    ParsedLine parsed = parseLine(line);
    if (parsed.skip) return false;
    output = parsed.command ? execute(*parsed.command) : refusal(parsed.error).dump();
    return true;
}

std::string Driver::execute(const Command& c) {
    Json out;
    if (c.name == "step") out = step(c);
    else if (c.name == "state") out = state();
    else if (c.name == "prefs") out = prefs();
    else if (c.name == "set") out = set(c);
    else if (c.name == "reload") out = reload();
    else if (c.name == "events") return events();
    else if (c.name == "log") out = log();
    else if (c.name == "screenshot") out = screenshot(c);
    else if (c.name == "until") out = until(c);
    else if (c.name == "tap") out = tap(c);
    else if (c.name == "drag") out = drag(c);
    else if (c.name == "touch" || c.name == "move") out = fingerAt(c);
    else if (c.name == "release") out = releaseFinger();
    else if (c.name == "quit") {
        quit_ = true;
        out["ok"] = true;
    } else {
        out = refusal("Command '" + c.name + "' is not available in this build.");
    }
    return out.dump();
}

Json Driver::step(const Command& c) {
    auto seconds = parseSeconds(c.args[0]);
    if (!seconds || *seconds < 0 || *seconds > kMaxStepSeconds) {
        return refusal("SECONDS must be a number from 0 to 86400.");
    }
    host_->stepFrames(std::llround(*seconds / platform::SteppableHost::kFrameSeconds));
    return frameAnswer();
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
        return refusal("TIMEOUT must be a number from 0 to 86400.");
    }
    const auto frames = std::llround(*timeout / platform::SteppableHost::kFrameSeconds);
    bool met = holds();
    for (std::int64_t i = 0; i < frames && !met; ++i) {
        host_->stepFrames(1);
        met = holds();
    }
    Json j;
    j["ok"] = true;
    j["met"] = met;
    j["time"] = number(host_->seconds());
    return j;
}

platform::FingerInput& Driver::fingers() { return engine().get<platform::FingerInput>(); }

Json Driver::tap(const Command& c) {
    auto centre = controlCentre(engine(), c.args[0]);
    if (!centre) return refusal("There is no control named '" + c.args[0] + "'.");
    fingers().press(kDriverFinger, *centre);
    fingers().release(kDriverFinger, *centre);
    host_->stepFrames(1);
    return frameAnswer();
}

Json Driver::drag(const Command& c) {
    auto from = parseInt32(c.args[0]);
    if (!from) return refusal("FROM must be a slot id.");
    auto start = unitScreenPoint(engine(), *from);
    if (!start) return refusal("No unit stands on slot " + c.args[0] + ".");
    std::optional<platform::Vec2> end;
    if (c.args[1] == "off") {
        end = offBoardScreenPoint(engine());
    } else if (auto to = parseInt32(c.args[1])) {
        end = slotScreenPoint(engine(), *to);
    }
    if (!end) return refusal("TO must be a slot id or off.");
    // Press, then ten frames of movement, then the release: the way a finger drags.
    constexpr int kMoveFrames = 10;
    fingers().press(kDriverFinger, *start);
    host_->stepFrames(1);
    for (int i = 1; i <= kMoveFrames; ++i) {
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
    Json values = Json::object();
    for (const auto& [key, value] : engine().get<platform::PrefStore>().all()) values[key] = value;
    Json j;
    j["ok"] = true;
    j["prefs"] = values;
    return j;
}

Json Driver::set(const Command& c) {
    auto value = parseInt32(c.args[1]);
    if (!value) return refusal("VALUE must be a 32-bit integer.");
    auto& store = engine().get<platform::PrefStore>();
    store.setInt(c.args[0], *value);
    store.flush();
    Json j;
    j["ok"] = true;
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
    const auto& lines = engine().get<platform::SdkEventLog>().jsonLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += ',';
        out += lines[i];
    }
    return out + "]}";
}

Json Driver::log() {
    Json lines = Json::array();
    for (const auto& e : engine().log().entries()) {
        Json line;
        line["level"] = std::string(platform::logLevelName(e.level));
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
    if (!platform::renderScreenshot(engine(), c.args[0], error)) return refusal("No screenshot: " + error + ".");
    Json j;
    j["ok"] = true;
    j["file"] = c.args[0];
    return j;
}

}  // namespace tz::quarn::tools
