// Whatever the data folder holds when the game starts, nothing the player had is lost and
// nothing a name points to is written: each row sets a folder up, starts the store on it,
// saves twice and looks at what the folder holds then.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/file_pref_store.hpp"
#include "platform/store/fresh_folder.hpp"
#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {
namespace {

namespace fs = std::filesystem;
using testing::FreshFolder;
using testing::readBytes;
using testing::writeBytes;
using Values = std::map<std::string, std::int32_t>;

// Compares the saved values and not the bytes, so the layout of the JSON may change without
// breaking a row.
Values parsed(const std::string& path) { return parsePrefsJson(readBytes(path)).values; }

// One folder state and what must come of it. setUp runs before any store exists; afterSaves runs
// once the store has been destroyed, so it sees the final state on disk.
struct Row {
    const char* what;
    std::function<void(const FreshFolder&)> setUp;
    // What the store holds straight after construction, before the test sets Level; it is empty
    // when neither the file nor the backup could be read.
    Values startsFrom;
    int warnings;             // lines at load and while saving
    const char* warningSays;  // in the first warning, when there is one
    std::function<void(const FreshFolder&)> afterSaves;
};

TEST(NothingLost, EveryFolderSetUpKeepsWhatThePlayerHad) {
    const Row rows[] = {
        {"file and backup both bad: both kept aside",
         [](const FreshFolder& d) {
             // Cut off in the middle of a key, as a half-written file would be, so the whole text
             // fails to parse and the readable Level in it is not used.
             writeBytes(d / "prefs.json", R"({"Level": 42, "Mo)");
             writeBytes(d / "prefs.json.bak", "[42]");
         },
         {}, 1, "the backup moved aside as",
         [](const FreshFolder& d) {
             // The numbers follow the order of moving: the file goes first and takes 1, then the
             // backup finds 1 taken and becomes 2. Sharing one name would overwrite the first
             // copy.
             EXPECT_EQ(readBytes(d / "prefs.json.corrupt-1"), R"({"Level": 42, "Mo)");
             EXPECT_EQ(readBytes(d / "prefs.json.corrupt-2"), "[42]") << "the only copy of the backup is kept";
         }},
        {"a FIFO as the file: refused at once, not waited on",
         [](const FreshFolder& d) { ASSERT_EQ(::mkfifo((d / "prefs.json").c_str(), 0644), 0); },
         {}, 1, "is a FIFO, not a file",
         [](const FreshFolder& d) { EXPECT_TRUE(fs::is_fifo(d / "prefs.json.corrupt-1")); }},
        {"a link to a device as the file",
         [](const FreshFolder& d) { fs::create_symlink("/dev/zero", d / "prefs.json"); },
         {}, 1, "is a device, not a file",
         [](const FreshFolder& d) { EXPECT_TRUE(fs::is_symlink(d / "prefs.json.corrupt-1")); }},
        {"a folder as the file, with a good backup",
         [](const FreshFolder& d) {
             // The inner folder shows that the whole tree moves under the new name, not just an
             // empty folder left in its place.
             fs::create_directories(d / "prefs.json/inside");
             writeBytes(d / "prefs.json.bak", R"({"Level": 9})");
         },
         {{"Level", 9}}, 1, "is a folder, not a file; moved aside as",
         [](const FreshFolder& d) { EXPECT_TRUE(fs::is_directory(d / "prefs.json.corrupt-1/inside")); }},
        {"a planted link as the temporary file",
         [](const FreshFolder& d) {
             writeBytes(d / "precious", "not the game's");
             fs::create_symlink(d / "precious", d / "prefs.json.tmp");
         },
         {}, 0, "",
         [](const FreshFolder& d) {
             EXPECT_EQ(readBytes(d / "precious"), "not the game's") << "the link is never written through";
         }},
        {"a folder as the temporary file",
         [](const FreshFolder& d) { fs::create_directories(d / "prefs.json.tmp"); },
         {}, 0, "", [](const FreshFolder& d) { EXPECT_TRUE(fs::is_directory(d / "prefs.json.tmp")); }},
        {"a folder as the backup: said once, saves go on",
         [](const FreshFolder& d) {
             writeBytes(d / "prefs.json", R"({"Level": 3})");
             fs::create_directories(d / "prefs.json.bak");
         },
         {{"Level", 3}}, 1, "backup " /* the path follows */,
         [](const FreshFolder& d) { EXPECT_TRUE(fs::is_directory(d / "prefs.json.bak")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The row's index, found by subtracting the array's start from the row's address, names
        // the folder, so what one row leaves behind does not reach the next.
        FreshFolder dir(std::to_string(&row - rows));
        row.setUp(dir);
        // Declared outside the block below so that it outlives the store, which holds on to it,
        // and can still be read once the store is gone.
        Log log;
        {
            FilePrefStore store(dir.path(), log);
            EXPECT_EQ(store.all(), row.startsFrom);
            store.setInt("Level", 7);
            // The first save meets the folder as it was set up, the second meets what the first
            // left there. A store that warned at each save would log two lines where the
            // folder-as-backup row allows one.
            store.flush();
            store.setInt("Level", 8);
            store.flush();
        }
        EXPECT_EQ(parsed(dir / "prefs.json"), (Values{{"Level", 8}})) << "saving works";
        // An assertion that ends the test, because front() below must not be called on an empty
        // log.
        ASSERT_EQ(static_cast<int>(log.count(LogLevel::Warning)), row.warnings);
        EXPECT_EQ(log.count(LogLevel::Error), 0u);
        if (row.warnings > 0) {
            // front() is the first entry in the log, so the expected warning must come before
            // anything else is logged.
            EXPECT_NE(log.entries().front().text.find(row.warningSays), std::string::npos) << log.entries().front().text;
        }
        row.afterSaves(dir);
    }
}

// Runs `check` on a folder the process cannot write to. Root writes anywhere, so as root the
// check runs in a child that has given its rights up; its failures come back as text.
std::string inReadOnlyFolder(const std::string& dir, const std::function<std::string()>& check) {
    // Without root, taking away the write bits is enough. They are put back before returning, so
    // that the folder can be changed again afterwards.
    if (::geteuid() != 0) {
        ::chmod(dir.c_str(), 0555);
        std::string problems = check();
        ::chmod(dir.c_str(), 0755);
        return problems;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    // The child works on a copy of the memory: variables that the check changes, and test failures
    // it might record, do not reach the parent. Only the text sent through the pipe does.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        constexpr uid_t kNobody = 65534;
        // The group has to go first, because after setuid the process no longer has the right to
        // change its group.
        std::string problems = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? check() : "cannot drop root";
        if (::write(pipeFds[1], problems.data(), problems.size()) < 0) _exit(2);
        // _exit skips the destructors and exit handlers copied from the parent, so the child does
        // not run the test program's own shutdown a second time.
        _exit(0);
    }
    ::close(pipeFds[1]);
    std::string problems;
    char buffer[512];
    // read returns 0 only when no write end is open any more, which is why the parent has closed
    // its own copy first; otherwise this loop would never end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    // The child is waited for only after its text has been read: a child blocked on a full pipe
    // could not exit, and both sides would wait for each other.
    int status = 0;
    ::waitpid(child, &status, 0);
    return problems;
}

TEST(NothingLost, AReadOnlyFolderStillStartsFromItsReadableBackup) {
    FreshFolder dir;
    writeBytes(dir / "prefs.json", "not JSON");
    writeBytes(dir / "prefs.json.bak", R"({"Level": 10, "TotalMoney": 5000})");
    ::chmod(dir.path().c_str(), 0755);
    // Mode 0755, set just above, lets the child under its new user id enter and read the folder
    // but not write in it. The check returns text instead of using EXPECT so that it works on both
    // sides of a fork.
    const std::string problems = inReadOnlyFolder(dir.path(), [&] {
        std::string out;
        Log log;
        FilePrefStore store(dir.path(), log);
        if (store.all() != Values{{"Level", 10}, {"TotalMoney", 5000}}) out += "did not start from the backup; ";
        if (!store.savesDisabled()) out += "would save over the bad file; ";
        // The change is made although saving is off: it must neither reach the disk nor add a
        // second line to the log.
        store.setInt("Level", 11);
        store.flush();
        // With exactly one entry in the log, the three phrases must all be in that same line.
        if (log.entries().size() != 1 || !log.contains("could not be moved aside") ||
            !log.contains("starting from the backup") || !log.contains("changes will not be saved")) {
            out += "the log says: ";
            for (const auto& e : log.entries()) out += e.text + " | ";
        }
        return out;
    });
    EXPECT_EQ(problems, "");
    EXPECT_EQ(readBytes(dir / "prefs.json"), "not JSON") << "the bad file stays as it was";
    // Level is still 10 and not 11, so the flush left the backup alone too.
    EXPECT_EQ(parsed(dir / "prefs.json.bak"), (Values{{"Level", 10}, {"TotalMoney", 5000}}));
}

}  // namespace
}  // namespace tz::quarn::platform
