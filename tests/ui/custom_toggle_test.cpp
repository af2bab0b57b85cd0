/*
 * Builds a scene with one toggle and checks how CustomToggle restyles its two images as it is
 * switched. The scene builder makes a background image with a check image below it and hands both
 * to the toggle, which is off once the scene has loaded. The tests then read sprites and colours
 * straight from the images, with click() as the only input. Switching on empties the background
 * and makes it transparent; switching off brings it back.
 */
#include <gtest/gtest.h>

#include "framework/extends/custom_toggle.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::framework::extends {
namespace {

using platform::Image;
using platform::Sprite;

class CustomToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Toggle", [this](platform::Scene& s) {
            platform::Scene::BuildBlock block(s);
            platform::GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<platform::Canvas>();
            platform::GameObject& o = s.createObject("Toggle", &canvas.transform());
            o.addComponent<platform::UiRect>();
            background = &o.addComponent<Image>(Sprite{"Plain"});
            platform::GameObject& checkObject = s.createObject("Check", &o.transform());
            checkObject.addComponent<platform::UiRect>();
            check = &checkObject.addComponent<Image>(Sprite{"Mark"});
            toggle = &o.addComponent<CustomToggle>(false);
            // An alpha of 0.5 is neither the 1 nor the 0 the tests expect, so either value shows
            // that the toggle wrote it.
            toggle->Color = {0.2f, 0.4f, 0.6f, 0.5f};
            toggle->OnSprite = Sprite{"On"};
            toggle->OffSprite = Sprite{"Off"};
            toggle->setGraphic(check);
            toggle->setTargetGraphic(background);
        });
        engine.loadNow("Toggle");
    }

    platform::Engine engine;
    Image* background = nullptr;
    Image* check = nullptr;
    CustomToggle* toggle = nullptr;
};

TEST_F(CustomToggleTest, OffShowsTheOffSpriteOnAnOpaqueBackground) {
    EXPECT_EQ(background->sprite(), Sprite{"Off"});
    EXPECT_EQ(background->color(), (platform::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(toggle->Color.a, 1.0f);
    EXPECT_EQ(check->sprite(), Sprite{"Mark"});  // the check image keeps its sprite
}

TEST_F(CustomToggleTest, ClickOnShowsTheOnSpriteOverATransparentBackgroundAndBackAgain) {
    // Asserted, since nothing below means anything if the click was not taken.
    ASSERT_TRUE(toggle->click());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->sprite(), Sprite{"On"});
    EXPECT_TRUE(background->sprite().empty());
    EXPECT_EQ(background->color(), (platform::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(toggle->Color.a, 0.0f);

    ASSERT_TRUE(toggle->click());
    EXPECT_EQ(background->sprite(), Sprite{"Off"});
    EXPECT_EQ(background->color().a, 1.0f);
    // Switching off leaves the check image as it was: it does not go back to the "Mark" it started
    // with.
    EXPECT_EQ(check->sprite(), Sprite{"On"});
}

}  // namespace
}  // namespace tz::quarn::framework::extends
