/*
 * Checks that calls on the analytics and publisher SDKs come out as exact JSON lines, both in the
 * log's memory and in its events file. Each test calls install with a data folder first, which
 * puts the log and both SDKs into one engine. The tests then call the SDKs and read the result
 * back from the log, so every case in a test adds to the same growing list. The last test takes
 * the folder away and expects the events to survive in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/engine.hpp"
#include "platform/net/local_files.hpp"
#include "platform/sdk/analytics_sdk.hpp"
#include "platform/sdk/publisher_sdk.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::platform {
namespace {

// An unreadable file gives an empty string, so a comparison with the expected lines fails normally
// instead of touching an empty optional.
std::string readFile(const std::string& path) { return readWholeFile(path).value_or(std::string()); }

class SdkTest : public ::testing::Test {
protected:
    // The engine takes over each unique_ptr, so the three fields only point at what it holds. The
    // SDKs are given the engine and not the log, which goes in ahead of them.
    void install(const std::string& dataDir) {
        log = &engine.install(std::make_unique<SdkEventLog>(dataDir));
        analytics = &engine.install(std::make_unique<AnalyticsSdk>(engine));
        publisher = &engine.install(std::make_unique<PublisherSdk>(engine));
    }
    Engine engine;
    // These stay null until install runs, so a test must call it before using them.
    SdkEventLog* log = nullptr;
    AnalyticsSdk* analytics = nullptr;
    PublisherSdk* publisher = nullptr;
};

TEST_F(SdkTest, EveryCallIsOneExactJsonLine) {
    install("");
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    std::vector<Case> cases = {
        {[&] { analytics->initialize(); }, R"({"sdk":"analytics","kind":"initialize"})"},
        {[&] { analytics->progressionEvent(ProgressionStatus::Start, "Level00001"); },
         R"({"sdk":"analytics","kind":"progression","status":"Start","name":"Level00001"})"},
        {[&] { analytics->progressionEvent(ProgressionStatus::Complete, "Level00012"); },
         R"({"sdk":"analytics","kind":"progression","status":"Complete","name":"Level00012"})"},
        {[&] { analytics->progressionEvent(ProgressionStatus::Fail, "Level00003"); },
         R"({"sdk":"analytics","kind":"progression","status":"Fail","name":"Level00003"})"},
        {[&] { analytics->designEvent("LevelStart:00001:PlayerCount", 1.0f); },
         R"({"sdk":"analytics","kind":"design","id":"LevelStart:00001:PlayerCount","value":1})"},
        {[&] { publisher->levelStarted(1); }, R"({"sdk":"publisher","kind":"level_started","level":1})"},
        {[&] { publisher->levelCompleted(7); }, R"({"sdk":"publisher","kind":"level_completed","level":7})"},
        {[&] { publisher->levelFailed(12); }, R"({"sdk":"publisher","kind":"level_failed","level":12})"},
        {[&] { publisher->showPrivacySettings(); }, R"({"sdk":"publisher","kind":"privacy_settings"})"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        c.call();
        expected.push_back(c.line);
    }
    // Comparing the whole list also catches a call that writes an extra line, none, or one out of
    // order.
    EXPECT_EQ(log->jsonLines(), expected);
    EXPECT_TRUE(analytics->initialized());
    // A failed size check stops the test here, before index 1 is read below.
    ASSERT_EQ(log->events().size(), expected.size());
    // Entry 1 is the Start progression. An object that sorted its keys would put kind before sdk
    // and fail this comparison.
    EXPECT_EQ(log->events()[1].dump(), expected[1]) << "parsed events keep the written key order";
}

TEST_F(SdkTest, DesignValuesPrintWholeOrShortest) {
    install("");
    struct Case {
        float value;
        const char* text;
    };
    // Widened to double, 0.41f is 0.40999999642..., so expecting 0.41 demands the shortest digits
    // that fit a float. Whole values carry no decimal point, 1e20f switches to an exponent, and
    // NaN and infinity, which JSON cannot write as numbers, become null.
    const Case cases[] = {
        {1.0f, "1"},       {0.0f, "0"},        {-3.0f, "-3"},     {0.41f, "0.41"},
        {2.5f, "2.5"},     {4.333333f, "4.333333"}, {16777216.0f, "16777216"}, {1e8f, "100000000"},
        {1e20f, "1e+20"},  {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        analytics->designEvent("X", c.value);
        EXPECT_EQ(log->jsonLines().back(), std::string(R"({"sdk":"analytics","kind":"design","id":"X","value":)") +
                                               c.text + "}")
            << c.value;
    }
}

TEST_F(SdkTest, EventsFileGetsEachLineAtOnceAndGrowsAcrossLaunches) {
    std::string dir = testing::freshDirectory("sdk-events");
    std::string first, second;
    install(dir);
    EXPECT_EQ(log->filePath(), (std::filesystem::path(dir) / "events.jsonl").string());
    publisher->levelStarted(1);
    // Lines in memory carry no line break; the file has one after each event.
    first = log->jsonLines().back() + "\n";
    EXPECT_EQ(readFile(log->filePath()), first) << "written before the next frame or the process's end";
    analytics->progressionEvent(ProgressionStatus::Start, "Level00001");
    second = log->jsonLines().back() + "\n";
    EXPECT_EQ(readFile(log->filePath()), first + second);
    EXPECT_EQ(log->lineCount(), 2u);

    // A second launch on the same folder appends; its own list starts empty.
    SdkEventLog relaunch(dir);
    EXPECT_TRUE(relaunch.jsonLines().empty());
    EXPECT_EQ(relaunch.lineCount(), 0u);
    SdkJson e = SdkJson::object();
    e["sdk"] = "publisher";
    e["kind"] = "privacy_settings";
    // This goes straight to the second log, while the first still exists on the same file.
    // Truncating on open would lose the two earlier lines.
    relaunch.append(e);
    EXPECT_EQ(readFile(log->filePath()), first + second + R"({"sdk":"publisher","kind":"privacy_settings"})" "\n");
}

TEST_F(SdkTest, UnwritableFolderKeepsEventsInMemoryAndSaysSoOnce) {
    std::string dir = testing::freshDirectory("sdk-blocked");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // install uses its path as a folder.
    std::ofstream(std::filesystem::path(dir) / "file") << "x";
    install((std::filesystem::path(dir) / "file").string());  // a file where a folder should be
    publisher->levelStarted(1);
    publisher->levelFailed(1);
    EXPECT_EQ(log->jsonLines().size(), 2u);
    EXPECT_EQ(log->lineCount(), 2u);
    // Two events could not be stored, yet only one error is logged.
    EXPECT_EQ(engine.log().count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace tz::quarn::platform
