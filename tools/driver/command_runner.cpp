/*
 * Executes protocol commands on an engine that belongs to someone else. A line goes from runLine
 * through the parser to execute, which picks a handler by name and turns its JSON into text.
 * Handlers reach stores and logs through the engine, and call a hook where only the host can do
 * the work. A missing stepFrames, relaunch or screenshot hook leads to a refusal, while a missing
 * clock falls back to the engine's own time.
 */
#include "driver/command_runner.hpp"

#include <cmath>
#include <utility>

#include "driver/game_state.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::tools {

namespace {

// Longest single advance a command may ask for: a day of game play.
constexpr double kMaxStepSeconds = 86400.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

// The engine is kept by reference, so it has to outlive the runner; the hooks are moved in and
// belong to it.
CommandRunner::CommandRunner(platform::Engine& engine, CommandHooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

bool CommandRunner::runLine(std::string_view line, std::string& output) {
    ParsedLine parsed = parseLine(line);
    if (parsed.skip) return false;
    // A parsed line holds either a command or an error, so the error is read only when there is no
    // command.
    output = parsed.command ? execute(*parsed.command) : refusal(parsed.error).dump();
    return true;
}

std::string CommandRunner::execute(const Command& c) {
    Json out;
    if (c.name == "step") out = step(c);
    else if (c.name == "state") out = state();
    else if (c.name == "prefs") out = prefs();
    else if (c.name == "set") out = set(c);
    else if (c.name == "reload") out = reload();
    else if (c.name == "events") return events();
    else if (c.name == "log") out = log();
    else if (c.name == "screenshot") out = screenshot(c);
    else if (c.name == "quit") {
        // This only raises the flag. The owner has to ask quitRequested() after a line and end the
        // session itself.
        quit_ = true;
        out["ok"] = true;
    } else {
        // Commands the parser accepts but this runner has no handler for, such as "tap", "until"
        // and "digest", end here.
        out = refusal("Command '" + c.name + "' is not available in this build.");
    }
    return out.dump();
}

CommandRunner::Json CommandRunner::step(const Command& c) {
    auto seconds = parseSeconds(c.args[0]);
    if (!seconds || *seconds < 0 || *seconds > kMaxStepSeconds) {
        return refusal("SECONDS must be a number from 0 to 86400.");
    }
    if (!hooks_.stepFrames) return refusal("This host steps by itself and cannot step on demand.");
    // Rounding to the nearest frame absorbs the inexact 1/60: 0.1 s gives 6 frames. A time under
    // half a frame, such as 0.005 s, gives 0 frames and is still answered with ok.
    hooks_.stepFrames(std::llround(*seconds / kFrameSeconds));
    Json j;
    j["ok"] = true;
    j["frame"] = engine_.time().frameCount;
    j["time"] = hooks_.seconds ? hooks_.seconds() : engine_.time().realtimeSinceStartup;
    return j;
}

CommandRunner::Json CommandRunner::state() {
    Json j;
    j["ok"] = true;
    j["frame"] = engine_.time().frameCount;
    j["time"] = hooks_.seconds ? hooks_.seconds() : engine_.time().realtimeSinceStartup;
    writeGameState(engine_, j);
    return j;
}

CommandRunner::Json CommandRunner::prefs() {
    Json values = Json::object();
    for (const auto& [key, value] : engine_.get<platform::PrefStore>().all()) values[key] = value;
    Json j;
    j["ok"] = true;
    j["prefs"] = values;
    return j;
}

CommandRunner::Json CommandRunner::set(const Command& c) {
    auto value = parseInt32(c.args[1]);
    if (!value) return refusal("VALUE must be a 32-bit integer.");
    auto& store = engine_.get<platform::PrefStore>();
    store.setInt(c.args[0], *value);
    // The flush comes before the answer, so ok is sent only after the store was told to write.
    store.flush();
    Json j;
    j["ok"] = true;
    return j;
}

CommandRunner::Json CommandRunner::reload() {
    // The first test keeps an empty hook from being called, which would throw; a missing hook and
    // a failed launch get the same refusal.
    if (!hooks_.relaunch || !hooks_.relaunch()) return refusal("The game scene could not be loaded again.");
    Json j;
    j["ok"] = true;
    j["scene_loads"] = engine_.sceneLoads();
    return j;
}

std::string CommandRunner::events() {
    // The SDK log keeps each call as the exact JSON text it wrote; splicing the lines keeps
    // values such as 0.41 as they were written.
    std::string out = "{\"ok\":true,\"events\":[";
    const auto& lines = engine_.get<platform::SdkEventLog>().jsonLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The comma goes before each entry but the first, so an empty log gives a valid empty
        // array.
        if (i) out += ',';
        out += lines[i];
    }
    return out + "]}";
}

CommandRunner::Json CommandRunner::log() {
    Json lines = Json::array();
    for (const auto& e : engine_.log().entries()) {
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

CommandRunner::Json CommandRunner::screenshot(const Command& c) {
    if (!hooks_.screenshot) return refusal("This build has no renderer; screenshots need the windowed build.");
    std::string reason;
    // The hook fills in the reason when it fails, and that text becomes the refusal.
    if (!hooks_.screenshot(c.args[0], reason)) return refusal(reason);
    Json j;
    j["ok"] = true;
    return j;
}

}  // namespace tz::quarn::tools
