#pragma once
// Runs the merge-squad binary the way a user or a tool would, for end-to-end tests.
#include <string>
#include <vector>

namespace tz::quarn::testing {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::vector<std::string> lines;
    std::string err;  // standard error
};

// Runs `merge-squad ARGS` with `input` on standard input.
RunResult runMergeSquad(const std::string& args, const std::string& input);

// Runs the bash lines `script` in the folder `dir`, with $MS the merge-squad binary, as a
// user would type them (pipes, signals, limits); its exit status and standard error.
RunResult runShell(const std::string& dir, const std::string& script);

// A fresh empty folder under the test temp folder.
std::string freshDirectory(const std::string& name);

}  // namespace tz::quarn::testing
