/*
 * Drives the file-backed store through real folders: values are set, flushed or left to the
 * destructor, then read back through a second instance or by parsing the file on disk. Damaged,
 * missing or blocked files are put in place before a store is constructed, since loading and
 * recovery happen in the constructor. The shared log is checked as closely as the values, because
 * each recovery or failure has to be reported, and reported once.
 */
#include "platform/store/file_pref_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/store/fresh_folder.hpp"
#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {
namespace {

using testing::FreshFolder;
using testing::readBytes;
using testing::writeBytes;
using Values = std::map<std::string, std::int32_t>;

// The stores are locals of the test bodies, so they are gone, with their last write done, before
// the log they report to and the folder they write in are destroyed.
class FilePrefStoreTest : public ::testing::Test {
protected:
    FreshFolder folder;
    Log log;

    std::string prefs() const { return folder / "prefs.json"; }
    std::string backup() const { return folder / "prefs.json.bak"; }
    // A file that does not parse fails the test with its path and problem, but the helper still
    // returns, so the caller's own comparison runs as well.
    Values onDisk(const std::string& path) const {
        PrefsParse parsed = parsePrefsJson(readBytes(path));
        EXPECT_TRUE(parsed.ok()) << path << " " << parsed.problem;
        return parsed.values;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(e.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Tells a replaced file from an untouched one, which comparing contents cannot do when the
    // same values are written again. A missing file gives 0.
    static ino_t inode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

TEST_F(FilePrefStoreTest, ValuesSurviveIntoTheNextInstance) {
    // The values cover both ends of the 32-bit range, and the keys need escaping, lie outside
    // ASCII or are empty. The minimum is written as -2147483647 - 1 because 2147483648 does not
    // fit a 32-bit int before the minus is applied.
    const Values written{{"Level", 12},
                         {"TotalMoney", -5},
                         {"关卡", 1},
                         {"quote\" back\\slash\nnew line", 2147483647},
                         {"", -2147483647 - 1}};
    {
        FilePrefStore store(folder.path(), log);
        for (const auto& [k, v] : written) store.setInt(k, v);
        store.setInt("gone", 1);
        // This flush puts "gone" into the file first, so the removal has to reach the disk as a
        // change of its own instead of cancelling out in memory.
        store.flush();
        store.remove("gone");
        store.flush();
    }
    FilePrefStore again(folder.path(), log);
    EXPECT_EQ(again.all(), written);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(FilePrefStoreTest, DestructionSavesWhatIsPending) {
    {
        FilePrefStore store(folder.path(), log);
        // No flush follows: closing the scope is what has to write the value.
        store.setInt("Money", 40);
    }
    EXPECT_EQ(onDisk(prefs()), (Values{{"Money", 40}}));
}

TEST_F(FilePrefStoreTest, AFrameHandsItsChangesOverAndTheFileFollowsWithoutAnotherFrame) {
    Engine engine;
    auto& store = engine.install<PrefStore>(std::make_unique<FilePrefStore>(folder.path(), engine.log()));
    store.setInt("Level", 2);
    engine.frame(1.0 / 60.0);
    // The writer catches up within its window; the generous limit only keeps a fault from hanging.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(prefs()) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(onDisk(prefs()), (Values{{"Level", 2}}));
}

TEST_F(FilePrefStoreTest, FlushWritesOnlyAfterAChange) {
    FilePrefStore store(folder.path(), log);
    store.flush();
    EXPECT_FALSE(std::filesystem::exists(prefs())) << "nothing changed, nothing written";

    store.setInt("Level", 1);
    store.flush();
    // The inode serves as the mark of this write: it must still be the same after the three calls
    // that change nothing, and differ once Level becomes 2.
    const ino_t first = inode(prefs());
    store.flush();
    store.setInt("Level", 1);  // the same value again changes nothing
    store.remove("absent");
    EXPECT_FALSE(store.dirty());
    store.flush();
    EXPECT_EQ(inode(prefs()), first);

    store.setInt("Level", 2);
    EXPECT_TRUE(store.dirty());
    store.flush();
    EXPECT_NE(inode(prefs()), first);
}

TEST_F(FilePrefStoreTest, EachFlushKeepsThePreviousVersionAsBackup) {
    FilePrefStore store(folder.path(), log);
    store.setInt("Level", 1);
    store.flush();
    EXPECT_FALSE(std::filesystem::exists(backup())) << "no earlier version to keep";
    // The backup trails the file by one write. After this flush the file holds Level 2 and the
    // backup Level 1; after the next one the file also has Money 9 and the backup holds Level 2
    // alone.
    store.setInt("Level", 2);
    store.flush();
    EXPECT_EQ(onDisk(backup()), (Values{{"Level", 1}}));
    store.setInt("Money", 9);
    store.flush();
    EXPECT_EQ(onDisk(backup()), (Values{{"Level", 2}}));
    EXPECT_EQ(onDisk(prefs()), (Values{{"Level", 2}, {"Money", 9}}));
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"})) << "no temporary left behind";
}

TEST_F(FilePrefStoreTest, CreatesAMissingDataFolder) {
    const std::string nested = folder / "a/b/data";
    FilePrefStore store(nested, log);
    // The folder, with its missing parents, is there as soon as the store is constructed, before
    // any value is set.
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    store.setInt("Level", 1);
    store.flush();
    EXPECT_TRUE(std::filesystem::exists(nested + "/prefs.json"));
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(FilePrefStoreTest, AcceptsEveryWellFormedFile) {
    struct Case {
        const char* text;
        Values values;
    };
    const Case cases[] = {
        {"{}", {}},
        {" \n{ \"a\" : -0 }\n\n", {{"a", 0}}},
        {R"({"min":-2147483648,"max":2147483647})", {{"min", -2147483647 - 1}, {"max", 2147483647}}},
        {"{\"\\u5173\\u5361\":3}", {{"关卡", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The row index keeps this folder apart from the fixture's own, which is named after the
        // same test; without a suffix both would share one path, and clearing one would clear the
        // other.
        FreshFolder dir(std::to_string(&c - cases));
        writeBytes(dir / "prefs.json", c.text);
        Log quiet;
        FilePrefStore store(dir.path(), quiet);
        EXPECT_EQ(store.all(), c.values);
        EXPECT_EQ(quiet.entries().size(), 0u);
    }
}

TEST_F(FilePrefStoreTest, ABadFileIsKeptAsideAndTheGameStartsOnDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // One bad value rejects the whole file: the "string value" row holds a good Level 3, yet the
    // store starts empty. 1e2 is refused although it equals 100, because only integer notation
    // counts. 2^31 is reported as out of range, while 2^64, too large even for a 64-bit integer,
    // is reported as no integer.
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"truncated", R"({"Level": 3, "Mon)", "is not valid JSON"},
        {"not JSON", "Level=3", "is not valid JSON"},
        {"array", "[1, 2]", "is not a JSON object"},
        {"bare number", "3", "is not a JSON object"},
        {"string value", R"({"Level": 3, "Money": "7"})", "not an integer under \"Money\""},
        {"float value", R"({"Level": 1.5})", "not an integer under \"Level\""},
        {"exponent value", R"({"Level": 1e2})", "not an integer under \"Level\""},
        {"nested value", R"({"Level": {"a": 1}})", "not an integer under \"Level\""},
        {"null value", R"({"Level": null})", "not an integer under \"Level\""},
        {"2^31", R"({"Level": 2147483648})", "outside the 32-bit integer range under \"Level\""},
        {"-2^31-1", R"({"Level": -2147483649})", "outside the 32-bit integer range"},
        {"2^64", R"({"Level": 18446744073709551616})", "not an integer"},
        {"bad UTF-8", std::string("{\"Le\xff\": 1}"), "is not valid JSON"},
        {"trailing garbage", R"({"Level": 1} x)", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFolder dir(std::to_string(&c - cases));
        writeBytes(dir / "prefs.json", c.bytes);
        Log caseLog;
        FilePrefStore store(dir.path(), caseLog);

        EXPECT_TRUE(store.all().empty());
        EXPECT_EQ(readBytes(dir / "prefs.json.corrupt-1"), c.bytes) << "the bad file is kept byte for byte";
        // An assertion and not an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(caseLog.entries().size(), 1u);
        const LogEntry& line = caseLog.entries().front();
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find(dir / "prefs.json"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("starting from defaults"), std::string::npos) << line.text;

        store.setInt("Level", 1);
        store.flush();
        EXPECT_EQ(readBytes(dir / "prefs.json.corrupt-1"), c.bytes) << "saving does not touch the kept file";
        EXPECT_EQ(caseLog.entries().size(), 1u);
    }
}

TEST_F(FilePrefStoreTest, ABadFileWithAnIntactBackupStartsFromTheBackup) {
    {
        // Two flushes are needed to get a backup: writing Level 5 turns the Level 4 file into the
        // backup. That is why 4, not 5, comes back after the damage.
        FilePrefStore store(folder.path(), log);
        store.setInt("Level", 4);
        store.flush();
        store.setInt("Level", 5);
        store.flush();
    }
    writeBytes(prefs(), R"({"Level": 5, "Mo)");
    {
        // The scope closes before the files are read, so anything the store still had to write is
        // on disk by then.
        FilePrefStore store(folder.path(), log);
        EXPECT_EQ(store.all(), (Values{{"Level", 4}}));
        ASSERT_EQ(log.count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.contains("starting from the backup"));
    }
    // The recovered state is back under the usual name, the bad file still aside.
    EXPECT_EQ(onDisk(prefs()), (Values{{"Level", 4}}));
    EXPECT_EQ(readBytes(folder / "prefs.json.corrupt-1"), R"({"Level": 5, "Mo)");
}

TEST_F(FilePrefStoreTest, ABadBackupDoesNotStandInForABadFile) {
    // Both files are valid JSON with the wrong content: an array, and a string where an integer
    // belongs. The single log line has to explain both refusals.
    writeBytes(prefs(), "[]");
    writeBytes(backup(), "{\"Level\": \"x\"}");
    FilePrefStore store(folder.path(), log);
    EXPECT_TRUE(store.all().empty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains("starting from defaults (the backup " + backup() + " holds a value"));
}

TEST_F(FilePrefStoreTest, ALaterBadFileTakesTheNextFreeNumber) {
    // With number 1 taken, the new bad file must go to number 2, since a rename onto the existing
    // name would destroy the earlier evidence.
    writeBytes(folder / "prefs.json.corrupt-1", "first");
    writeBytes(prefs(), "second");
    FilePrefStore store(folder.path(), log);
    EXPECT_EQ(readBytes(folder / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(readBytes(folder / "prefs.json.corrupt-2"), "second");
    EXPECT_TRUE(log.contains("moved aside as " + folder / "prefs.json.corrupt-2"));
}

TEST_F(FilePrefStoreTest, AnUnreadableFileIsKeptAsideToo) {
    // A folder cannot be read as a file but can still be renamed, which frees the name for the
    // save that follows.
    std::filesystem::create_directories(prefs());  // a folder where the file should be
    FilePrefStore store(folder.path(), log);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "prefs.json.corrupt-1"));
    EXPECT_TRUE(log.contains("is a folder, not a file"));
    store.setInt("Level", 1);
    store.flush();
    EXPECT_EQ(onDisk(prefs()), (Values{{"Level", 1}}));
}

TEST_F(FilePrefStoreTest, AMissingFileWithABackupStartsFromTheBackup) {
    // A backup without its main file is a loss worth a warning, unlike a first start with neither
    // file, which logs nothing.
    writeBytes(backup(), R"({"Level": 8})");
    FilePrefStore store(folder.path(), log);
    EXPECT_EQ(store.all(), (Values{{"Level", 8}}));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("is missing; starting from the backup"));
}

TEST_F(FilePrefStoreTest, AFolderThatCannotBeMadeKeepsValuesInMemoryAndSaysSoOnce) {
    // A regular file in the place of a parent folder makes creating the data folder fail even for
    // a privileged user, whom permission bits would not stop.
    writeBytes(folder / "blocker", "a file, not a folder");
    FilePrefStore store(folder / "blocker/data", log);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    store.setInt("Level", 3);
    // Each of these flushes fails and leaves the change pending, yet the log gains one error, not
    // five.
    for (int frame = 0; frame < 5; ++frame) store.flush();
    EXPECT_EQ(store.getInt("Level"), 3);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("could not be saved"));
    // Kept for the next try: once the folder can be made, the next flush point saves.
    std::filesystem::remove(folder / "blocker");
    // No value is set in between, so this save can only come from the change that the failed
    // flushes kept.
    store.flush();
    EXPECT_EQ(onDisk(folder / "blocker/data/prefs.json"), (Values{{"Level", 3}}));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(FilePrefStoreTest, AKeyThatIsNotUtf8IsRefused) {
    FilePrefStore store(folder.path(), log);
    store.setInt("ok", 1);
    // 0xC3 opens a two-byte UTF-8 sequence that never continues. The key is refused when it is
    // set, so it cannot spoil the later save of "ok".
    store.setInt("bad\xc3", 2);
    EXPECT_EQ(store.all(), (Values{{"ok", 1}}));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    store.flush();
    EXPECT_EQ(onDisk(prefs()), (Values{{"ok", 1}}));
}

}  // namespace
}  // namespace tz::quarn::platform
