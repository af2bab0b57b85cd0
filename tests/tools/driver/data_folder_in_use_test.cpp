// One game per data folder: a second launch on a folder that a running game holds touches
// nothing in it and says why; a game that was killed leaves the folder free.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/store/data_folder_lock.hpp"
#include "support/run_binary.hpp"

// Both tests hold a data folder and then try to take it a second time. The first keeps one game
// process alive behind pipes, runs others on the same folder to their end, asks the living game
// for its values, then kills it and launches once more. The second uses the lock object inside the
// test process. Order matters in the first: only the running game's answers show that it is past
// start-up before a rival is launched.
extern char** environ;

namespace tz::quarn::testing {
namespace {

// `merge-squad headless` kept running on `dir`, fed and read through pipes.
class RunningGame {
public:
    explicit RunningGame(const std::string& dir) {
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child must not keep the parent's write end, or its own input would never reach end
        // of file.
        posix_spawn_file_actions_addclose(&files, in[1]);
        posix_spawn_file_actions_addclose(&files, out[0]);
        std::vector<std::string> args = {MS_BINARY, "headless", "--data-dir", dir};
        std::vector<char*> argv;
        // These pointers borrow from `args`, which must stay unchanged until the spawn returns.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, MS_BINARY, &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        ::close(in[0]);
        ::close(out[1]);
        toGame_ = in[1];
        // With the parent's copy of the write end closed, a game that exits gives end of file here
        // instead of blocking the reader.
        fromGame_ = ::fdopen(out[0], "r");
    }
    ~RunningGame() {
        if (pid_ > 0) kill();
        ::close(toGame_);
        if (fromGame_) std::fclose(fromGame_);
    }

    // Sends one command and returns its answer line.
    std::string send(const std::string& line) {
        // Strictly one line out, one line in: the read blocks until the answer comes. The result
        // keeps its newline and is empty at end of file.
        const std::string text = line + "\n";
        EXPECT_EQ(::write(toGame_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        char buffer[1 << 16];
        return std::fgets(buffer, sizeof buffer, fromGame_) ? std::string(buffer) : std::string();
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Marks the child as reaped, so the destructor does not kill again; -1 passed to ::kill
        // would signal every process this user may signal.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1;
    std::FILE* fromGame_ = nullptr;
};

TEST(DataFolderInUse, ASecondGameLeavesTheFirstOnesSaveAloneAndSaysWhy) {
    const std::string dir = freshDirectory("in-use");
    RunningGame first(dir);
    ASSERT_NE(first.send("set Level 10").find("\"ok\":true"), std::string::npos);
    ASSERT_NE(first.send("set TotalMoney 5000").find("\"ok\":true"), std::string::npos);

    const std::string sentence = "The data folder " + dir + " is in use by another running game.";
    for (const std::string& args : {"headless --data-dir '" + dir + "'", "bot --levels 1 --data-dir '" + dir + "'"}) {
        SCOPED_TRACE(args);
        // Had these commands run, Level would become 1; the running game is asked below for its
        // 10.
        RunResult second = runMergeSquad(args, "step 1\nset Level 1\nquit\n");
        EXPECT_EQ(second.exitCode, 3);
        EXPECT_EQ(second.out, "") << "no command runs";
        EXPECT_NE(second.err.find(sentence), std::string::npos) << second.err;
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << "one sentence: " << second.err;
    }
    const std::string prefs = first.send("prefs");
    EXPECT_NE(prefs.find("\"Level\":10"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"TotalMoney\":5000"), std::string::npos) << prefs;

    // A killed game holds nothing: the next launch plays on the save it left.
    first.kill();
    RunResult next = runMergeSquad("headless --data-dir '" + dir + "'", "prefs\nquit\n");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    ASSERT_FALSE(next.lines.empty());
    EXPECT_NE(next.lines[0].find("\"Level\":10"), std::string::npos) << next.lines[0];
    EXPECT_NE(next.lines[0].find("\"TotalMoney\":5000"), std::string::npos) << next.lines[0];
}

TEST(DataFolderInUse, TheLockIsOnePerFolderAndEndsWithItsHolder) {
    const std::string dir = freshDirectory("lock");
    {
        platform::DataFolderLock first(dir);
        EXPECT_EQ(first.state(), platform::DataFolderLock::State::Held);
        // The rival lives in the same process, so the lock must tell holders apart there too, not
        // just between processes.
        EXPECT_EQ(platform::DataFolderLock(dir).state(), platform::DataFolderLock::State::InUse);
        EXPECT_EQ(platform::DataFolderLock(freshDirectory("other")).state(), platform::DataFolderLock::State::Held);
    }
    // `first` ended with the block above, so the folder can be taken again.
    EXPECT_EQ(platform::DataFolderLock(dir).state(), platform::DataFolderLock::State::Held);
}

}  // namespace
}  // namespace tz::quarn::testing
