#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/input/finger_input.hpp"
#include "platform/input/finger_reporters.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "ui_fixture.hpp"

namespace tz::quarn::platform {
namespace {

// Two buttons side by side, A at x 100..300 and B at x 400..600, both y 100..200.
class PressTest : public UiFixture {
public:  // the case tables reach in from lambdas
    void SetUp() override {
        UiFixture::SetUp();
        a = &button("A", at({100, 100}, {200, 100}));
        b = &button("B", at({400, 100}, {200, 100}));
    }

    Button& button(const std::string& name, UiLayout layout, GameObject* parent = nullptr) {
        Button& btn = element(name, layout, parent).addComponent<Button>();
        btn.onClick().add([this, name] { clicks.push_back(name); });
        return btn;
    }
    Image& blocker(UiLayout layout, GameObject* parent = nullptr) {
        Image& img = element("blocker", layout, parent).addComponent<Image>();
        img.setRaycastTarget(true);
        return img;
    }
    // A press and release of one finger.
    bool tap(Vec2 down, Vec2 up) {
        const bool claimed = ui->claimPress(0, down);
        if (claimed) ui->releasePress(0, up);
        return claimed;
    }
    bool tap(Vec2 p) { return tap(p, p); }

    static constexpr Vec2 kOnA{200, 150};
    static constexpr Vec2 kOnB{500, 150};
    static constexpr Vec2 kNowhere{360, 900};

    Button* a = nullptr;
    Button* b = nullptr;
    std::vector<std::string> clicks;
};

using Names = std::vector<std::string>;

TEST_F(PressTest, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
    struct Case {
        const char* name;
        Vec2 down, up;
        bool claimed;
        Names clicked;
    };
    const Case cases[] = {
        {"same button", kOnA, kOnA, true, {"A"}},
        {"released on another button", kOnA, kOnB, true, {}},
        {"released off every control", kOnA, kNowhere, true, {}},
        {"pressed off every control", kNowhere, kOnA, false, {}},
        {"right edge is outside", {300, 150}, {300, 150}, false, {}},
        {"left edge is inside", {100, 150}, {100, 150}, true, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        EXPECT_EQ(tap(c.down, c.up), c.claimed);
        EXPECT_EQ(clicks, c.clicked);
    }
}

TEST_F(PressTest, AFingerMayLeaveTheControlAndComeBackBeforeLifting) {
    ASSERT_TRUE(ui->claimPress(3, kOnA));
    ui->movePress(3, kNowhere);
    ui->movePress(3, kOnA);
    ui->releasePress(3, kOnA);
    EXPECT_EQ(clicks, Names{"A"});
}

TEST_F(PressTest, EachFingerClicksOnlyWhatItPressed) {
    ASSERT_TRUE(ui->claimPress(1, kOnA));
    ASSERT_TRUE(ui->claimPress(2, kOnB));
    ui->releasePress(1, kOnA);
    ui->releasePress(2, kOnA);  // finger 2 pressed B
    ui->releasePress(7, kOnA);  // never pressed
    EXPECT_EQ(clicks, Names{"A"});
}

TEST_F(PressTest, AControlThatStopsReactingBetweenPressAndReleaseDoesNotClick) {
    struct Case {
        const char* name;
        std::function<void(PressTest&)> before;   // before the press
        std::function<void(PressTest&)> between;  // between press and release
        bool claimed;
    };
    const Case cases[] = {
        {"hidden before the press: the press is not the UI's", [](PressTest& t) { t.a->gameObject().setActive(false); }, {}, false},
        {"parent hidden before the press", [](PressTest& t) { t.canvasObject->setActive(false); }, {}, false},
        {"non-interactable before the press: taken, no click", [](PressTest& t) { t.a->setInteractable(false); }, {}, true},
        {"interactable again only by the release", [](PressTest& t) { t.a->setInteractable(false); },
         [](PressTest& t) { t.a->setInteractable(true); }, true},
        {"hidden between", {}, [](PressTest& t) { t.a->gameObject().setActive(false); }, true},
        {"made non-interactable between", {}, [](PressTest& t) { t.a->setInteractable(false); }, true},
        {"component disabled between", {}, [](PressTest& t) { t.a->setEnabled(false); }, true},
        {"covered by a panel between", {}, [](PressTest& t) { t.blocker(at({0, 0}, {720, 1280})); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.before) c.before(*this);
        const bool claimed = ui->claimPress(0, kOnA);
        EXPECT_EQ(claimed, c.claimed);
        if (c.between) c.between(*this);
        ui->releasePress(0, kOnA);
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(PressTest, AButtonDestroyedBeforeTheReleaseDoesNotClick) {
    ASSERT_TRUE(ui->claimPress(0, kOnA));
    scene->destroy(a->gameObject());
    engine.frame(1.0 / 60);
    ui->releasePress(0, kOnA);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PressTest, TheTopmostTargetTakesThePress) {
    // Drawn order alone: a fingertip smaller than the smallest control leaves every touch
    // area as drawn.
    engine.screen().pixelRatio = 0.25f;
    // C overlaps A and comes later, so it is drawn on top; D is a child of C, on top of it.
    Button& c = button("C", at({150, 100}, {100, 100}));
    button("D", at({0, 0}, {20, 20}), &c.gameObject());
    // A label and a plain image over A are not targets and let the press through.
    GameObject& deco = element("deco", at({100, 100}, {40, 100}));
    deco.addComponent<Label>("关卡1");
    deco.addComponent<Image>();
    struct Case {
        Vec2 p;
        Names clicked;
    };
    const Case cases[] = {{{120, 150}, {"A"}}, {{200, 150}, {"C"}}, {{160, 110}, {"D"}}, {{280, 150}, {"A"}}};
    for (const Case& k : cases) {
        clicks.clear();
        EXPECT_TRUE(tap(k.p));
        EXPECT_EQ(clicks, k.clicked) << k.p.x << "," << k.p.y;
    }
}

// A canvas need not stand on a root: one below a plain object (a world object's panel)
// takes presses, on top of the canvases of earlier roots.
TEST_F(PressTest, ACanvasBelowAPlainRootTakesPressesInTheOrderOfTheScene) {
    GameObject& world = scene->createObject("world");
    scene->createObject("scenery", &world.transform());
    GameObject& holder = scene->createObject("panel", &world.transform());
    holder.addComponent<Canvas>();
    button("W", at({150, 100}, {100, 100}), &holder);
    EXPECT_TRUE(tap(kOnA));
    EXPECT_TRUE(tap(kOnB));
    EXPECT_EQ(clicks, (Names{"W", "B"}));
}

// A control drawn smaller than a fingertip (44 points, 44 x the pixel ratio in pixels)
// takes presses in a fingertip square about its middle; one drawn larger keeps its own
// rectangle. A blocking image takes presses only where it is drawn.
TEST_F(PressTest, ASmallControlTakesPressesInAFingertipSquare) {
    struct Case {
        float pixelRatio;
        Vec2 p;
        bool clicked;
    };
    // S is drawn 20x20 at 500..520, 500..520 (middle 510, 510).
    const Case cases[] = {
        {1.0f, {510 - 21, 510}, true},  {1.0f, {510 - 23, 510}, false}, {1.0f, {510, 510 + 21}, true},
        {2.0f, {510 - 43, 510 + 43}, true}, {2.0f, {510 + 45, 510}, false}, {3.0f, {510 + 65, 510 - 65}, true},
        {3.0f, {510, 510 - 67}, false},
    };
    Button& small = button("S", at({500, 500}, {20, 20}));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.pixelRatio) + " at " + std::to_string(k.p.x) + "," + std::to_string(k.p.y));
        engine.screen().pixelRatio = k.pixelRatio;
        clicks.clear();
        tap(k.p);
        EXPECT_EQ(clicks == Names{"S"}, k.clicked);
        const ScreenRect area = small.gameObject().getComponent<UiRect>()->touchRect();
        EXPECT_NEAR(area.w, 44.0f * k.pixelRatio, 1e-3f);
        EXPECT_NEAR(area.center().x, 510.0f, 1e-3f);
    }

    // A is 200x100: at three pixels a point it grows in height only.
    engine.screen().pixelRatio = 3.0f;
    expectRectNear(a->gameObject().getComponent<UiRect>()->touchRect(), {100, 84, 200, 132});
    blocker(at({0, 600}, {20, 20}));
    EXPECT_FALSE(tap({25, 610})) << "a blocking image is not grown";
    EXPECT_TRUE(tap({10, 610}));
}

TEST_F(PressTest, ARaycastTargetInsideAButtonCountsAsTheButton) {
    blocker(at({10, 10}, {50, 50}), &a->gameObject());
    EXPECT_TRUE(tap({120, 120}));
    EXPECT_EQ(clicks, Names{"A"});
}

TEST_F(PressTest, AHiddenOrDisabledBlockerLetsThePressThrough) {
    Image& panel = blocker(at({0, 0}, {720, 1280}));
    EXPECT_TRUE(tap(kOnA));
    EXPECT_TRUE(clicks.empty());

    panel.setEnabled(false);
    EXPECT_TRUE(tap(kOnA));
    EXPECT_EQ(clicks, Names{"A"});

    panel.setEnabled(true);
    panel.setRaycastTarget(false);
    EXPECT_TRUE(tap(kOnB));
    EXPECT_EQ(clicks, (Names{"A", "B"}));

    panel.setRaycastTarget(true);
    panel.gameObject().setActive(false);
    EXPECT_FALSE(tap(kNowhere));
}

TEST_F(PressTest, ControlsTakePressesInScreenPixelsOnAScaledScreen) {
    setScreen(1080, 1920);
    EXPECT_FALSE(tap(kOnA * 1.5f + Vec2(160, 0)));  // x 460: between A (150..450) and B
    EXPECT_TRUE(tap(kOnB * 1.5f));
    EXPECT_EQ(clicks, Names{"B"});
}

// Through the input layer: what the UI takes never reaches the world's finger reporters.
class InputPressTest : public PressTest {
protected:
    void SetUp() override {
        engine.install(std::make_unique<FingerInput>());
        PressTest::SetUp();
        auto& reporter = scene->createObject("world").addComponent<FingerDownReporter>();
        reporter.subscribe([this](const Finger&) { ++worldPresses; });
    }
    void fingerTap(Vec2 p) {
        auto& input = engine.get<FingerInput>();
        input.press(0, p);
        engine.frame(1.0 / 60);
        input.release(0, p);
        engine.frame(1.0 / 60);
    }
    int worldPresses = 0;
};

TEST_F(InputPressTest, UiPressesNeverReachTheWorld) {
    fingerTap(kOnA);
    EXPECT_EQ(clicks, Names{"A"});
    EXPECT_EQ(worldPresses, 0);

    a->setInteractable(false);
    fingerTap(kOnA);
    EXPECT_EQ(clicks, Names{"A"});
    EXPECT_EQ(worldPresses, 0);

    fingerTap(kNowhere);
    EXPECT_EQ(worldPresses, 1);

    blocker(at({0, 0}, {720, 1280}));
    fingerTap(kNowhere);
    EXPECT_EQ(worldPresses, 1);
}

}  // namespace
}  // namespace tz::quarn::platform
