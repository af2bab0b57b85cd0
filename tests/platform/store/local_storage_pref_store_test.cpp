/*
 * Runs the browser-side store against an in-memory map that can refuse access or writes on demand.
 * Page loads are imitated by constructing another store over the same map, so what the new one
 * reads must have gone through storage. Like the file store, it has to set damaged text aside,
 * keep playing from memory when saving fails, and report each trouble once; here the time between
 * retries is also tested, with a clock the test moves by hand.
 */
#include "platform/store/local_storage_pref_store.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {
namespace {

// localStorage as a map, with the failures a browser can show.
class FakeStorage : public StringStorage {
public:
    std::map<std::string, std::string> items;
    std::string unavailableReason;  // non-empty: the probe fails
    bool quotaFull = false;         // every write fails
    int writes = 0;
    // Counts refused writes too, while writes counts only those that stored something; the
    // difference shows how often a full storage was tried.
    int tries = 0;

    bool available(std::string& reason) override {
        reason = unavailableReason;
        return unavailableReason.empty();
    }
    // A missing item and an empty text are different answers: the first is a normal first start,
    // the second is treated as damaged.
    std::optional<std::string> get(const std::string& key) override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& key, const std::string& value, std::string& error) override {
        ++tries;
        if (quotaFull) {
            error = "QuotaExceededError";
            return false;
        }
        ++writes;
        items[key] = value;
        return true;
    }
};

// Held as a std::string so that the tests can append suffixes such as ".corrupt-1" to it.
const std::string kItem = LocalStoragePrefStore::kItem;

class LocalStoragePrefStoreTest : public ::testing::Test {
protected:
    FakeStorage storage;
    Log log;
};

TEST_F(LocalStoragePrefStoreTest, KeepsValuesAcrossPageLoadsInTheNativeFileFormat) {
    {
        LocalStoragePrefStore store(storage, log);
        store.setInt("Level", 3);
        store.setInt("TotalMoney", 250);
        store.flush();
        store.setInt("Level", 3);  // unchanged: no second write
        store.flush();
    }
    EXPECT_EQ(storage.writes, 1);
    // Parsed with the same function the file store's tests use, which is what ties the two formats
    // together.
    PrefsParse parsed = parsePrefsJson(storage.items.at(kItem));
    ASSERT_TRUE(parsed.ok()) << parsed.problem;
    EXPECT_EQ(parsed.values, (std::map<std::string, std::int32_t>{{"Level", 3}, {"TotalMoney", 250}}));

    LocalStoragePrefStore reloaded(storage, log);
    EXPECT_EQ(reloaded.getInt("Level"), 3);
    EXPECT_EQ(reloaded.getInt("TotalMoney"), 250);
    reloaded.remove("Level");
    reloaded.flush();
    EXPECT_FALSE(LocalStoragePrefStore(storage, log).has("Level"));
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(LocalStoragePrefStoreTest, BadTextIsKeptAsideWithOneWarningAndTheGameStartsFromDefaults) {
    // Each text fails in its own way. 4294967296 is 2^32, which would turn into a believable 0 if
    // it were cut to 32 bits.
    const std::string texts[] = {"", "{\"Level\":", "[1,2]", "{\"Level\":1.5}", "{\"Level\":4294967296}",
                                 "{\"Level\":{\"x\":1}}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("item text: " + text);
        FakeStorage fresh;
        fresh.items[kItem] = text;
        // Occupies the first number, so the new bad text has to go to ".corrupt-2" and leave this
        // one alone.
        fresh.items[kItem + ".corrupt-1"] = "an earlier bad text";
        Log lines;
        LocalStoragePrefStore store(fresh, lines);
        EXPECT_TRUE(store.all().empty());
        EXPECT_FALSE(store.unavailable());
        ASSERT_EQ(lines.entries().size(), 1u);
        EXPECT_EQ(lines.entries()[0].level, LogLevel::Warning);
        EXPECT_NE(lines.entries()[0].text.find(kItem + ".corrupt-2"), std::string::npos) << lines.entries()[0].text;
        EXPECT_EQ(fresh.items.at(kItem + ".corrupt-1"), "an earlier bad text");
        EXPECT_EQ(fresh.items.at(kItem + ".corrupt-2"), text);

        store.setInt("Level", 2);
        store.flush();
        EXPECT_TRUE(parsePrefsJson(fresh.items.at(kItem)).ok());
    }
}

TEST_F(LocalStoragePrefStoreTest, BadTextThatCannotBeKeptAsideIsNeverOverwritten) {
    storage.items[kItem] = "{\"Level\": oops";
    // Set before the store is constructed, because the constructor is what tries to copy the bad
    // text aside. Reading still works, so the store knows there is something to protect.
    storage.quotaFull = true;
    LocalStoragePrefStore store(storage, log);
    EXPECT_TRUE(store.unavailable());
    // Writes would succeed from here on, but the store stays unavailable for its lifetime;
    // otherwise this flush would replace the only copy of the bad text.
    storage.quotaFull = false;
    store.setInt("Level", 2);
    store.flush();
    EXPECT_EQ(storage.items.at(kItem), "{\"Level\": oops");
    EXPECT_EQ(store.getInt("Level"), 2);  // the session still plays
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("QuotaExceededError"), std::string::npos);
}

TEST_F(LocalStoragePrefStoreTest, WithoutStorageThePlayGoesOnInMemoryAndSaysSoOnce) {
    storage.unavailableReason = "SecurityError";
    LocalStoragePrefStore store(storage, log);
    EXPECT_TRUE(store.unavailable());
    store.setInt("Level", 4);
    store.flush();
    store.flush();
    EXPECT_EQ(store.getInt("Level"), 4);
    EXPECT_EQ(storage.writes, 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_NE(log.entries()[0].text.find("SecurityError"), std::string::npos);
}

TEST_F(LocalStoragePrefStoreTest, AFailedSaveIsReportedOnceAndRetriedUntilItWorks) {
    LocalStoragePrefStore store(storage, log);
    storage.quotaFull = true;
    store.setInt("Level", 5);
    store.flush();
    store.flush();
    // A failed write must leave the change marked as pending, or the later flush would find
    // nothing to save.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    storage.quotaFull = false;
    store.flush();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(LocalStoragePrefStore(storage, log).getInt("Level"), 5);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(LocalStoragePrefStoreTest, AFullStorageIsTriedAgainAfterGrowingPausesAndThePlayerIsToldOnce) {
    using Clock = LocalStoragePrefStore::Clock;
    // Declared before the store, whose clock reads it by reference, so it outlives the store.
    Clock::time_point now{};
    LocalStoragePrefStore store(storage, log, [&now] { return now; });
    int notices = 0;
    store.setSaveFailureNotice([&notices](const std::string&) { ++notices; });
    storage.quotaFull = true;
    store.setInt("Level", 5);
    // Five seconds of frames: tries at 0 s, then after pauses of 1 s and 2 s, not 300 of them.
    for (int frame = 0; frame < 300; ++frame) {
        store.endOfFrame();
        // A new value after every frame end keeps the store changed, so only the pauses, and not a
        // lack of changes, can hold the tries down.
        store.setInt("Money", frame);
        // Integer division gives 16 ms a frame, so the loop covers 4.8 s. The tries fall at 0 s,
        // about 1 s and about 3 s, and the next pause outlasts the 1.8 s that remain.
        now += std::chrono::milliseconds(1000 / 60);
    }
    EXPECT_EQ(storage.tries, 3);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // A scene load does not wait for the pause.
    storage.quotaFull = false;
    store.flush();
    // 299 was set after the last frame end, so it reached storage through the flush alone. That
    // was the fourth try.
    EXPECT_EQ(LocalStoragePrefStore(storage, log).getInt("Money"), 299);
    store.endOfFrame();
    EXPECT_EQ(storage.tries, 4) << "nothing changed since, nothing written";
}

TEST_F(LocalStoragePrefStoreTest, RefusesKeysThatAreNotUtf8) {
    LocalStoragePrefStore store(storage, log);
    // The byte 0xFF cannot occur in UTF-8. The key is turned away when it is set, so the flush has
    // no change to write.
    store.setInt(std::string("Level\xff"), 1);
    store.flush();
    EXPECT_TRUE(store.all().empty());
    EXPECT_EQ(storage.writes, 0);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace tz::quarn::platform
