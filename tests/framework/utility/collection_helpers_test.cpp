/*
 * Checks small value and list helpers by their results and by the errors they log. The shuffles
 * are judged on lists holding 0 to n-1, where a value is also its original index, so lost,
 * repeated and unmoved elements can be recognised. The unseeded shuffle needs an engine with an
 * active scene, which the fixture loads before a test body; the seeded forms run without either.
 * Tests of refused input create an engine first and then count the error entries in its log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "framework/extensions/list_extensions.hpp"
#include "framework/extensions/vector3_extensions.hpp"
#include "framework/utility/get_or_add_component_utility.hpp"
#include "framework/utility/level_utility.hpp"
#include "framework/utility/matrix_id.hpp"
#include "framework/utility/serializable_vector3.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::framework::utility {
namespace {

using extensions::ListExtensions;
using extensions::Vector3Extensions;

// n must not be negative, since the cast would turn it into a huge size. Zero gives an empty list.
std::vector<int> iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Takes a copy, so sorting leaves the caller's list in its shuffled order. A duplicate shows up
// after sorting: {2, 0, 0} becomes {0, 0, 2}, which differs from {0, 1, 2}.
bool isPermutationOfIota(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v == iota(static_cast<int>(v.size()));
}

// Following i -> v[i] from 0 visits every index before coming back.
bool isSingleCycle(const std::vector<int>& v) {
    // {1, 2, 0} returns to 0 after three steps and passes, while {1, 0, 2} is back after two and
    // fails. The bound on steps ends walks that never return: {1, 1} stops at three steps, which
    // is not its size. The list must not be empty, because the first element is read before any
    // test.
    std::size_t steps = 0;
    int at = 0;
    do {
        at = v[static_cast<std::size_t>(at)];
        ++steps;
    } while (at != 0 && steps <= v.size());
    return steps == v.size();
}

TEST(MatrixIdTest, OperatorsAndText) {
    EXPECT_EQ((MatrixId(2, 3) + MatrixId(1, 1)).ToString(), "[3,4]");
    EXPECT_EQ((MatrixId(2, 3) * 2).ToString(), "[4,6]");
    EXPECT_EQ((MatrixId(-2, 3) * -1).ToString(), "[2,-3]");
    EXPECT_TRUE(MatrixId(1, 2) == MatrixId(1, 2));
    EXPECT_FALSE(MatrixId(1, 2) != MatrixId(1, 2));
    EXPECT_TRUE(MatrixId(1, 2) != MatrixId(1, 3));
    EXPECT_TRUE(MatrixId(1, 2) != MatrixId(0, 2));
    // Overflow wraps instead of being undefined.
    EXPECT_EQ((MatrixId(INT32_MAX, 0) + MatrixId(1, 0)).RowId(), INT32_MIN);
}

TEST(Vector3ExtensionsTest, ConvertsBothWays) {
    // These three numbers have exact float forms, so the comparisons need no tolerance.
    SerializableVector3 saved = Vector3Extensions::FromVector3(platform::Vec3(1.5f, -2.0f, 100.0f));
    EXPECT_EQ(saved, SerializableVector3(1.5f, -2.0f, 100.0f));
    EXPECT_EQ(Vector3Extensions::ToVector3(saved), platform::Vec3(1.5f, -2.0f, 100.0f));
}

TEST(LevelUtilityTest, IdsBelowTheCountOnceThenACycleAboveTheRestriction) {
    struct Case {
        int levelId, restrictionId, levelCount, expected;
    };
    // An id below the count comes back unchanged. From the count on, the expected ids run through
    // restrictionId to levelCount - 1 again and again. With restriction 3 and count 10 that cycle
    // has 7 levels: 16 gives 3 + (16 - 10) % 7 = 9, and 17 gives 3 + 7 % 7 = 3. With restriction 9
    // a single level is left, so 10 and 11 both give 9.
    const Case cases[] = {
        {0, 3, 10, 0},  {5, 3, 10, 5},  {9, 3, 10, 9},  {10, 3, 10, 3}, {11, 3, 10, 4}, {16, 3, 10, 9},
        {17, 3, 10, 3}, {23, 3, 10, 9}, {24, 3, 10, 3}, {12, 0, 10, 2}, {25, 0, 10, 5}, {7, 9, 10, 7},
        {10, 9, 10, 9}, {11, 9, 10, 9}, {0, 0, 1, 0},   {5, 0, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelUtility::GetRestrictedLevelId(c.levelId, c.restrictionId, c.levelCount), c.expected)
            << c.levelId << " " << c.restrictionId << " " << c.levelCount;
    }
}

TEST(LevelUtilityTest, ImpossibleRestrictionsGiveZeroAndAnError) {
    platform::Engine engine;
    struct Case {
        int restrictionId, levelCount;
    };
    // The first two cases have no levels at all; in the last two the restriction is at or past the
    // count, so the cycle would be empty.
    for (Case c : {Case{0, 0}, Case{0, -3}, Case{10, 10}, Case{12, 10}}) {
        // Cleared before each call, so the count of one belongs to this case alone.
        engine.log().clear();
        EXPECT_EQ(LevelUtility::GetRestrictedLevelId(15, c.restrictionId, c.levelCount), 0);
        EXPECT_EQ(engine.log().count(platform::LogLevel::Error), 1u);
    }
}

// The unseeded shuffle draws from the active scene's generator.
class ListExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene's setup does nothing; the scene has to be registered under its name before it
        // can be loaded, and loaded before the engine has an active one.
        engine.scenes().add("Test", [](platform::Scene&) {});
        engine.loadNow("Test");
    }
    platform::Engine engine;
};

TEST_F(ListExtensionsTest, UnseededShuffleMovesEveryElementInOneCycle) {
    for (int n = 2; n <= 9; ++n) {
        for (int round = 0; round < 40; ++round) {
            std::vector<int> list = iota(n);
            ListExtensions::Shuffle(list);
            ASSERT_TRUE(isPermutationOfIota(list));
            // A single cycle is stricter than a permutation: with two or more elements it also
            // means that no element kept its index.
            ASSERT_TRUE(isSingleCycle(list)) << "n=" << n;
        }
    }
    std::vector<std::string> two{"a", "b"};
    ListExtensions::Shuffle(two);
    // Two elements have just one arrangement in a single cycle, the swap, so this result is
    // certain although the shuffle is random.
    EXPECT_EQ(two, (std::vector<std::string>{"b", "a"}));
    std::vector<int> none, one{7};
    ListExtensions::Shuffle(none);
    ListExtensions::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExtensionsReplayTest, UnseededShuffleRepeatsWithTheEngineSeed) {
    // Builds a new engine on each call, so both runs with seed 3 start from the same generator
    // state. A shared engine would carry on from where the first shuffle left the generator.
    auto shuffledInFreshGame = [](std::uint64_t seed) {
        platform::Engine engine(platform::EngineConfig{seed});
        engine.scenes().add("Test", [](platform::Scene&) {});
        engine.loadNow("Test");
        std::vector<int> list = iota(20);
        ListExtensions::Shuffle(list);
        return list;
    };
    EXPECT_EQ(shuffledInFreshGame(3), shuffledInFreshGame(3));
    EXPECT_NE(shuffledInFreshGame(3), shuffledInFreshGame(4));
}

TEST(ListExtensionsNoSceneTest, UnseededShuffleWithoutASceneLeavesTheList) {
    platform::Engine engine;
    std::vector<int> list = iota(5);
    ListExtensions::Shuffle(list);
    // Without an active scene there is no generator to draw from, so the list keeps its order and
    // one error is logged.
    EXPECT_EQ(list, iota(5));
    EXPECT_EQ(engine.log().count(platform::LogLevel::Error), 1u);
}

TEST(ListExtensionsSeededTest, SeededShuffleIsRepeatableAndCanKeepElementsInPlace) {
    std::vector<int> a = iota(12), b = iota(12);
    // No engine exists in this test: the seed argument alone decides the order.
    ListExtensions::Shuffle(a, 42);
    ListExtensions::Shuffle(b, 42);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(isPermutationOfIota(a));
    EXPECT_NE(a, iota(12));

    // Unlike the unseeded form, j may equal i: over many seeds a pair stays as often as not.
    int stayed = 0;
    for (int seed = 0; seed < 200; ++seed) {
        std::vector<int> pair{0, 1};
        ListExtensions::Shuffle(pair, seed);
        stayed += pair[0] == 0;
    }
    // An even chance would give about 100 of 200. The limits are wide because the seeds are fixed
    // and the test asks for rough balance, not an exact share.
    EXPECT_GT(stayed, 50);
    EXPECT_LT(stayed, 150);
}

TEST(ListExtensionsSeededTest, RestrictedShuffleKeepsTheHeadAndShufflesTheRest) {
    const std::vector<int> start = iota(8);
    for (int restriction : {-2, 0, 1, 3, 7, 8, 12}) {
        SCOPED_TRACE(restriction);
        std::vector<int> list = start;
        ListExtensions::ShuffleRestricted(list, restriction, 5);

        // A restriction outside the list is clamped: -2 acts as 0 and shuffles everything, 12 acts
        // as 8 and shuffles nothing. For 3 the head is 0, 1, 2 and the rest is 3 to 7.
        std::size_t head = static_cast<std::size_t>(std::clamp(restriction, 0, 8));
        std::vector<int> rest(start.begin() + static_cast<std::ptrdiff_t>(head), start.end());
        // The expected tail is made by shuffling it as a list of its own with the same seed. The
        // restricted form must therefore draw exactly as a plain shuffle of that shorter list
        // would.
        ListExtensions::Shuffle(rest, 5);
        std::vector<int> expected(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(head));
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(list, expected);
    }
}

TEST_F(ListExtensionsTest, UnseededRestrictedShuffleMovesEveryElementAfterTheHead) {
    std::vector<int> list = iota(7);
    ListExtensions::ShuffleRestricted(list, 3);
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 3), iota(3));
    // Values equal their starting index here, so a match would mean an element stayed in place.
    for (std::size_t i = 3; i < list.size(); ++i) EXPECT_NE(list[i], static_cast<int>(i));
    std::vector<int> all = iota(4);
    ListExtensions::ShuffleRestricted(all, 4);
    EXPECT_EQ(all, iota(4));
}

TEST(ListExtensionsSeededTest, RandomItemIsRepeatableAndReachesEveryIndex) {
    const std::vector<std::string> list{"a", "b", "c", "d"};
    EXPECT_EQ(ListExtensions::GetRandomItem(list, 9), ListExtensions::GetRandomItem(list, 9));
    std::vector<std::string> seen;
    for (int seed = 0; seed < 100; ++seed) seen.push_back(*ListExtensions::GetRandomItem(list, seed));
    // Sorting and dropping repeats leaves one copy of each item drawn. The result can be compared
    // with the source directly because that list is already sorted and free of duplicates.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, list);
}

TEST(ListExtensionsSeededTest, RandomItemOfAnEmptyListIsNoneWithAnError) {
    platform::Engine engine;
    EXPECT_FALSE(ListExtensions::GetRandomItem(std::vector<int>{}, 1).has_value());
    EXPECT_EQ(engine.log().count(platform::LogLevel::Error), 1u);
}

TEST(ListExtensionsSeededTest, DictReverseKeepsTheKeysAndReversesTheValues) {
    using Dict = std::map<std::string, int>;
    // The keys keep their order and the values are dealt out from the far end, so "a" takes the 3
    // of "c" while "b" in the middle keeps its 2.
    EXPECT_EQ(ListExtensions::DictReverse(Dict{{"a", 1}, {"b", 2}, {"c", 3}}), (Dict{{"a", 3}, {"b", 2}, {"c", 1}}));
    EXPECT_EQ(ListExtensions::DictReverse(Dict{{"a", 1}}), (Dict{{"a", 1}}));
    EXPECT_TRUE(ListExtensions::DictReverse(Dict{}).empty());
}

// Two empty types suffice, since components are looked up by type. Other shows that removing a
// Marker leaves its neighbours alone.
struct Marker : platform::Component {};
struct Other : platform::Component {};

TEST_F(ListExtensionsTest, GetOrAddComponentAddsOnlyWhenMissingAndRemoveDestroysIt) {
    platform::GameObject& object = engine.scene()->createObject("o");
    Marker& existing = object.addComponent<Marker>();
    object.addComponent<Other>();

    // Comparing addresses proves that the existing component came back and not an equal new one.
    EXPECT_EQ(&GetOrAddComponentUtility::GetOrAddComponent<Marker>(object), &existing);
    EXPECT_EQ(object.componentCount(), 2u);

    GetOrAddComponentUtility::RemoveComponent<Marker>(object);
    // A frame is run so that the removal has taken effect before the component is looked up.
    engine.frame(1.0 / 60);
    EXPECT_EQ(object.getComponent<Marker>(), nullptr);
    EXPECT_NE(object.getComponent<Other>(), nullptr);
    GetOrAddComponentUtility::RemoveComponent<Marker>(object);  // none left: nothing happens

    Marker& added = GetOrAddComponentUtility::GetOrAddComponent<Marker>(object);
    EXPECT_EQ(object.getComponent<Marker>(), &added);
    // Two again: the Other that was there all along and the new Marker.
    EXPECT_EQ(object.componentCount(), 2u);
}

}  // namespace
}  // namespace tz::quarn::framework::utility
