/*
 * Checks that controls and graphics keep their state right when driven by taps, by setters and by
 * bad values. The toggle tests share a fixture that builds a switch, on at first, and records what
 * its listener hears in heard and what each look refresh sees in looks. A tap runs from claimPress
 * through releasePress to the toggle's click handler, which flips the state, refreshes the look
 * and raises the listeners. Further tests cover a listener list edited while it is raised, UTF-8
 * counting, and how labels and images treat values they refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/utf8.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"
#include "ui_fixture.hpp"

namespace tz::quarn::platform {
namespace {

// A toggle that swaps its background's sprite, the way a settings switch restyles itself.
class SpriteToggle : public Toggle {
public:
    std::vector<bool> looks;  // the state each refresh saw

protected:
    void onPointerClick() override {
        // The base handler flips the state, so it has to run first for clickedOn to hold the new
        // state rather than the old one.
        Toggle::onPointerClick();
        clickedOn = isOn();
    }
    void refreshLook() override {
        Toggle::refreshLook();
        looks.push_back(isOn());
        // The background can be null: the first refresh comes when the component is added, before
        // SetUp has set any image.
        if (Image* bg = targetGraphic()) bg->setSprite(isOn() ? Sprite{} : Sprite{"off"});
    }

public:
    bool clickedOn = false;
};

class ToggleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& root = element("toggle", at({0, 0}, {100, 100}));
        background = &root.addComponent<Image>();
        check = &element("check", at({0, 0}, {100, 100}), &root).addComponent<Image>(Sprite{"on"});
        // Adding the component already refreshes the look once, so looks starts with one true
        // entry; setting the two images afterwards adds none.
        toggle = &root.addComponent<SpriteToggle>();
        toggle->setGraphic(check);
        toggle->setTargetGraphic(background);
        toggle->onValueChanged().add([this](bool on) { heard.push_back(on); });
    }
    SpriteToggle* toggle = nullptr;
    Image* background = nullptr;
    Image* check = nullptr;
    std::vector<bool> heard;
};

TEST_F(ToggleTest, DerivedLookRefreshesOnEnableAndOnEveryChange) {
    // Enabled on creation, before its images were set, and on again.
    EXPECT_EQ(toggle->looks, std::vector<bool>{true});
    // Only the activation refreshes, so this pair of calls takes looks from one entry to two, not
    // three.
    toggle->gameObject().setActive(false);
    toggle->gameObject().setActive(true);
    EXPECT_EQ(toggle->looks, (std::vector<bool>{true, true}));

    ASSERT_TRUE(ui->claimPress(0, {50, 50}));
    ui->releasePress(0, {50, 50});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->clickedOn);  // the base flipped the state before the override went on
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(background->sprite(), Sprite{"off"});
    EXPECT_FALSE(check->enabled());   // the plain look hides the check mark while off
    EXPECT_EQ(check->sprite(), Sprite{"on"});

    toggle->click();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(background->sprite().empty());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, ListenersHearOnlyChanges) {
    toggle->setIsOn(true);                 // already on
    toggle->setIsOnWithoutNotify(false);   // restoring a saved state
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(check->enabled());
    // The silent change above left the state off, so this is a real change and the only one the
    // listener hears.
    toggle->setIsOn(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresTaps) {
    toggle->setInteractable(false);
    EXPECT_FALSE(toggle->click());
    // The press is still claimed, so it does not fall through to whatever lies beneath; it just
    // leaves the state alone.
    ASSERT_TRUE(ui->claimPress(0, {50, 50}));
    ui->releasePress(0, {50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleTest, ADestroyedGraphicReadsAsUnset) {
    scene->destroy(check->gameObject());
    // destroy() only asks for the removal; the image is gone once the frame has run.
    engine.frame(1.0 / 60);
    EXPECT_EQ(toggle->graphic(), nullptr);
    toggle->setIsOn(false);  // refreshes without touching the gone image
    EXPECT_EQ(background->sprite(), Sprite{"off"});
}

TEST(ListenersTest, ListenersMayChangeTheListWhileItIsRaised) {
    Listeners<> list;
    std::vector<std::string> calls;
    ListenerId second = 0;
    // Both ids are captured by reference because they get their values only after the lambda is
    // made. The first raise calls "first", skips the removed "second", reaches "third" and leaves
    // the newly added listener for the next raise, which then gives "third", "added".
    ListenerId first = list.add([&] {
        calls.push_back("first");
        list.remove(first);   // itself
        list.remove(second);  // one not yet called
        list.add([&] { calls.push_back("added"); });
    });
    second = list.add([&] { calls.push_back("second"); });
    list.add([&] { calls.push_back("third"); });
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
    EXPECT_FALSE(list.remove(first));
    // An empty callback is not stored; id 0 reports that.
    EXPECT_EQ(list.add({}), 0u);
}

TEST(Utf8Test, CountsCodePointsWithABadSequenceAsOne) {
    struct Case {
        std::string text;
        std::size_t count;
    };
    // Literals are split after an escape because A and B are hex digits and would otherwise become
    // part of it. In "\xE5\x85" "A" the lead byte wants two continuation bytes and finds one, so
    // the two bytes count once and A counts once.
    const Case cases[] = {
        {"", 0},
        {"V.1.0", 5},
        {"关卡1", 3},
        {"关卡12", 4},
        {"\xF0\x9F\x98\x80", 1},      // four-byte sequence
        {"\xE5\x85" "A", 2},          // cut-off CJK character, then A
        {"A\x80" "B", 3},             // stray continuation byte
        {"\xC0\xAF", 1},              // overlong encoding of '/'
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8CodePointCount(c.text), c.count) << c.text;
        EXPECT_EQ(utf8CodePoints(c.text).size(), c.count) << c.text;
    }
    EXPECT_EQ(utf8CodePoints("关卡1"), (std::u32string{U'关', U'卡', U'1'}));
    EXPECT_EQ(utf8CodePoints("A\x80"), (std::u32string{U'A', U'\uFFFD'}));
}

TEST_F(UiFixture, LabelKeepsItsTextAsGivenAndRefusesABadFontSize) {
    Label& label = element("level", at({0, 0}, {300, 80})).addComponent<Label>("关卡1");
    EXPECT_EQ(label.codePointCount(), 3u);
    const std::string broken = "\xE5\x85";
    label.setText(broken);
    EXPECT_EQ(label.text(), broken);
    EXPECT_EQ(label.codePointCount(), 1u);

    label.setFontSize(48);
    // Each of the four values is refused with one warning, which gives the count of 4 below, and
    // the 48 set before stays.
    for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()})
        label.setFontSize(bad);
    EXPECT_EQ(label.fontSize(), 48.0f);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 4u);
}

TEST_F(UiFixture, ImageFillAmountIsClampedAndNaNIsRefused) {
    Image& image = element("bar", at({0, 0}, {300, 20})).addComponent<Image>(Sprite{"bar"});
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f},
                          {7.0f, 1.0f},   {inf, 1.0f},  {-inf, 0.0f}};
    // Out-of-range values, infinities included, are clamped without a warning: the log count of 1
    // at the end belongs to the NaN alone.
    for (const Case& c : cases) {
        image.setFillAmount(c.in);
        EXPECT_EQ(image.fillAmount(), c.out) << c.in;
    }
    image.setFillAmount(0.5f);
    image.setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 1u);
}

TEST_F(UiFixture, WorldGraphicsStandAtTheirObjectsWorldPosition) {
    GameObject& unit = scene->createObject("unit");
    GameObject& badge = scene->createObject("badge", &unit.transform());
    badge.transform().setLocalPosition({0, 2, 0});
    WorldLabel& level = badge.addComponent<WorldLabel>("3");
    WorldImage& bar = badge.addComponent<WorldImage>(Sprite{"health"});
    // The parent moves after both graphics exist, so they have to follow it: (1, 0, 40) plus the
    // badge's local (0, 2, 0) gives (1, 2, 40).
    unit.transform().setPosition({1, 0, 40});
    EXPECT_EQ(level.worldPosition(), Vec3(1, 2, 40));
    EXPECT_EQ(bar.worldPosition(), Vec3(1, 2, 40));
}

}  // namespace
}  // namespace tz::quarn::platform
