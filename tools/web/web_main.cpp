// The page's program: the game in the browser host, and the driver's protocol offered to
// the page's JavaScript (window.mergeSquad.command) so that browser tests read the real
// game's state while they press the real canvas. The session is recorded as it goes
// (window.mergeSquad.replay() hands out the last levels of it), so that what a tester saw
// on a phone can be played again headless.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "driver/command.hpp"
#include "driver/driver.hpp"
#include "platform/app/web/web_host.hpp"
#include "driver/replay_recorder.hpp"
#include "web/page_keys.hpp"
#include "web/page_watch.hpp"

namespace {

using tz::quarn::platform::WebHost;
using tz::quarn::tools::Driver;
using tz::quarn::tools::ReplayRecorder;

// The levels of the session the page keeps for replay(): enough to show a bug, little
// enough that a long session does not grow the page.
constexpr std::size_t kReplayLevels = 10;

// The page lives as long as the tab: all stay for the program's whole life.
std::unique_ptr<WebHost> gHost;
std::unique_ptr<ReplayRecorder> gRecorder;
std::unique_ptr<Driver> gDriver;
std::string gAnswer;
std::string gReplay;

// `?seed=N` in the page's address reaches main as `--seed N`.
std::uint64_t seedFrom(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--seed") continue;
        auto seed = tz::quarn::tools::parseInt32(args[i + 1]);
        if (seed && *seed >= 0) return static_cast<std::uint64_t>(*seed);
        std::fprintf(stderr, "merge-squad: the seed must be a non-negative integer; using 1\n");
    }
    return 1;
}

}  // namespace

// One protocol line in, one JSON line out (empty for blank lines and comments). The text
// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ms_command(const char* line) {
    gAnswer.clear();
    if (!gDriver) {
        gAnswer = R"({"ok":false,"error":"The game has not started."})";
    } else if (line) {
        gDriver->runLine(line, gAnswer);
    }
    return gAnswer.c_str();
}

// The session's replay so far (its last levels), ending with the state now. The text stays
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ms_replay() {
    gReplay = gRecorder ? gRecorder->text() : std::string();
    return gReplay.c_str();
}

using Task = void (*)(void*);

// clang-format off
// Runs func(arg) in a task of its own, queued behind what the browser has waiting: a
// message the page sends itself. (A timer of 0 ms, emscripten_async_call's, is held back
// to 4 ms once timers nest five deep, which a start of many parts reaches.)
EM_JS(void, ms_next_task, (Task func, void* arg), {
    var tasks = Module.msTasks;
    if (!tasks) {
        tasks = Module.msTasks = { queue: [], channel: new MessageChannel() };
        tasks.channel.port1.onmessage = function () {
            var task = tasks.queue.shift();
            getWasmTableEntry(task[0])(task[1]);
        };
    }
    tasks.queue.push([func, arg]);
    tasks.channel.port2.postMessage(0);
});
// Runs func(arg) in a task of its own once the browser's GPU side has started (the page's
// mergeSquad.gpuReady, which a worker settles: the first GL context of a browser starts it,
// and whoever asks for that context waits, a long task on the main thread); false, and
// nothing is queued, when the page has no such promise.
EM_JS(int, ms_after_gpu_ready, (Task func, void* arg), {
    var page = window.mergeSquad;
    var ready = page && page.gpuReady;
    if (!ready) return 0;
    ready.then(function () { getWasmTableEntry(func)(arg); });
    return 1;
});
// clang-format on

namespace {

// Start-up comes in parts, each a task of its own on the browser's main thread, with the
// browser free in between to paint the loading screen and answer the page: the host and
// its scene table; the session's recorder; the host's parts (WebHost::startPart); the
// driver, the first frame and the frame loop.
void showGame(void*) {
    gDriver = std::make_unique<Driver>(*gHost);
    gDriver->setRecorder(gRecorder.get());
    tz::quarn::tools::watchPageKeys(*gHost);
    tz::quarn::tools::offerPageWatch(*gHost);
    gHost->run();
}

void startPart(void* part) {
    const auto index = static_cast<int>(reinterpret_cast<std::intptr_t>(part));
    std::string error;
    const WebHost::PartDone done = gHost->startPart(index, error);
    if (done == WebHost::PartDone::Failed) {
        std::fprintf(stderr, "merge-squad: %s\n", error.c_str());
        return;
    }
    const int next = done == WebHost::PartDone::Again ? index : index + 1;
    void* nextPart = reinterpret_cast<void*>(static_cast<std::intptr_t>(next));
    if (next == WebHost::kFirstGpuPart && next != index && ms_after_gpu_ready(startPart, nextPart)) return;
    if (next < WebHost::kStartParts) {
        ms_next_task(startPart, nextPart);
    } else {
        ms_next_task(showGame, nullptr);
    }
}

void startRecorder(void*) {
    // The page's content is packed into its data file: it is named when a replay is asked for.
    gRecorder = std::make_unique<ReplayRecorder>(*gHost, kReplayLevels, /*contentFixed=*/true);
    ms_next_task(startPart, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    gHost = std::make_unique<WebHost>(tz::quarn::game::gameApp(), seedFrom(args));
    ms_next_task(startRecorder, nullptr);
    return 0;
}
