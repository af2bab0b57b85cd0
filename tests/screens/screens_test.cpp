// The game as a player sees it, compared with reference pictures: the board on first
// launch, a built-up board with a unit held over a slot, a run in the middle of its
// fights, and the success, fail and settings panels. Set MS_UPDATE_SCREENS=1 to write the
// references anew from this build (look at every one before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "picture_diff.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tz::quarn::testing {
namespace {

using tools::Json;

const std::string kReferenceDir = std::string(MS_SOURCE_DIR) + "/tests/screens";
// Half the phone's reference size keeps the pictures small and the layout the same.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!platform::offscreenAvailable(reason)) GTEST_SKIP() << "no offscreen GL here: " << reason;
        driver_ = std::make_unique<tools::Driver>(platform::HostConfig{});
        driver_->engine().screen().width = kWidth;
        driver_->engine().screen().height = kHeight;
    }

    Json run(const std::string& line) {
        std::string out;
        driver_->runLine(line, out);
        Json answer = Json::parse(out);
        EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << out;
        return answer;
    }
    Json state() { return run("state"); }

    // Starts over from a save with these units on the board (slot id -> level), the
    // tutorial done and the given level to play.
    void loadSave(const std::vector<std::pair<int, int>>& units, int level = 1) {
        run("set Tutorial 3");
        run("set FirstStart 1");
        run("set Level " + std::to_string(level));
        for (const auto& [slot, unitLevel] : units) {
            run("set PlayerLevel" + std::to_string(slot) + " " + std::to_string(unitLevel));
        }
        run("reload");
        run("step 0.5");
    }

    platform::RgbaPicture shoot() {
        platform::RgbaPicture picture;
        std::string error;
        EXPECT_TRUE(platform::renderOffscreen(driver_->engine(), picture, error)) << error;
        return picture;
    }

    // Compares the current frame with tests/screens/<name>.png; on a mismatch the frame is
    // written next to the test's temporary files for a look.
    void expectReference(const std::string& name) {
        const platform::RgbaPicture actual = shoot();
        const std::string reference = kReferenceDir + "/" + name + ".png";
        if (const char* update = std::getenv("MS_UPDATE_SCREENS"); update && std::string(update) == "1") {
            ASSERT_TRUE(savePicture(reference, actual)) << "cannot write " << reference;
            return;
        }
        const std::string seen = (std::filesystem::path(::testing::TempDir()) / (name + "_actual.png")).string();
        platform::RgbaPicture expected;
        if (!loadPicture(reference, expected)) {
            savePicture(seen, actual);
            FAIL() << "no reference picture " << reference << "; this build drew " << seen;
        }
        const PictureDiff diff = comparePictures(actual, expected, PictureTolerance{});
        if (!diff.within(PictureTolerance{})) {
            savePicture(seen, actual);
            ADD_FAILURE() << name << ": " << diff.differing << " of " << diff.total << " pixels differ (size "
                          << (diff.sameSize ? "same" : "different") << "); this build drew " << seen;
        }
    }

    game::Player* unitOnSlot(int slot) {
        auto* players = driver_->engine().scene()->find("PlayerManager")->getComponent<game::PlayerManager>();
        for (const auto& ref : players->Players()) {
            game::Player* p = ref.get();
            if (p && p->Grid() && p->Grid()->Id() == slot) return p;
        }
        return nullptr;
    }

    // A board of mixed levels over all three rows, with a gap to drop into; the units on
    // slots 0 and 11 share a level, so holding one highlights the other's slot.
    const std::vector<std::pair<int, int>> kMixedBoard = {{0, 1}, {1, 2},   {2, 3},  {3, 4},   {4, 5},  {5, 6},
                                                          {6, 7}, {8, 9},   {10, 12}, {11, 1}, {13, 15}};

    std::unique_ptr<tools::Driver> driver_;
};

TEST_F(ScreensTest, FirstLaunchBoardWithThePointer) {
    run("step 0.5");
    ASSERT_TRUE(state()["hand"]["active"].get<bool>());
    expectReference("board_first_launch");
}

TEST_F(ScreensTest, BoardOfSeveralLevelsWithAHeldUnitOverAHighlightedSlot) {
    loadSave(kMixedBoard);
    Json s = state();
    const Json from = s["squad"][0]["screen"];
    const Json to = s["slots"][7]["screen"];
    run("touch " + from[0].dump() + " " + from[1].dump());
    run("move " + to[0].dump() + " " + to[1].dump());
    run("step 0.2");
    s = state();
    ASSERT_TRUE(s["slots"][11]["highlighted"].get<bool>());
    ASSERT_EQ(s["squad"][0]["pos"][1].get<double>(), 1.0) << "the unit is held above the board";
    expectReference("board_levels_highlight");
}

TEST_F(ScreensTest, RunWithFightsAndCoins) {
    loadSave({{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}, {5, 1}, {7, 2}, {9, 1}});
    run("tap start");
    run("step 12.9");
    expectReference("run_fights");
}

TEST_F(ScreensTest, SuccessPanel) {
    loadSave({{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}});
    run("tap start");
    ASSERT_TRUE(run("until success 90")["met"].get<bool>());
    run("step 1");
    expectReference("panel_success");
}

TEST_F(ScreensTest, FailPanel) {
    loadSave({{2, 1}}, 5);
    run("tap start");
    ASSERT_TRUE(run("until fail 90")["met"].get<bool>());
    run("step 1");
    expectReference("panel_fail");
}

TEST_F(ScreensTest, SettingsPanel) {
    loadSave({{1, 2}, {2, 1}});
    run("tap settings");
    run("step 0.5");
    ASSERT_TRUE(state()["panels"]["settings"].get<bool>());
    expectReference("panel_settings");
}

// The tolerance must not hide the faults the pictures are there to catch: the same board
// drawn with one unit gone or one unit in the next level's colour must not match, while
// drawing it again unchanged must.
TEST_F(ScreensTest, ComparisonCatchesAMissingOrRecolouredUnit) {
    loadSave(kMixedBoard);
    const platform::RgbaPicture board = shoot();
    EXPECT_TRUE(comparePictures(shoot(), board, PictureTolerance{}).within(PictureTolerance{}));

    // The back row's units are the smallest on screen: the hardest to notice.
    game::Player* unit = unitOnSlot(13);
    ASSERT_NE(unit, nullptr);
    unit->gameObject().setActive(false);
    const PictureDiff missing = comparePictures(shoot(), board, PictureTolerance{});
    EXPECT_FALSE(missing.within(PictureTolerance{})) << missing.differing << " pixels differ";
    unit->gameObject().setActive(true);

    game::Player* small = unitOnSlot(10);
    ASSERT_NE(small, nullptr);
    std::vector<platform::SkinnedMeshRenderer*> skins;
    small->gameObject().getComponentsInChildren(skins);
    ASSERT_FALSE(skins.empty());
    skins.front()->material().setTextureOffset("_BaseMap",
                                               platform::Vec2(0.0f, game::Player::TextureOffsetForLevel(small->Level() + 1)));
    const PictureDiff recoloured = comparePictures(shoot(), board, PictureTolerance{});
    EXPECT_FALSE(recoloured.within(PictureTolerance{})) << recoloured.differing << " pixels differ";
}

TEST(PictureDiffTest, PicturesOfOtherSizesNeverMatch) {
    platform::RgbaPicture a{2, 2, std::vector<std::uint8_t>(16, 255)};
    platform::RgbaPicture b{2, 1, std::vector<std::uint8_t>(8, 255)};
    EXPECT_FALSE(comparePictures(a, b, PictureTolerance{}).within(PictureTolerance{}));
    EXPECT_TRUE(comparePictures(a, a, PictureTolerance{}).within(PictureTolerance{}));
}

}  // namespace
}  // namespace tz::quarn::testing
