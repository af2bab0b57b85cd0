/*
 * Checks where elements land on screen, in pixels with y growing upwards, given their anchors,
 * pivot, size and position in reference pixels. Small builders make the layouts; a table of cases
 * runs them through several screens and scale matches, and single tests cover parents, moves, a
 * screen without area and the safe column. Each expected rectangle follows one path: the screen
 * and match give a scale against the 720 x 1280 reference, the anchors pick a span of the parent,
 * and size and position are added to it before scaling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.hpp"
#include "ui_fixture.hpp"

namespace tz::quarn::platform {
namespace {

// One row of the table: layout is in reference pixels, while want is in screen pixels, with x and
// y at the lower left corner.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    ScaleMatch match;
    UiLayout layout;
    ScreenRect want;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of the
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Anchors and pivot keep their defaults, which put the element in the middle: 100 x 100 on a 720 x
// 1280 screen starts at 360 - 50 = 310 and 640 - 50 = 590.
UiLayout centred(Vec2 size) {
    UiLayout l;
    l.size = size;
    return l;
}

// The offsets are negative because they lead inwards from the corner. On 1080 x 2340 with matched
// width the scale is 1.5, so the right edge is at 1080 - 15 = 1065, and the left edge lies 150
// further in, at 915.
UiLayout topRight() {
    UiLayout l;
    l.anchorMin = l.anchorMax = l.pivot = Vec2(1.0f);
    l.size = {100, 50};
    l.position = {-10, -20};
    return l;
}

UiLayout lowerLeft() {
    UiLayout l;
    l.anchorMin = l.anchorMax = l.pivot = Vec2(0.0f);
    l.size = {100, 100};
    l.position = {10, 20};
    return l;
}

// With the anchors apart, size is added to the span between them, so -2 * margin leaves one margin
// at each side: 720 - 40 = 680 for a margin of 20. A margin of 400 would give 720 - 800 = -80,
// which is held at 0.
UiLayout inset(float margin) {
    UiLayout l;
    l.anchorMin = Vec2(0.0f);
    l.anchorMax = Vec2(1.0f);
    l.size = Vec2(-2 * margin);
    return l;
}

// The two axes differ: the anchors span the width, so a size of 0 means full width, but they meet
// vertically, so size.y is the height itself.
UiLayout bottomBar(float height) {
    UiLayout l;
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 0};
    l.pivot = {0.5f, 0};
    l.size = {0, height};
    return l;
}

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, ScreenRectFollowsAnchorsAndScreen) {
    const LayoutCase& c = GetParam();
    setScreen(c.screenW, c.screenH);
    canvas->setMatch(c.match);
    GameObject& e = element("e", c.layout);
    expectRectNear(rectOf(e), c.want);
}

// 1080x2340 is a tall phone: matching width gives 1560 reference pixels of height; matching
// height gives 1080 / (2340 / 1280) = 590.77 of width.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"ReferenceCentre", 720, 1280, ScaleMatch::Width, centred({100, 100}), {310, 590, 100, 100}},
        LayoutCase{"ScaledCentre", 1080, 1920, ScaleMatch::Width, centred({100, 100}), {465, 885, 150, 150}},
        LayoutCase{"TallTopRight", 1080, 2340, ScaleMatch::Width, topRight(), {915, 2235, 150, 75}},
        LayoutCase{"TallMatchHeightCentre", 1080, 2340, ScaleMatch::Height, centred({100, 100}),
                   {540 - 91.40625f, 1170 - 91.40625f, 182.8125f, 182.8125f}},
        LayoutCase{"TallMatchHeightLowerLeft", 1080, 2340, ScaleMatch::Height, lowerLeft(),
                   {18.28125f, 36.5625f, 182.8125f, 182.8125f}},
        LayoutCase{"StretchWithInsets", 720, 1280, ScaleMatch::Width, inset(20), {20, 20, 680, 1240}},
        LayoutCase{"StretchScaled", 1080, 2340, ScaleMatch::Width, inset(20), {30, 30, 1020, 2280}},
        LayoutCase{"BottomBar", 1080, 2340, ScaleMatch::Width, bottomBar(200), {0, 0, 1080, 300}},
        LayoutCase{"InsetsWiderThanTheSpanGiveNoWidth", 720, 1280, ScaleMatch::Width, inset(400),
                   {360, 400, 0, 480}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST_F(UiFixture, ChildrenLayOutInTheirParentsRectangleAndFollowItsChanges) {
    setScreen(1080, 1920);
    UiLayout panelLayout;
    // Only the pivot leaves the centre; the anchors stay there, so the panel grows up and to the
    // right from the canvas centre.
    panelLayout.pivot = Vec2(0.0f);
    panelLayout.size = {400, 400};
    GameObject& panel = element("panel", panelLayout);
    UiLayout cornerLayout;
    cornerLayout.anchorMin = cornerLayout.anchorMax = cornerLayout.pivot = Vec2(1.0f);
    cornerLayout.size = {50, 50};
    GameObject& corner = element("corner", cornerLayout, &panel);
    GameObject& fill = element("fill", inset(10), &panel);

    // The panel's lower left sits at the canvas centre (360, 640) in reference pixels.
    expectRectNear(rectOf(panel), {540, 960, 600, 600});
    expectRectNear(rectOf(corner), {1065, 1485, 75, 75});
    expectRectNear(rectOf(fill), {555, 975, 570, 570});

    // At scale 1.5 the panel is now 300 x 150 pixels from the same lower left, so the corner moves
    // to 540 + 300 - 75 = 765 and 960 + 150 - 75 = 1035.
    panel.getComponent<UiRect>()->setSize({200, 100});
    expectRectNear(rectOf(corner), {765, 1035, 75, 75});
    expectRectNear(rectOf(fill), {555, 975, 270, 120});
}

TEST_F(UiFixture, WorldPositionOfAnElementIsItsPivotInScreenPixels) {
    setScreen(1080, 1920);
    // Built in a block, as scene recipes are: the transform is placed by the time the
    // creation hooks have run, before anyone's first frame reads it.
    GameObject* built = nullptr;
    {
        Scene::BuildBlock block(*scene);
        built = &element("buy", topRight());
    }
    GameObject& button = *built;
    // Pivot at the top right corner, 10 and 20 reference pixels in.
    const Vec3 p = button.transform().position();
    EXPECT_NEAR(p.x, 1080 - 15, 1e-3);
    EXPECT_NEAR(p.y, 1920 - 30, 1e-3);
}

TEST_F(UiFixture, AMoveThroughTheTransformIsKeptAndSurvivesAScreenChange) {
    setScreen(1080, 1920);
    GameObject& hand = element("hand", centred({90, 90}));
    hand.transform().setPosition({150, 300, 0});
    expectRectNear(rectOf(hand), {150 - 67.5f, 300 - 67.5f, 135, 135});
    // 150 px is 100 reference px from the left edge, i.e. -260 from the centre anchor.
    const Vec2 anchored = hand.getComponent<UiRect>()->anchoredPosition();
    EXPECT_NEAR(anchored.x, -260, 1e-3);
    EXPECT_NEAR(anchored.y, -440, 1e-3);

    // The move was taken over in reference pixels, so at scale 1 the pivot goes to 360 - 260 = 100
    // and 640 - 440 = 200.
    setScreen(720, 1280);
    expectRectNear(rectOf(hand), {100 - 45, 200 - 45, 90, 90});
}

TEST_F(UiFixture, AnElementMovedToAnotherParentKeepsItsPlaceOnScreen) {
    GameObject& panel = element("panel", at({100, 100}, {300, 300}));
    GameObject& icon = element("icon", at({50, 60}, {20, 20}));
    // Without the second argument, setParent keeps the place on screen, so the icon ends up 50
    // left of and 40 below the panel's corner.
    icon.transform().setParent(&panel.transform());
    expectRectNear(rectOf(icon), {50, 60, 20, 20});
    // Its anchors are now the panel's lower left corner.
    panel.getComponent<UiRect>()->setAnchoredPosition({200, 100});
    expectRectNear(rectOf(icon), {150, 60, 20, 20});
}

TEST_F(UiFixture, AScreenWithoutAreaKeepsTheLastLayoutAndTakesNoPress) {
    GameObject& e = element("e", at({10, 10}, {100, 100}));
    const ScreenRect before = rectOf(e);
    // A zero size must not enter the scale, or positions could turn infinite or NaN.
    setScreen(0, 0);
    EXPECT_FALSE(canvas->onScreen());
    EXPECT_EQ(rectOf(e), before);
    EXPECT_TRUE(std::isfinite(e.transform().position().x));
    e.addComponent<Image>().setRaycastTarget(true);
    // The point lies inside the kept rectangle, so it is the missing screen area that turns the
    // press down.
    EXPECT_FALSE(ui->claimPress(0, {50, 50}));
}

// The safe column: the screen less its insets, scaled to fit the reference screen when
// fitting, at most 720 reference pixels wide and centred. An element laid out in it finds
// it from any depth of the tree; the canvas itself still covers the whole screen.
TEST_F(UiFixture, TheSafeColumnKeepsClearOfTheInsetsAndStaysAPortraitColumn) {
    struct Case {
        const char* name;
        int w, h;
        ScaleMatch match;
        SafeInsets insets;
        ScreenRect column;
    };
    // Insets are given as left, top, right, bottom. In the last row the -5 counts as 0 and the
    // safe height is held at 1 pixel, so the scale is 1 / 1280 and the column is 720 / 1280 =
    // 0.5625 wide.
    const Case cases[] = {
        {"reference phone", 720, 1280, ScaleMatch::Fit, {}, {0, 0, 720, 1280}},
        {"tall phone, fitting matches width", 1440, 3120, ScaleMatch::Fit, {}, {0, 0, 1440, 3120}},
        {"landscape window: a centred column 720 x 0.5625 wide", 1280, 720, ScaleMatch::Fit, {}, {437.5f, 0, 405, 720}},
        {"notch and home bar", 1170, 2532, ScaleMatch::Fit, {0, 141, 0, 102}, {0, 102, 1170, 2289}},
        // Safe area 2250 x 1107, scale 1107 / 1280: the column is 622.69 pixels wide.
        {"landscape phone with a notch on the left", 2532, 1170, ScaleMatch::Fit, {141, 0, 141, 63},
         {141 + (2250 - 720 * 1107.0f / 1280) * 0.5f, 63, 720 * 1107.0f / 1280, 1107}},
        {"matching width keeps the width, insets or not", 720, 1280, ScaleMatch::Width, {0, 80, 0, 40}, {0, 40, 720, 1160}},
        {"insets past the screen leave a pixel", 720, 1280, ScaleMatch::Fit, {-5, 5000, 0, 0}, {359.71875f, 0, 0.5625f, 1}},
    };
    // Placed away from the column, so that deep would get a wrong rectangle if it were laid out in
    // its parent.
    GameObject& panel = element("panel", at({100, 300}, {300, 200}));
    UiLayout inColumn;
    inColumn.anchorMin = Vec2(0.0f);
    inColumn.anchorMax = Vec2(1.0f);
    inColumn.size = Vec2(0.0f);
    inColumn.space = LayoutSpace::SafeColumn;
    GameObject& deep = element("deep", inColumn, &panel);
    GameObject& top = element("top", inColumn);
    UiLayout corner;
    corner.anchorMin = corner.anchorMax = corner.pivot = Vec2(1.0f);
    corner.size = {100, 50};
    GameObject& cornered = element("corner", corner, &top);
    // The same elements serve each case, so a layout left over from the previous screen, insets or
    // match would show up here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setScreen(c.w, c.h);
        engine.screen().safeInsets = c.insets;
        canvas->setMatch(c.match);
        expectRectNear(rectOf(top), c.column, 0.01f);
        expectRectNear(rectOf(deep), c.column, 0.01f);
        const float scale = canvas->scaleFactor();
        // The corner is laid out in top, not in the canvas, so it shows both the column's upper
        // right and the scale: at 0.5625 it is 56.25 x 28.125 pixels.
        expectRectNear(rectOf(cornered), {c.column.x + c.column.w - 100 * scale, c.column.y + c.column.h - 50 * scale,
                                          100 * scale, 50 * scale},
                       0.01f);
        expectRectNear(canvas->screenRect(), {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}, 0.01f);
    }
}

TEST_F(UiFixture, AnElementOutsideEveryCanvasHasNoScreenRect) {
    GameObject& loose = scene->createObject("loose");
    UiRect& r = loose.addComponent<UiRect>(at({10, 10}, {100, 100}));
    EXPECT_EQ(r.canvas(), nullptr);
    EXPECT_TRUE(r.screenRect().empty());
}

}  // namespace
}  // namespace tz::quarn::platform
