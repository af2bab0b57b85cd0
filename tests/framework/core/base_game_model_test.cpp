/*
 * Pins down how the base game model treats its stored switches and its change notifications. Each
 * test builds a model over an in-memory store, then checks either what the model wrote there or
 * which callbacks ran. Construction itself reads and rewrites the store, so seeded values must be
 * in place before the model is made.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/base_game_model.hpp"
#include "platform/store/memory_pref_store.hpp"

namespace tz::quarn::framework::game {
namespace {

// Gives the tests a way to raise a notification under any name, without going through a switch.
class Model final : public BaseGameModel {
public:
    explicit Model(platform::PrefStore& store) : BaseGameModel(store) {}
    void notify(const std::string& name) { OnPropertyChanged(name); }
};

TEST(BaseGameModelTest, ConstructionWritesEverySwitchWithItsDefault) {
    platform::MemoryPrefStore store;
    Model model(store);
    // Compares the whole store, so an extra key would fail the test just as a missing one would.
    EXPECT_EQ(store.all(), (std::map<std::string, std::int32_t>{
                               {"IsAdminOn", 0}, {"IsHapticOn", 1}, {"IsJoystickOn", 1}, {"IsMusicOn", 1}, {"IsSoundOn", 1}}));
    EXPECT_TRUE(model.IsMusicOn());
    EXPECT_FALSE(model.IsAdminOn());
}

TEST(BaseGameModelTest, StoredValuesAreNormalisedAtConstruction) {
    struct Case {
        const char* key;
        std::int32_t stored;
        std::int32_t rewritten;
    };
    // Only an exact 1 survives as on: 2 and -1 are rewritten to 0, whatever the default of that
    // switch is.
    const Case cases[] = {
        {"IsSoundOn", 2, 0},  {"IsSoundOn", 0, 0},  {"IsSoundOn", 1, 1},  {"IsMusicOn", -1, 0},
        {"IsAdminOn", 1, 1},  {"IsAdminOn", 2, 0},  {"IsAdminOn", 0, 0},  {"IsHapticOn", 0, 0},
    };
    for (const Case& c : cases) {
        platform::MemoryPrefStore store({{c.key, c.stored}});
        Model first(store);
        Model second(store);  // a second load keeps what the first one wrote
        // The fallback of 99 matches no expected value, so a missing key cannot pass as a 0 or a
        // 1.
        EXPECT_EQ(store.getInt(c.key, 99), c.rewritten) << c.key << " stored as " << c.stored;
    }
}

TEST(BaseGameModelTest, EveryWriteNotifiesOnceWithTheSwitchName) {
    platform::MemoryPrefStore store;
    Model model(store);
    std::vector<std::string> names;
    const BaseGameModel* sender = nullptr;
    auto id = model.SubscribePropertyChanged([&](core::BaseModel& from, const core::PropertyChangedEventArgs& e) {
        sender = dynamic_cast<BaseGameModel*>(&from);
        names.push_back(e.PropertyName);
    });
    model.SetIsSoundOn(true);  // unchanged value still notifies
    model.SetIsAdminOn(true);
    EXPECT_EQ(names, (std::vector<std::string>{"IsSoundOn", "IsAdminOn"}));
    // The callback gets the model itself as sender, not a copy.
    EXPECT_EQ(sender, &model);
    EXPECT_EQ(store.getInt("IsAdminOn"), 1);

    model.UnsubscribePropertyChanged(id);
    model.SetIsMusicOn(false);
    // Still two names: the write to IsMusicOn came after the subscription ended.
    EXPECT_EQ(names.size(), 2u);
}

TEST(BaseGameModelTest, SubscribersAreCalledInOrderAndMayUnsubscribeWhileCalled) {
    platform::MemoryPrefStore store;
    Model model(store);
    std::vector<int> calls;
    // Declared before the subscription so that the callback can capture it by reference and read
    // the id assigned afterwards.
    core::BaseModel::Subscription first = 0;
    first = model.SubscribePropertyChanged([&](core::BaseModel& m, const core::PropertyChangedEventArgs&) {
        calls.push_back(1);
        m.UnsubscribePropertyChanged(first);
    });
    model.SubscribePropertyChanged([&](core::BaseModel&, const core::PropertyChangedEventArgs&) { calls.push_back(2); });
    model.notify("X");
    model.notify("X");
    // The first notification runs both, although the first callback removes itself midway; the
    // second finds only the other one left, which gives 1, 2, 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

}  // namespace
}  // namespace tz::quarn::framework::game
