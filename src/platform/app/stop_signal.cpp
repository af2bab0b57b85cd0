#include "platform/app/stop_signal.hpp"

#include <csignal>

#include <atomic>

namespace tz::quarn::platform {

namespace {

std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch lock-free atomics");

// A later signal overwrites an earlier one: SIGINT (2) followed by SIGTERM (15) reads back as 15.
extern "C" void onStopSignal(int signal) { gStopSignal.store(signal, std::memory_order_relaxed); }

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns, and the driver sees the end of input
    // A closed terminal (SIGHUP) and a reader that went away (SIGPIPE, `| head -1`) end the
    // session as cleanly as Ctrl-C: a write to the gone reader then fails instead of killing.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &action, nullptr);
}

int stopSignal() { return gStopSignal.load(std::memory_order_relaxed); }

void requestStop(int signal) { gStopSignal.store(signal, std::memory_order_relaxed); }

void clearStopRequest() { gStopSignal.store(0, std::memory_order_relaxed); }

}  // namespace tz::quarn::platform
