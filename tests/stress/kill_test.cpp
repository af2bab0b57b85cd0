// Saves survive the game being killed at any instant. The bot plays the real game in its
// own process on one data folder and is killed with SIGKILL at random moments, round after
// round; after each kill the same session is replayed here from the folder as that round
// found it, and the file the kill left must be the save of a frame the game really reached:
// never a mix, never newer than the last SDK line it wrote allows, and never older than
// where the game was kLossBound before the kill (what the SDK file held then tells).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "bot/bot.hpp"
#include "driver/driver.hpp"
#include "game/app/saved_keys.hpp"
#include "platform/store/file_pref_store.hpp"
#include "platform/store/prefs_json.hpp"
#include "stress/save_snapshots.hpp"
#include "stress/stress_size.hpp"
#include "support/run_binary.hpp"

extern char** environ;

namespace tz::quarn::testing {
namespace {

namespace fs = std::filesystem;

// More levels than any round reaches: the bot never ends a round by itself.
constexpr int kBotLevels = 100000;
// The most progress a kill may cost: the store's writer follows the game within this.
constexpr std::chrono::milliseconds kLossBound{250};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Complete lines only: a line cut by the kill was not written as far as anyone can tell.
std::size_t completeLines(const fs::path& file) {
    const std::string text = readAll(file);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) fs::copy(entry.path(), to / entry.path().filename());
}

SaveState savedOn(const fs::path& dir, std::string& problem) {
    const fs::path file = dir / "prefs.json";
    if (!fs::exists(file)) return {};
    platform::PrefsParse parsed = platform::parsePrefsJson(readAll(file));
    if (!parsed.ok()) problem = "prefs.json " + parsed.problem;
    return parsed.values;
}

// The bot as a user starts it, killed after `delay`. `linesBeforeBound` is how many SDK lines
// the game had written kLossBound before the kill: it had got at least that far by then.
void runAndKill(const std::string& dir, std::uint64_t seed, std::chrono::milliseconds delay,
                std::size_t& linesBeforeBound) {
    const std::string levels = std::to_string(kBotLevels);
    const std::string seedText = std::to_string(seed);
    std::vector<std::string> args = {MS_BINARY, "bot", "--levels", levels, "--data-dir", dir, "--seed", seedText};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, MS_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(spawned, 0) << "cannot start " << MS_BINARY;
    linesBeforeBound = 0;
    if (delay > kLossBound) {
        std::this_thread::sleep_for(delay - kLossBound);
        const fs::path events = fs::path(dir) / "events.jsonl";
        if (fs::exists(events)) linesBeforeBound = completeLines(events);
        std::this_thread::sleep_for(kLossBound);
    } else {
        std::this_thread::sleep_for(delay);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFEXITED(status)) << "the bot ended before it was killed (exit " << WEXITSTATUS(status) << ")";
}

struct Replay {
    SaveHistory::Verdict verdict = SaveHistory::Verdict::Undecided;
    std::string detail;
    std::string launchProblem;
};

// Plays the killed round again from a copy of the folder as the round began, with the same
// bot and seed, until the history decides about the file the kill left.
Replay replay(const fs::path& startCopy, std::uint64_t seed, const SaveState& saved, std::size_t linesBeforeBound,
              std::size_t lines, std::int64_t frameCap) {
    std::string problem;
    SaveState onDisk = savedOn(startCopy, problem);
    platform::HostConfig host;
    host.dataDir = startCopy.string();
    host.seed = seed;
    tools::Driver driver(host);
    Replay out;
    for (const auto& e : driver.engine().log().entries()) {
        if (e.level != platform::LogLevel::Info) out.launchProblem += e.text + "\n";
    }
    auto& history = driver.engine().install(std::make_unique<SaveHistory>(driver.engine(), std::move(onDisk)));
    std::ostringstream report;
    tools::bot::Bot bot(
        [&](const std::string& line) {
            out.verdict = history.judge(saved, linesBeforeBound, lines);
            if (out.verdict != SaveHistory::Verdict::Undecided || history.frames() > frameCap) {
                return std::string(R"({"ok":false,"error":"The replay has decided."})");
            }
            std::string answer;
            driver.runLine(line, answer);
            return answer;
        },
        report);
    bot.run(kBotLevels);
    out.verdict = history.judge(saved, linesBeforeBound, lines);
    out.detail = history.describe(linesBeforeBound, lines) + "; bot: " + bot.error();
    return out;
}

std::string describe(const SaveState& s) {
    std::string out;
    for (const auto& [k, v] : s) out += k + "=" + std::to_string(v) + " ";
    return out;
}

TEST(KillTest, EveryKillLeavesASaveTheGameReallyMade) {
    const long rounds = stressSize("MS_STRESS_KILLS", 12);
    const fs::path folder = freshDirectory("kill");
    const fs::path start = freshDirectory("round-start");
    // The moments vary from round to round but the sequence is the same every run.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMs(20, 1500);
    int distinctLevels = 0;
    std::int32_t lastLevel = 0;
    for (long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::uint64_t seed = 1 + static_cast<std::uint64_t>(round % 7);
        // Each round's SDK lines alone tell its instants; the save carries on from round to round.
        fs::remove(folder / "events.jsonl");
        fs::remove(folder / "events.jsonl.1");
        copyFolder(folder, start);
        const auto delay = std::chrono::milliseconds(delayMs(random));
        std::size_t linesBeforeBound = 0;
        ASSERT_NO_FATAL_FAILURE(runAndKill(folder.string(), seed, delay, linesBeforeBound));

        std::string problem;
        const SaveState saved = savedOn(folder, problem);
        ASSERT_EQ(problem, "") << "after a kill at " << delay.count() << " ms";
        {
            // The store the next launch builds reads that file without a word.
            const fs::path probe = freshDirectory("probe");
            copyFolder(folder, probe);
            platform::Log log;
            platform::FilePrefStore store(probe.string(), log);
            ASSERT_TRUE(log.entries().empty()) << log.entries().front().text;
            ASSERT_EQ(store.all(), saved);
        }
        const std::size_t lines = fs::exists(folder / "events.jsonl") ? completeLines(folder / "events.jsonl") : 0;
        // A child that ran `delay` cannot have stepped more than this many frames.
        const std::int64_t frameCap = 100000 + delay.count() * 2000;
        const Replay r = replay(start, seed, saved, linesBeforeBound, lines, frameCap);
        ASSERT_EQ(r.launchProblem, "") << "the game did not start cleanly on the folder";
        ASSERT_EQ(r.verdict, SaveHistory::Verdict::Passed)
            << "killed after " << delay.count() << " ms and " << lines << " SDK lines (" << linesBeforeBound
            << " of them " << kLossBound.count() << " ms before); the file holds "
            << describe(saved) << "\n" << r.detail;
        if (saved.count(game::saved_keys::kLevel) && saved.at(game::saved_keys::kLevel) != lastLevel) {
            lastLevel = saved.at(game::saved_keys::kLevel);
            ++distinctLevels;
        }
    }
    std::printf("kill test: %ld kills, the save reached level %d (%d level changes seen)\n", rounds, lastLevel,
                distinctLevels);
}

}  // namespace
}  // namespace tz::quarn::testing
