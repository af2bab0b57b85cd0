#pragma once
// A fresh folder of our own under the temporary folder, removed with all it holds when
// this goes: the data folder of a replay played or watched, so that a replay from someone
// else never touches a real save.
#include <memory>
#include <string>

namespace tz::quarn::tools {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A fresh temporary folder as a path that keeps it for as long as the path lives: the data
// folder of each play of a replay watched in the window. An empty path when none could be made.
std::shared_ptr<const std::string> makeTemporaryFolder(const std::string& prefix);

// SIGHUP, SIGPIPE and SIGQUIT ask to stop as SIGINT and SIGTERM do, so that a replay ended
// by a closed terminal, a closed pipe or Ctrl-\ still removes its temporary folder.
void installReplayStopSignals();

}  // namespace tz::quarn::tools
