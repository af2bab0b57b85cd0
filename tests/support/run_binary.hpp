#pragma once
// Runs the merge-squad binary the way a user or a tool would, for end-to-end tests.
#include <string>
#include <vector>

namespace tz::quarn::testing {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::vector<std::string> lines;
    std::string err;
};

// Runs `merge-squad ARGS` with `input` on standard input; standard error lands in `err`.
RunResult runMergeSquad(const std::string& args, const std::string& input);

// A fresh empty folder under the test temp folder.
std::string freshDirectory(const std::string& name);

}  // namespace tz::quarn::testing
