/*
 * Checks that a list of fixed capacity keeps the newest items and gives them back oldest first, by
 * index and through front and back, also after it is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/recent_items.hpp"

namespace tz::quarn::platform {
namespace {

// Index 0 is the oldest item kept.
std::vector<std::string> contents(const RecentItems<std::string>& items) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < items.size(); ++i) out.push_back(items[i]);
    return out;
}

TEST(RecentItems, KeepsTheNewestOldestFirst) {
    struct Case {
        const char* what;
        std::size_t capacity;
        std::vector<std::string> pushed;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"empty", 3, {}, {}},
        {"under the capacity", 3, {"a", "b"}, {"a", "b"}},
        {"exactly full", 3, {"a", "b", "c"}, {"a", "b", "c"}},
        {"one over: the oldest goes", 3, {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"round more than once", 3, {"a", "b", "c", "d", "e", "f", "g"}, {"e", "f", "g"}},
        {"no room keeps nothing", 0, {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        RecentItems<std::string> items(c.capacity);
        // With seven pushes into three places, "a" to "d" are each pushed out in turn and "e",
        // "f", "g" remain.
        for (const std::string& s : c.pushed) items.push(s);
        EXPECT_EQ(contents(items), c.kept) << c.what;
        EXPECT_EQ(items.empty(), c.kept.empty()) << c.what;
        // An empty list has no first or last item to ask for.
        if (!c.kept.empty()) {
            EXPECT_EQ(items.front(), c.kept.front()) << c.what;
            EXPECT_EQ(items.back(), c.kept.back()) << c.what;
        }
    }
}

TEST(RecentItems, ClearStartsAfreshInTheSameRoom) {
    RecentItems<std::string> items(2);
    // Three pushes into two places, so clear() meets a list that has already dropped its oldest
    // item.
    for (const char* s : {"a", "b", "c"}) items.push(s);
    items.clear();
    EXPECT_TRUE(items.empty());
    items.push("d");
    EXPECT_EQ(contents(items), std::vector<std::string>{"d"});
    EXPECT_EQ(items.capacity(), 2u);
}

}  // namespace
}  // namespace tz::quarn::platform
