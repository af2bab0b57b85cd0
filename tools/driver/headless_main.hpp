#pragma once
// `merge-squad headless [--data-dir DIR] [--seed N] [--script FILE] [--screen WxH] [--record FILE]`,
// and the options that `play` shares with it.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/headless/headless_host.hpp"

namespace tz::quarn::tools {

struct HeadlessOptions {
    platform::HostConfig host;
    std::string script;  // empty: standard input
    std::string record;  // empty: no replay is written
};

// The options of a session: --data-dir, --seed, --screen, --script, --record.
struct SessionFlags {
    bool screen = true;
    bool script = true;
};

// Parses the arguments after the sub-command; nothing and a reason when malformed. The
// flags say which options the mode takes (play takes neither --screen nor --script).
std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error,
                                                    SessionFlags flags = {});

// The longest line the driver reads, in bytes (a replay's lines have the same limit).
inline constexpr std::size_t kLongestScriptLine = 64 * 1024;

// The exit status of a driver or bot started on a data folder that another running game holds.
inline constexpr int kExitFolderInUse = 3;

// Reads protocol lines from `in` and answers each on `out`; returns the exit code.
int runHeadless(const HeadlessOptions& options, std::istream& in, std::ostream& out);
int headlessMain(const std::vector<std::string>& args);

}  // namespace tz::quarn::tools
