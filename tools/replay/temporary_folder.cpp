/*
 * Ties a directory to an object's lifetime, and turns signals that would kill the process before
 * destructors run into stop requests.
 */
#include "replay/temporary_folder.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/app/stop_signal.hpp"

namespace tz::quarn::tools {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the real name over the X's in place; on failure path_ stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::shared_ptr<const std::string> makeTemporaryFolder(const std::string& prefix) {
    auto folder = std::make_shared<TemporaryFolder>(prefix);
    // Shares the folder's ownership but points at its path, so the last copy to go removes the
    // directory.
    return {folder, &folder->path()};
}

namespace {
extern "C" void onReplayStopSignal(int signal) { platform::requestStop(signal); }
}  // namespace

void installReplayStopSignals() {
    platform::installStopSignals();
    struct sigaction action {};
    action.sa_handler = onReplayStopSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a blocking read is interrupted rather than resumed.
    action.sa_flags = 0;
    for (int signal : {SIGHUP, SIGPIPE, SIGQUIT}) sigaction(signal, &action, nullptr);
}

}  // namespace tz::quarn::tools
