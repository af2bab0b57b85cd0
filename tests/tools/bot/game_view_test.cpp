// Reading the driver's answers: the documented state object, refusals, and answers that lack
// what the bot plays by.
#include <gtest/gtest.h>

#include "bot/game_view.hpp"

namespace tz::quarn::tools::bot {
namespace {

// A state answer as the driver documents it, trimmed to three slots.
const char* kRecordedState = R"({"ok":true,"frame":120,"time":2.0,"time_scale":1,"scene_loads":1,
 "level":3,"total_money":250,"money":40,"tutorial":3,"phase":"board",
 "panels":{"success":false,"fail":false,"settings":false},
 "buttons":{"buy":{"visible":true,"interactable":true,"rect":[40,60,200,120]},
            "start":{"visible":true,"interactable":false,"rect":[480,60,200,120]},
            "next":{"visible":false,"interactable":true,"rect":[260,400,200,120]},
            "restart":{"visible":false,"interactable":true,"rect":[260,400,200,120]},
            "settings":{"visible":true,"interactable":true,"rect":[620,1180,80,80]}},
 "labels":{"wallet":"250","level":"x","level_money":"0","version":"V.1.0"},
 "slots":[{"id":0,"column":0,"full":true,"stored_level":4,"highlighted":false,"screen":[100,300]},
          {"id":1,"column":1,"full":false,"stored_level":0,"highlighted":false,"screen":[200,300]},
          {"id":2,"column":2,"full":true,"stored_level":2,"highlighted":false,"screen":[300,300]}],
 "squad":[],"hazards":[],"pickups":[],"level_template":5,"level_end":{"count":0},"screen":[720,1280]})";

// Reading takes two steps, first the JSON text and then the view. Each is asserted before its
// result is dereferenced, with the error text as the failure message.
TEST(GameView, ReadsTheDocumentedStateObject) {
    std::string error;
    auto answer = parseAnswer(kRecordedState, error);
    ASSERT_TRUE(answer) << error;
    auto v = readGameView(*answer, error);
    ASSERT_TRUE(v) << error;
    EXPECT_DOUBLE_EQ(v->time, 2.0);
    EXPECT_EQ(v->level, 3);
    EXPECT_EQ(v->totalMoney, 250);
    EXPECT_EQ(v->levelTemplate, 5);
    EXPECT_EQ(v->phase, "board");
    EXPECT_TRUE(v->buy.reacts());
    // Visible but not interactable, the reverse of the next button below. Together the two show
    // that a button needs both flags to react.
    EXPECT_FALSE(v->start.reacts());
    EXPECT_FALSE(v->next.reacts());  // hidden, though interactable
    // Slot 1 is the empty one in the recorded state. It is also left out of the squad levels
    // below, which keep slot order: 4 from slot 0, then 2 from slot 2.
    EXPECT_TRUE(v->hasFreeSlot());
    EXPECT_EQ(v->squadLevels(), (std::vector<int>{4, 2}));
}

// Covers well-formed refusals, with and without a reason, as well as answers that are not JSON,
// not an object or lack the ok field.
TEST(GameView, RefusalsAndBrokenAnswersGiveAReason) {
    struct Case {
        const char* answer;
        const char* reasonPart;
    } cases[] = {
        {R"({"ok":false,"error":"Command 'tap' is not available in this build."})", "not available in this build"},
        {R"({"ok":false})", "without a reason"},
        {"not json", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"frame":1})", "no \"ok\""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(parseAnswer(c.answer, error)) << c.answer;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.answer << " -> " << error;
    }
}

TEST(GameView, NamesTheFirstFieldItCannotRead) {
    struct Case {
        // The expected name is not always the path: removing the field from slot 1 is reported as
        // "slots[].stored_level", without the index.
        const char* pointer;  // removed from the recorded state
        const char* named;
    } cases[] = {
        {"/phase", "\"phase\""},
        {"/slots", "\"slots\""},
        {"/buttons/start", "\"buttons.start\""},
        {"/buttons/buy/interactable", "\"buttons.buy.interactable\""},
        {"/slots/1/stored_level", "\"slots[].stored_level\""},
        {"/panels", "\"panels\""},
        {"/total_money", "\"total_money\""},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so exactly one field is absent at a time.
        Json state = Json::parse(kRecordedState);
        Json::json_pointer p(c.pointer);
        // A key is erased through the object that holds it. For /buttons/buy/interactable that is
        // /buttons/buy with the key interactable, and for /phase it is the root.
        state.at(p.parent_pointer()).erase(p.back());
        std::string error;
        EXPECT_FALSE(readGameView(state, error)) << c.pointer;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.pointer << " -> " << error;
    }
    // Wrong types count as missing rather than being coerced.
    Json state = Json::parse(kRecordedState);
    state["level"] = "3";
    std::string error;
    EXPECT_FALSE(readGameView(state, error));
    // The quotes are part of the search, so a complaint about "level_template" would not pass for
    // one about "level".
    EXPECT_NE(error.find("\"level\""), std::string::npos) << error;
    // Optional: a state that does not say the template still plays.
    state = Json::parse(kRecordedState);
    // The state was parsed again just before, so level is a number once more and the template is
    // the only thing absent.
    state.erase("level_template");
    auto v = readGameView(state, error);
    ASSERT_TRUE(v) << error;
    // The value -1 marks an unknown template and stays distinct from index 0, which the fake game
    // reports for level 1.
    EXPECT_EQ(v->levelTemplate, -1);
}

}  // namespace
}  // namespace tz::quarn::tools::bot
