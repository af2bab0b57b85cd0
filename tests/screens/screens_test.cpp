// The game as a player sees it, compared with reference pictures: the board on first
// launch, a built-up board with a unit held over a slot, the board on a small phone, on a
// phone with a notch and in a landscape window, a buy button that cannot be used, a run
// in the middle of its fights, and the success, fail and settings panels (also in the
// smallest canvas). Set MS_UPDATE_SCREENS=1 to write the references anew from this build
// (look at every one before committing it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "support/driver_line.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "picture_diff.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/held_picture.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/floating_fx.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_control.hpp"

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

    Json run(const std::string& line) { return runDriverLine(*driver_, line); }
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

    // The settings panel, opened over a small board, against its reference.
    void expectSettingsPanel(const std::string& name) {
        loadSave({{1, 2}, {2, 1}});
        run("tap settings");
        run("step 0.5");
        ASSERT_TRUE(state()["panels"]["settings"].get<bool>());
        expectReference(name);
    }

    void resize(int width, int height) {
        driver_->engine().screen().width = width;
        driver_->engine().screen().height = height;
    }

    std::vector<platform::GameObject*> objectsNamed(const std::string& name) {
        std::vector<platform::GameObject*> found;
        std::vector<platform::GameObject*> open;
        platform::Scene& scene = *driver_->engine().scene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) open.push_back(&scene.root(i));
        while (!open.empty()) {
            platform::GameObject* o = open.back();
            open.pop_back();
            if (o->name() == name) found.push_back(o);
            for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(&o->child(i));
        }
        return found;
    }

    game::Player* unitOnSlot(int slot) {
        auto* players = driver_->engine().scene()->find("PlayerManager")->getComponent<game::PlayerManager>();
        for (const auto& ref : players->Players()) {
            game::Player* p = ref.get();
            if (p && p->Grid() && p->Grid()->Id() == slot) return p;
        }
        return nullptr;
    }

    // Whether a root object of this name is showing now (an effect, a flying coin).
    bool showing(const std::string& name) {
        for (platform::GameObject* o : objectsNamed(name)) {
            if (o->activeInHierarchy()) return true;
        }
        return false;
    }
    // Steps a frame at a time until an object of this name shows, up to `seconds`.
    bool stepUntilShowing(const std::string& name, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            run("step 0.0166667");
            if (showing(name)) return true;
        }
        return false;
    }
    std::string labelText(const std::string& name) {
        platform::GameObject* o = driver_->engine().scene()->find(name);
        const auto* label = o ? o->getComponent<platform::Label>() : nullptr;
        return label ? label->text() : std::string();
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

// The narrowest phone the game is laid out for: 320x568 points at two pixels a point.
TEST_F(ScreensTest, BoardOnASmallPhone) {
    resize(640, 1136);
    loadSave(kMixedBoard);
    expectReference("board_small_phone");
}

// A phone with a notch and a home bar, at one pixel a point: the top bar sits under the
// notch's inset and the buttons over the home bar's, the board as on any phone.
TEST_F(ScreensTest, BoardOnAPhoneWithANotch) {
    resize(390, 844);
    driver_->engine().screen().pixelRatio = 1.0f;
    driver_->engine().screen().safeInsets = {0, 47, 0, 34};
    loadSave(kMixedBoard);
    expectReference("board_notch_phone");
}

// A landscape window: the screens stand in a portrait column in its middle, over the
// board, and the road runs out to both sides.
TEST_F(ScreensTest, BoardInALandscapeWindow) {
    resize(640, 360);
    loadSave(kMixedBoard);
    expectReference("board_landscape");
}

// The smallest canvas there is, the page's column on a landscape phone (240x320 points):
// the settings panel keeps every switch a fingertip apart.
TEST_F(ScreensTest, SettingsPanelInTheSmallestColumn) {
    resize(480, 640);
    expectSettingsPanel("panel_settings_small");
}

// Less than a unit's price in the wallet: the buy button shows that it cannot be used,
// greyed and dimmed, beside a start button in full colour.
TEST_F(ScreensTest, BuyButtonThatCannotBeUsed) {
    run("set TotalMoney 60");
    loadSave({{0, 2}, {6, 1}});
    const Json s = state();
    ASSERT_FALSE(s["buttons"]["buy"]["interactable"].get<bool>());
    ASSERT_TRUE(s["buttons"]["start"]["interactable"].get<bool>());
    expectReference("board_buy_disabled");
}

// The picture above fails the moment the buy button loses its disabled look: drawn as a
// usable button, the same board does not match.
TEST_F(ScreensTest, ComparisonCatchesABuyButtonWithoutItsDisabledLook) {
    run("set TotalMoney 60");
    loadSave({{0, 2}, {6, 1}});
    const platform::RgbaPicture disabled = shoot();
    platform::GameObject* buy = driver_->engine().scene()->find("buy");
    ASSERT_NE(buy, nullptr);
    buy->getComponent<platform::UiControl>()->setInteractable(true);
    const PictureDiff lost = comparePictures(shoot(), disabled, PictureTolerance{});
    EXPECT_FALSE(lost.within(PictureTolerance{})) << lost.differing << " pixels differ";
    buy->getComponent<platform::UiControl>()->setInteractable(false);
    EXPECT_TRUE(comparePictures(shoot(), disabled, PictureTolerance{}).within(PictureTolerance{}));
}

namespace {
struct ScreenSize {
    int width, height;
};
// Pixels of the box whose colour differs by more than `slack` in a channel.
std::size_t differing(const platform::RgbaPicture& a, const platform::RgbaPicture& b, int x0, int y0, int x1, int y1,
                      int slack = 0) {
    std::size_t n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
            bool off = false;
            for (std::size_t c = 0; c < 3; ++c) off = off || std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > slack;
            n += off;
        }
    }
    return n;
}
}  // namespace

// The lane lines run on the road under the board. Drawn with and without them, the board
// must not change by a pixel, and along the road every stretch of every line must show.
TEST_F(ScreensTest, LaneLinesNeitherShowThroughTheBoardNorBreakUpOnTheRoad) {
    const ScreenSize sizes[] = {{320, 568}, {640, 1136}, {720, 1280}, {1080, 1920}, {1440, 3120}};
    for (const ScreenSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        resize(size.width, size.height);
        loadSave(kMixedBoard);
        const platform::RgbaPicture with = shoot();
        const std::vector<platform::GameObject*> stripes = objectsNamed("LaneStripe");
        ASSERT_GE(stripes.size(), 4u);  // each line may be laid in pieces
        for (platform::GameObject* o : stripes) o->setActive(false);
        const platform::RgbaPicture without = shoot();
        for (platform::GameObject* o : stripes) o->setActive(true);

        // The board between its middle and near rows of slots, top row first in the picture.
        Json s = state();
        const Json& slots = s["slots"];
        auto px = [&](const Json& slot) { return static_cast<int>(slot["screen"][0].get<double>()); };
        auto py = [&](const Json& slot) { return size.height - 1 - static_cast<int>(slot["screen"][1].get<double>()); };
        const int x0 = px(slots[5]), x1 = px(slots[9]), y0 = py(slots[5]), y1 = py(slots[10]);
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        EXPECT_EQ(differing(with, without, x0, y0, x1, y1), 0u) << "lane lines show through the board";

        // The road ahead of the board: in every row where a line is wide enough to cover
        // pixels and nothing stands in front of it, it must show.
        platform::Camera* camera = platform::Camera::main(*driver_->engine().scene());
        ASSERT_NE(camera, nullptr);
        int checked = 0;
        for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
            for (float z = 0.0f; z <= 60.0f; z += 0.5f) {
                const platform::Vec3 left = camera->worldToScreenPoint(platform::Vec3(x - 0.03f, -0.035f, z));
                const platform::Vec3 right = camera->worldToScreenPoint(platform::Vec3(x + 0.03f, -0.035f, z));
                if (right.x - left.x < 1.5f) continue;
                const int cx = static_cast<int>(0.5f * (left.x + right.x));
                const int cy = size.height - 1 - static_cast<int>(left.y);
                if (cx < 4 || cx + 4 >= size.width || cy < 0 || cy >= size.height) continue;
                // The pale grey road all around in the picture without lines: nothing in front.
                const std::size_t row = static_cast<std::size_t>(cy) * static_cast<std::size_t>(size.width);
                bool road = true;
                for (int dx = -4; dx <= 4; ++dx) {
                    const std::uint8_t* p = &without.pixels[(row + static_cast<std::size_t>(cx + dx)) * 4];
                    const auto [lo, hi] = std::minmax({p[0], p[1], p[2]});
                    road = road && lo > 170 && hi - lo < 30;
                }
                if (!road) continue;
                ++checked;
                EXPECT_GT(differing(with, without, cx - 3, cy, cx + 4, cy + 1), 0u)
                    << "the line at x = " << x << " breaks up at z = " << z;
            }
        }
        EXPECT_GT(checked, 10) << "too little open road to see the lines on";
    }
}

TEST_F(ScreensTest, RunWithFightsAndCoins) {
    loadSave({{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}, {5, 1}, {7, 2}, {9, 1}});
    run("tap start");
    run("step 8.2");
    expectReference("run_fights");
}

// The moments of play answered on screen: a bump with both sides' numbers over a white
// flash, a coin on its way to the wallet, the burst of a merge.
TEST_F(ScreensTest, AHitWithItsNumbers) {
    loadSave({{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}, {5, 1}, {7, 2}, {9, 1}});
    run("tap start");
    ASSERT_TRUE(stepUntilShowing("FxHazardLoss", 30));
    run("step 0.1");
    expectReference("run_hit_number");
}

TEST_F(ScreensTest, ACoinFlyingToTheWallet) {
    loadSave({{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}, {5, 1}, {7, 2}, {9, 1}});
    run("tap start");
    ASSERT_TRUE(stepUntilShowing("FlyingCoin", 30));
    run("step 0.2");
    ASSERT_TRUE(showing("FlyingCoin"));
    expectReference("run_coin_to_wallet");
}

TEST_F(ScreensTest, AMergeBurst) {
    loadSave({{0, 2}, {1, 2}, {2, 1}, {6, 3}});
    run("drag 1 0");
    run("step 0.15");
    ASSERT_TRUE(showing("FxMergeRing"));
    expectReference("board_merge_burst");
}

// The level's money counts up as the panel opens, while the label the rules write holds
// the exact sum all along.
TEST_F(ScreensTest, SuccessPanelMidCountUp) {
    loadSave({{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}});
    run("tap start");
    ASSERT_TRUE(run("until success 90")["met"].get<bool>());
    run("step 0.3");
    const std::string exact = labelText("LevelMoneyText");
    const std::string shown = labelText("LevelMoneyShown");
    EXPECT_EQ(state()["labels"]["level_money"].get<std::string>(), exact);
    EXPECT_LT(std::stoi(shown), std::stoi(exact)) << "still counting";
    expectReference("panel_success_counting");
    run("step 1");
    EXPECT_EQ(labelText("LevelMoneyShown"), exact);
}

// Every unit level at once: each a size up from the one before and, every three levels, a
// piece of gear more (helmet, shoulder pads, sword, cape with a gold helmet), in fifteen
// colours none of which an enemy wears; on the board they face the player.
TEST_F(ScreensTest, UnitsOfEveryLevelOnTheBoard) {
    std::vector<std::pair<int, int>> everyLevel;
    for (int slot = 0; slot < 15; ++slot) everyLevel.emplace_back(slot, slot + 1);
    loadSave(everyLevel);
    expectReference("units_levels_1_to_15");
}

// A full squad of fifteen in the middle of its run, at a phone's full size and on a tall
// phone: every lane and all three rows on the screen, the gear seen from behind, the world
// of level 13's theme around the track.
TEST_F(ScreensTest, AFullSquadMidRun) {
    for (const ScreenSize size : {ScreenSize{720, 1280}, ScreenSize{1170, 2532}}) {
        const std::string name = "run_full_squad_" + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        resize(size.width, size.height);
        std::vector<std::pair<int, int>> squad;
        for (int slot = 0; slot < 15; ++slot) squad.emplace_back(slot, 11 + slot % 5);
        loadSave(squad, 13);
        run("tap start");
        run("step 11");
        expectReference(name);
    }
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

TEST_F(ScreensTest, SettingsPanel) { expectSettingsPanel("panel_settings"); }

// A load keeps the leaving scene's last picture: the new scene's first frame shows it as
// it was, then it darkens into the curtain's colour (half-way in the reference), and once
// the curtain lifts the new scene shows.
TEST_F(ScreensTest, ALoadFadesOutTheLastPictureOfTheSceneBefore) {
    loadSave({{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}});
    run("tap start");
    ASSERT_TRUE(run("until success 90")["met"].get<bool>());
    run("step 1");
    const platform::RgbaPicture before = shoot();  // the renderer keeps pictures from now on
    run("reload");
    const platform::HeldPicture& held = platform::HeldPicture::of(driver_->engine());
    ASSERT_TRUE(held.held());
    EXPECT_EQ(differing(shoot(), before, 0, 0, kWidth, kHeight), 0u) << "the old scene as it was last stepped";

    for (int frame = 0; frame < 7; ++frame) run("step 0.0166667");
    ASSERT_TRUE(held.held());
    ASSERT_NEAR(held.tint().a, 0.5f, 1e-3f) << "half-way";
    const platform::RgbaPicture halfWay = shoot();
    platform::RgbaPicture expected = before;
    const platform::Color toward = held.tint();
    for (std::size_t i = 0; i < expected.pixels.size(); i += 4) {
        const float channels[3] = {toward.r, toward.g, toward.b};
        for (std::size_t c = 0; c < 3; ++c) {
            const float mixed = before.pixels[i + c] / 255.0f * (1.0f - toward.a) + channels[c] * toward.a;
            expected.pixels[i + c] = static_cast<std::uint8_t>(std::lround(mixed * 255.0f));
        }
    }
    EXPECT_EQ(differing(halfWay, expected, 0, 0, kWidth, kHeight, 2), 0u) << "every pixel half-way to the curtain";
    expectReference("scene_load_fading_out");

    run("step 0.15");
    EXPECT_FALSE(held.held()) << "let go once the curtain lifts";
    run("step 0.3");
    EXPECT_GT(differing(shoot(), before, 0, 0, kWidth, kHeight, 40), static_cast<std::size_t>(kWidth * kHeight / 4))
        << "the new scene shows";
}

// A page that lost its GL context gets a new one, on which the renderer makes everything
// again from its own data: the next frame is the frame an untouched run draws.
TEST_F(ScreensTest, ANewContextMidRunDrawsWhatAnUntouchedRunDraws) {
    const std::vector<std::pair<int, int>> squad = {{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}, {6, 1}, {8, 2}};
    loadSave(squad);
    run("tap start");
    run("step 4");
    const platform::RgbaPicture untouched = shoot();

    driver_ = std::make_unique<tools::Driver>(platform::HostConfig{});
    resize(kWidth, kHeight);
    loadSave(squad);
    run("tap start");
    run("step 2");
    shoot();  // every mesh and buffer is on the GPU now
    std::string error;
    ASSERT_TRUE(platform::replaceOffscreenContext(driver_->engine(), error)) << error;
    run("step 2");
    const platform::RgbaPicture rebuilt = shoot();
    ASSERT_EQ(rebuilt.pixels.size(), untouched.pixels.size());
    EXPECT_EQ(differing(rebuilt, untouched, 0, 0, kWidth, kHeight), 0u);
}

// Contexts without instancing draw each instance on its own, with the same shader.
TEST_F(ScreensTest, DrawingInstancesOneByOneGivesTheSamePicture) {
    loadSave(kMixedBoard);
    run("tap start");
    run("step 3");
    std::string error;
    platform::GlRenderer* renderer = platform::offscreenRenderer(driver_->engine(), error);
    ASSERT_NE(renderer, nullptr) << error;
    if (!renderer->instancing()) GTEST_SKIP() << "this context cannot draw instances";
    const platform::RgbaPicture instanced = shoot();
    renderer->setInstancing(false);
    const platform::RgbaPicture oneByOne = shoot();
    renderer->setInstancing(true);
    // The two hand an instance's colour over differently (a normalised byte, a float), so a
    // blended pixel (a shadow's) may round one step apart.
    EXPECT_EQ(differing(instanced, oneByOne, 0, 0, kWidth, kHeight, 1), 0u);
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
