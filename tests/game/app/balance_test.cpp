// The balance file: the shipped file holds the built-in values, reading and writing agree,
// a fault names its field, and the game plays what the file says (or the last good version
// of an edit that broke it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/driver.hpp"
#include "game/app/asset_text.hpp"
#include "game/app/balance_file.hpp"
#include "platform/net/asset_folder.hpp"

namespace tz::quarn::testing {
namespace {

// The shipped file is compared with a default Balance, so changing a number in just one of the two
// places fails here: they have to be changed together.
TEST(BalanceFile, TheShippedFileHoldsTheBuiltInValuesAndReadsBackWhatIsWritten) {
    std::string reason;
    auto text = game::readAssetText(game::kBalanceFile, game::BalanceLimits::kFileBytes, reason);
    ASSERT_TRUE(text) << reason;
    std::string error;
    auto shipped = game::parseBalance(*text, error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(*shipped, game::Balance{});

    // The edits touch all four sections and cover whole numbers, a pair and decimals. 0.45f and
    // 0.3f have no exact binary form, so equality after the trip through text needs enough digits
    // to be written.
    game::Balance edited;
    edited.economy.unitPrice = 75;
    edited.economy.wallReward = 35;
    edited.unit.ballTiers = {2, 9};
    edited.hazard.lateRaiseEvery = 8;
    edited.run.secondsPerUnit = 0.45f;
    edited.run.stepBackSeconds = 0.3f;
    // The default balance alone would prove little, because a field the reader skipped would still
    // come out right; the edited one exposes it.
    for (const game::Balance& b : {game::Balance{}, edited}) {
        auto back = game::parseBalance(game::balanceText(b), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, b);
    }
    // A file may give only what it changes.
    auto partial = game::parseBalance(R"({"economy": {"unit_price": 40}})", error);
    ASSERT_TRUE(partial) << error;
    EXPECT_EQ(partial->economy.unitPrice, 40);
    // A section the file leaves out keeps its built-in values.
    EXPECT_EQ(partial->unit, game::UnitBalance{});
}

TEST(BalanceFile, AFaultNamesItsField) {
    // Nested names are joined by dots and list positions stand in brackets, as in
    // unit.ball_tiers[0]; a fault of the whole text is put under (file). The pair [6, 3] gets the
    // same message as the single [3], since its order counts too.
    const struct {
        const char* text;
        const char* error;  // the start of the error
    } cases[] = {
        {"[]", "(file): must be a JSON object"},
        {R"({"economy": {"unit_price": 100,}})", "(file): is not valid JSON: line 1"},
        {R"({"econmy": {}})", "econmy: is not a field of this object"},
        {R"({"economy": {"price": 100}})", "economy.price: is not a field of this object"},
        // Of two misspelt names the first by name is said, whatever order the file has them in.
        {R"({"unit": {"speed": 1, "damage": 2}})", "unit.damage: is not a field of this object"},
        {R"({"economy": {"unit_price": 0}})", "economy.unit_price: must be a whole number from 1 to 1000000"},
        {R"({"economy": {"starting_money": 12.5}})", "economy.starting_money: must be a whole number from 0"},
        {R"({"economy": {"hazard_reward": {"wall": -1}}})", "economy.hazard_reward.wall: must be a whole number"},
        {R"({"economy": {"hazard_reward": 20}})", "economy.hazard_reward: must be a JSON object"},
        {R"({"unit": {"base_damage": 0}})", "unit.base_damage: must be a whole number from 1"},
        {R"({"unit": {"ball_tiers": [6, 3]}})", "unit.ball_tiers: must be two whole numbers"},
        {R"({"unit": {"ball_tiers": [3]}})", "unit.ball_tiers: must be two whole numbers"},
        {R"({"unit": {"ball_tiers": [0, 3]}})", "unit.ball_tiers[0]: must be a whole number from 1"},
        {R"({"hazard": {"late_raise": {"every": 0}}})", "hazard.late_raise.every: must be a whole number from 1"},
        {R"({"hazard": {"base_health": 2000000}})", "hazard.base_health: must be a whole number from 1 to 1000000"},
        {R"({"run": {"seconds_per_unit": 0}})", "run.seconds_per_unit: must be a number from 0.05 to 5"},
        // Faster, a unit steps over the level end's triggers and stands at the track's end for ever.
        {R"({"run": {"seconds_per_unit": 0.001}})", "run.seconds_per_unit: must be a number from 0.05 to 5"},
        {R"({"run": {"seconds_per_unit": 1e-30}})", "run.seconds_per_unit: must be a number from 0.05 to 5"},
        {R"({"run": {"seconds_per_unit": 5.01}})", "run.seconds_per_unit: must be a number from 0.05 to 5"},
        {R"({"run": {"step_back_distance": "1"}})", "run.step_back_distance: must be a number from 0.01 to 10"},
        {R"({"run": {"step_back_distance": 10.5}})", "run.step_back_distance: must be a number from 0.01 to 10"},
        // A step back too short for the tween system to count in steps.
        {R"({"run": {"step_back_seconds": 1e-38}})", "run.step_back_seconds: must be a number from 0.05 to 5"},
        {R"({"run": {"step_back_seconds": 0.04}})", "run.step_back_seconds: must be a number from 0.05 to 5"},
        {R"({"run": {"step_back_seconds": 61}})", "run.step_back_seconds: must be a number from 0.05 to 5"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the case before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(game::parseBalance(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so 0 means the message
        // begins with the expected text and its tail is free to differ.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
    }
}

// The game on an asset folder of its own: the shipped level templates and a balance file
// the test writes.
class BalanceInPlay : public ::testing::Test {
protected:
    BalanceInPlay() {
        namespace fs = std::filesystem;
        // The test's name keeps the folders of the two tests apart, and clearing the path first
        // removes what an earlier run under the same name may have left.
        folder_ = fs::temp_directory_path() /
                  ("ms_balance_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Kept for two uses: the level templates are copied from it, and the destructor sets it
        // back.
        previous_ = platform::assetFolder();
        fs::copy(fs::path(previous_) / "Levels", folder_ / "Levels", fs::copy_options::recursive);
        // The first pickup of level 1 names no value of its own, so the balance's counts.
        const fs::path first = folder_ / "Levels" / "Level_01.json";
        // The reading stream is gone when this statement ends, before the same file is opened for
        // writing and thereby emptied.
        nlohmann::json level = nlohmann::json::parse(std::ifstream(first));
        level["pickups"][0].erase("value");
        std::ofstream(first) << level.dump(2);
        // Happens in the constructor, so a driver made in a test body already starts on this
        // folder.
        platform::setAssetFolder(folder_.string());
    }
    // A test's driver is a local of its body and is gone before this runs, so the folder is not
    // removed under a running game.
    ~BalanceInPlay() override {
        platform::setAssetFolder(previous_);
        std::filesystem::remove_all(folder_);
    }
    // Replaces the whole file, and the stream closes within the statement, so a following reload
    // meets the complete text.
    void writeBalance(const std::string& text) { std::ofstream(folder_ / game::kBalanceFile) << text; }

    // An answer that is not JSON makes parse throw, which fails the test.
    nlohmann::json run(tools::Driver& driver, const std::string& line) {
        std::string answer;
        driver.runLine(line, answer);
        return nlohmann::json::parse(answer);
    }

    std::filesystem::path folder_;
    std::string previous_;
};

TEST_F(BalanceInPlay, TheGamePlaysTheNumbersOfTheFile) {
    game::Balance b;
    b.economy.unitPrice = 40;
    b.economy.startingMoney = 130;
    b.economy.pickupValue = 7;
    b.unit.baseHealth = 25;
    b.hazard.baseHealth = 9;
    // Written before the driver exists, so the first load already finds these numbers.
    writeBalance(game::balanceText(b));
    tools::Driver driver(platform::HostConfig{});
    run(driver, "step 0.1");
    nlohmann::json state = run(driver, "state");
    EXPECT_EQ(state["total_money"], 130);
    ASSERT_FALSE(state["squad"].empty());
    EXPECT_EQ(state["squad"][0]["health"], 25);
    ASSERT_FALSE(state["hazards"].empty());
    // The base of 9 is the file's; the 2 per level is not set above and so is the built-in growth.
    // A hazard of level 3 has 9 + 2 * 2 = 13.
    EXPECT_EQ(state["hazards"][0]["health"], 9 + 2 * (state["hazards"][0]["level"].get<int>() - 1));
    // The 7 can show because the constructor erased this pickup's own value.
    EXPECT_EQ(state["pickups"][0]["value"], 7);
    run(driver, "tap buy");
    // One purchase at the file's price: 130 - 40 = 90.
    EXPECT_EQ(run(driver, "state")["total_money"], 90);
    // An accepted file leaves nothing in the log, neither a refusal nor a warning.
    EXPECT_EQ(run(driver, "log")["log"].size(), 0u);
}

TEST_F(BalanceInPlay, ABadFilePlaysTheBuiltInValuesAndABadEditTheLastGoodOne) {
    // There is no good version to fall back on yet, so this refusal must lead to the built-in
    // values.
    writeBalance(R"({"unit": {"base_health": "lots"}})");
    tools::Driver driver(platform::HostConfig{});
    run(driver, "step 0.1");
    EXPECT_EQ(run(driver, "state")["squad"][0]["health"], game::UnitBalance{}.baseHealth);
    nlohmann::json log = run(driver, "log")["log"];
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["text"],
              "Balance balance.json refused: unit.base_health: must be a whole number from 1 to 1000000; the built-in "
              "values are played");

    // The first good version: the next refusal falls back on it and no longer on the built-in
    // values.
    writeBalance(R"({"unit": {"base_health": 30}})");
    run(driver, "reload");
    run(driver, "step 0.1");
    EXPECT_EQ(run(driver, "state")["squad"][0]["health"], 30);
    // The outer closing brace is left out, so the text cannot be read at all. The 30 seen after
    // the reload must therefore come from the version kept before.
    writeBalance(R"({"unit": {"base_health": 30})");
    run(driver, "reload");
    run(driver, "step 0.1");
    EXPECT_EQ(run(driver, "state")["squad"][0]["health"], 30);
    EXPECT_NE(driver.engine().scene()->find("HostNotice"), nullptr);
    log = run(driver, "log")["log"];
    // The newest entry is the one to look at, and its ending differs from the first refusal's,
    // which named the built-in values.
    EXPECT_NE(log.back()["text"].get<std::string>().find("; its last good version is played"), std::string::npos);

    // The notice never takes the tap meant for a control: the first BUY buys, and puts it away.
    const int wallet = run(driver, "state")["total_money"];
    const std::size_t squad = run(driver, "state")["squad"].size();
    run(driver, "tap buy");
    run(driver, "step 0.1");
    // The last good file sets only base_health, so the price is still the built-in one.
    EXPECT_EQ(run(driver, "state")["total_money"], wallet - game::EconomyBalance{}.unitPrice);
    EXPECT_EQ(run(driver, "state")["squad"].size(), squad + 1);
    EXPECT_EQ(driver.engine().scene()->find("HostNotice"), nullptr);
}

}  // namespace
}  // namespace tz::quarn::testing
