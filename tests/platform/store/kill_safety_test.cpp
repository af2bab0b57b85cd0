// The game can be killed at any instant and restarted on the same folder: the store must
// then hold exactly the state of one completed flush, never a mix and never an older one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/file_pref_store.hpp"
#include "platform/store/fresh_folder.hpp"

namespace tz::quarn::platform {
namespace {

// Each flush writes generation k under three keys plus a varying number of extra keys, so
// that a torn or mixed file shows as keys that disagree.
void writeGeneration(FilePrefStore& store, std::int32_t k) {
    for (const char* key : {"a", "b", "c"}) store.setInt(key, k);
    for (int i = 0; i < 40; ++i) {
        std::string key = "extra" + std::to_string(i);
        if ((k + i) % 3 == 0) {
            store.remove(key);
        } else {
            store.setInt(key, k);
        }
    }
    store.flush();
}

std::size_t keyCount(std::int32_t k) {
    std::size_t n = 3;
    for (int i = 0; i < 40; ++i) n += (k + i) % 3 != 0 ? 1 : 0;
    return n;
}

[[noreturn]] void runWriter(const std::string& dir, int reportFd) {
    Log log;
    FilePrefStore store(dir, log);
    for (std::int32_t k = store.getInt("a") + 1; k < 1000000; ++k) {
        writeGeneration(store, k);
        if (::write(reportFd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) break;
    }
    _exit(0);
}

TEST(KillSafety, EveryRestartSeesOneCompleteFlush) {
    testing::FreshFolder folder;
    std::int32_t lastSeen = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runWriter(folder.path(), fds[1]);
        }
        ::close(fds[1]);
        // Let a few flushes complete, then kill the writer somewhere inside the next ones.
        std::int32_t reported = lastSeen;
        for (int flushes = 0; flushes < 1 + round % 4; ++flushes) {
            ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::int32_t more = 0;
        while (::read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) reported = more;
        ::close(fds[0]);

        Log log;
        FilePrefStore store(folder.path(), log);
        EXPECT_EQ(log.entries().size(), 0u) << log.entries().front().text;
        const std::int32_t k = store.getInt("a");
        // The flush under way at the kill may or may not have landed; nothing older may show.
        EXPECT_TRUE(k == reported || k == reported + 1) << "read " << k << ", last reported " << reported;
        for (const auto& [key, value] : store.all()) EXPECT_EQ(value, k) << key;
        EXPECT_EQ(store.all().size(), keyCount(k));
        lastSeen = k;
    }
}

}  // namespace
}  // namespace tz::quarn::platform
