/*
 * Runs commands through a shell and collects their exit status and output in a RunResult. Both
 * runners send standard error to a file and read it back once the command has ended, and
 * runMergeSquad feeds its input from a file too, since its pipe carries only standard output.
 */
#include "support/run_binary.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tz::quarn::testing {

// `args` reaches the shell unquoted, so callers quote arguments with spaces themselves.
RunResult runMergeSquad(const std::string& args, const std::string& input) {
    std::string dir = freshDirectory("stdin");
    std::string inputFile = dir + "/input.txt";
    {
        // The block closes the stream, so the input is on disk before the command opens it.
        std::ofstream f(inputFile);
        f << input;
    }
    std::string errFile = dir + "/err.txt";
    std::string cmd = std::string("'") + MS_BINARY + "' " + args + " < '" + inputFile + "' 2>'" + errFile + "'";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Closing comes after reading to the end, or the command could still be writing to a closed
    // pipe.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    return r;
}

RunResult runShell(const std::string& dir, const std::string& script) {
    // The redirect opens after the `cd`, so `dir` must be absolute for both uses of this path to
    // agree.
    const std::string errFile = dir + "/stderr.txt";
    std::ofstream(dir + "/run.sh", std::ios::binary) << script << "\n";
    const std::string cmd = "cd '" + dir + "' && MS='" + MS_BINARY + "' bash run.sh >/dev/null 2>'" + errFile + "'";
    RunResult r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return r;
}

std::string freshDirectory(const std::string& name) {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
    for (char& c : test) {
        if (c == '/') c = '_';
    }
    std::filesystem::path p = std::filesystem::path(::testing::TempDir()) / "merge-squad-tests" /
                              (test + "-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A process id can come round again, so a folder left by an earlier run is cleared.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

}  // namespace tz::quarn::testing
