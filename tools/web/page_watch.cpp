#include "web/page_watch.hpp"

#include <emscripten/emscripten.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "driver/answer.hpp"
#include "replay/replay_watch.hpp"
#include "replay/watched_replay.hpp"

namespace tz::quarn::tools {

namespace {

platform::WebHost* gHost = nullptr;
// The watch being shown and the host's view of it; both empty when none is.
std::unique_ptr<ReplayWatch> gWatch;
std::unique_ptr<WatchedReplay> gShown;
// The replay's text as the page hands it over, in pieces: a call's text is put on the
// runtime's stack, which a whole long replay would overflow.
std::string gText;
std::string gAnswer;

void leave() {
    if (gHost) gHost->show(nullptr);
    gShown.reset();
    gWatch.reset();
}

// Where the watch stands, for the page's controls and for tests: the overlay's own line and
// its parts.
Json watchState() {
    Json out = {{"ok", true}, {"watching", gWatch != nullptr}};
    if (!gWatch) return out;
    const ReplayWatch& w = *gWatch;
    const ReplayPlayer& p = w.player();
    const platform::Screen& screen = gWatch->engine().screen();
    out["status"] = w.status();
    out["step"] = w.step();
    out["speed"] = w.speed();
    out["paused"] = w.paused();
    out["ended"] = w.ended();
    out["expects"] = p.verdicts().size();
    out["mismatch"] = nullptr;
    if (const ExpectVerdict* bad = p.firstMismatch()) out["mismatch"] = {{"line", bad->line}, {"step", bad->frame}};
    out["error"] = p.error();
    out["screen"] = {screen.width, screen.height};
    return out;
}

const char* answer(const Json& json) {
    gAnswer = answerLine(json);
    return gAnswer.c_str();
}

std::optional<platform::ShownSession::Key> keyNamed(const char* name) {
    using Key = platform::ShownSession::Key;
    for (const auto& [word, key] : {std::pair{"pause", Key::Pause}, {"step", Key::Step}, {"faster", Key::Faster},
                                    {"slower", Key::Slower}, {"restart", Key::Restart}}) {
        if (std::strcmp(name, word) == 0) return key;
    }
    return std::nullopt;
}

}  // namespace

void offerPageWatch(platform::WebHost& host) { gHost = &host; }

// The page's calls (C names, whatever namespace they stand in).

// The next piece of the replay to watch.
extern "C" EMSCRIPTEN_KEEPALIVE void ms_watch_add(const char* piece) {
    if (piece) gText += piece;
}

// Watches the replay whose pieces came since the last call, in place of the player's game
// (one being watched is left first): {"ok":true,...} as ms_watch_status, or a refusal that
// says why.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ms_watch() {
    std::string text = std::move(gText);
    gText.clear();
    if (!gHost) return answer(refusal("The game has not started."));
    leave();
    auto replay = std::make_unique<ReplayWatch>(std::move(text));
    if (!replay->ok()) return answer(refusal("This is not a replay that can be watched: " + replay->error() + "."));
    gWatch = std::move(replay);
    gShown = std::make_unique<WatchedReplay>(*gWatch);
    gHost->show(gShown.get());
    return answer(watchState());
}

// A control of the watch: "pause" (and go on), "step" (while paused), "faster", "slower",
// "restart", or "leave", back to the player's game. Answers as ms_watch_status.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ms_watch_key(const char* name) {
    if (!name) name = "";
    if (std::strcmp(name, "leave") == 0) {
        leave();
    } else if (auto key = keyNamed(name)) {
        if (gShown) gShown->key(*key);
    } else {
        return answer(refusal("Unknown watch control: " + clipped(name) + "."));
    }
    return answer(watchState());
}

// {"ok":true,"watching":false}, or where the watch stands: the overlay's line ("status"),
// the step, the speed, paused, ended, the expects checked, the first mismatch (its line and
// step) or null, why the replay stopped early ("error", empty when it did not) and the
// watched screen's size in pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ms_watch_status() { return answer(watchState()); }

}  // namespace tz::quarn::tools
