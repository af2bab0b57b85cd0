// What every preference store backend promises, run against each of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/store/file_pref_store.hpp"
#include "platform/store/fresh_folder.hpp"
#include "platform/store/memory_pref_store.hpp"

namespace tz::quarn::platform {
namespace {

using testing::FreshFolder;

// One way to build a store. The name becomes the end of the test's name, and a backend without
// files may ignore the folder and the log.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<PrefStore>(const std::string& folder, Log& log)> make;
};

class PrefStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    FreshFolder folder;
    Log log;
    // Must stay below folder and log: members are initialised in order of declaration and this
    // line uses both, and the store is then destroyed before them.
    std::unique_ptr<PrefStore> store = GetParam().make(folder.path(), log);
};

TEST_P(PrefStoreContract, MissingKeyReadsAsFallback) {
    EXPECT_FALSE(store->has("Level"));
    EXPECT_EQ(store->getInt("Level"), 0);
    EXPECT_EQ(store->getInt("Level", 7), 7);
}

TEST_P(PrefStoreContract, SetOverwriteAndRemove) {
    store->setInt("Level", 3);
    EXPECT_TRUE(store->has("Level"));
    EXPECT_EQ(store->getInt("Level", 7), 3);
    store->setInt("Level", 0);  // a stored 0 is not the fallback
    EXPECT_EQ(store->getInt("Level", 7), 0);
    store->remove("Level");
    EXPECT_FALSE(store->has("Level"));
    EXPECT_EQ(store->getInt("Level", 7), 7);
    store->remove("Level");  // removing a missing key is harmless
    EXPECT_FALSE(store->has("Level"));
}

TEST_P(PrefStoreContract, KeepsTheFullIntRangeAndListsKeysInOrder) {
    store->setInt("b", std::numeric_limits<std::int32_t>::max());
    store->setInt("a", std::numeric_limits<std::int32_t>::min());
    // Names sort by character code and not as numbers: at the first difference '1' comes before
    // '2', so PlayerLevel10 precedes PlayerLevel2, and capitals come before small letters.
    store->setInt("PlayerLevel10", 15);
    store->setInt("PlayerLevel2", 1);
    std::map<std::string, std::int32_t> expected{{"PlayerLevel10", 15},
                                                 {"PlayerLevel2", 1},
                                                 {"a", std::numeric_limits<std::int32_t>::min()},
                                                 {"b", std::numeric_limits<std::int32_t>::max()}};
    EXPECT_EQ(store->all(), expected);
    // Saving must not change what the store answers, nor write to the log when all goes well.
    store->flush();
    EXPECT_EQ(store->all(), expected);
    EXPECT_EQ(log.entries().size(), 0u);
}

// The last argument names the runs, giving for example
// Backends/PrefStoreContract.SetOverwriteAndRemove/File. Those names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, PrefStoreContract,
    ::testing::Values(
        Backend{"Memory", [](const std::string&, Log&) { return std::make_unique<MemoryPrefStore>(); }},
        Backend{"File",
                [](const std::string& dir, Log& log) { return std::make_unique<FilePrefStore>(dir, log); }}),
    [](const ::testing::TestParamInfo<Backend>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tz::quarn::platform
