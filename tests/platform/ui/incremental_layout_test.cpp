#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/image.hpp"
#include "ui_fixture.hpp"

namespace tz::quarn::platform {
namespace {

// A panel with a probe in its top right corner, laid out once before each change, so that
// what the canvas kept from that layout is what a change must reach. The rectangle is read
// from the transforms the layout wrote (as rendering and hit tests see them), not through
// screenRect(), which lays the element out on its own.
class IncrementalLayoutTest;

struct InputChange {
    const char* name;
    std::function<void(IncrementalLayoutTest&)> change;
    ScreenRect want;
};

void PrintTo(const InputChange& c, std::ostream* os) { *os << c.name; }

class IncrementalLayoutTest : public UiFixture, public ::testing::WithParamInterface<InputChange> {
public:  // the case table reaches in from lambdas
    void SetUp() override {
        UiFixture::SetUp();
        panel = &element("panel", at({100, 100}, {300, 300}));
        UiLayout corner;
        corner.anchorMin = corner.anchorMax = corner.pivot = Vec2(1.0f);
        corner.size = {50, 50};
        probe = &element("probe", corner, panel);
        probe->addComponent<Image>().setRaycastTarget(true);
        other = &element("other", at({400, 600}, {200, 200}));
        ui->layout();
        expectRectNear(laidOutRect(), {350, 350, 50, 50});
    }

    // The probe's pivot is its top right corner.
    ScreenRect laidOutRect() const {
        const Vec3 p = probe->transform().position();
        const Vec3 s = probe->transform().lossyScale();
        const Vec2 size = probe->getComponent<UiRect>()->rectSize() * Vec2(s.x, s.y);
        return {p.x - size.x, p.y - size.y, size.x, size.y};
    }

    GameObject* panel = nullptr;
    GameObject* probe = nullptr;
    GameObject* other = nullptr;
};

TEST_P(IncrementalLayoutTest, TheNextLayoutSeesTheChange) {
    const InputChange& c = GetParam();
    c.change(*this);
    ui->layout();
    const ScreenRect got = laidOutRect();
    expectRectNear(got, c.want);
    EXPECT_EQ(ui->hitTest(got.center()), probe->getComponent<UiRect>());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfLayoutInput, IncrementalLayoutTest,
    ::testing::Values(
        InputChange{"ScreenSize", [](IncrementalLayoutTest& f) { f.setScreen(1080, 1920); }, {525, 525, 75, 75}},
        InputChange{"ScaleMatch",
         [](IncrementalLayoutTest& f) {
             f.setScreen(1080, 2340);
             f.ui->layout();
             f.canvas->setMatch(ScaleMatch::Height);
         },
         {350 * 1.828125f, 350 * 1.828125f, 50 * 1.828125f, 50 * 1.828125f}},
        InputChange{"SafeInsets",
         // Insets of 50 pixels at each side: the safe width is 620 of 720, and the scale follows.
         [](IncrementalLayoutTest& f) {
             f.canvas->setMatch(ScaleMatch::Fit);
             f.ui->layout();
             f.engine.screen().safeInsets = {50, 0, 50, 0};
         },
         {350 * 620 / 720.0f, 350 * 620 / 720.0f, 50 * 620 / 720.0f, 50 * 620 / 720.0f}},
        InputChange{"ParentSize",
         [](IncrementalLayoutTest& f) { f.panel->getComponent<UiRect>()->setSize({200, 200}); },
         {250, 250, 50, 50}},
        InputChange{"ParentSizeThenMove",
         // The move is taken over against the panel's new corner, not the one of before.
         [](IncrementalLayoutTest& f) {
             f.panel->getComponent<UiRect>()->setSize({200, 200});
             f.ui->layout();
             f.probe->transform().setPosition({250, 250, 0});
             f.ui->layout();
             EXPECT_NEAR(f.probe->getComponent<UiRect>()->layout().position.x, -50, 1e-3);
         },
         {200, 200, 50, 50}},
        InputChange{"ParentAnchors",
         [](IncrementalLayoutTest& f) { f.panel->getComponent<UiRect>()->setAnchors({0.5f, 0}, {0.5f, 0}); },
         {710, 350, 50, 50}},
        InputChange{"NewParent",
         [](IncrementalLayoutTest& f) { f.probe->transform().setParent(&f.other->transform(), false); },
         {550, 750, 50, 50}},
        InputChange{"RectAddedAboveInABuildBlock",
         [](IncrementalLayoutTest& f) {
             // The probe moves under a plain group, which then gets a rectangle before any
             // creation hook runs: only the tree's shape says the layout is out of date.
             GameObject& group = f.scene->createObject("group", &f.panel->transform());
             f.probe->transform().setParent(&group.transform(), false);
             f.ui->layout();
             Scene::BuildBlock block(*f.scene);
             group.addComponent<UiRect>(UiFixture::at({0, 0}, {100, 100}));
             f.ui->layout();
         },
         {150, 150, 50, 50}},
        InputChange{"ParentRectAskedToBeDestroyed",
         // Until it goes at the frame's end, the panel lends its children only its origin.
         [](IncrementalLayoutTest& f) { f.scene->destroy(*f.panel->getComponent<UiRect>()); },
         {50, 50, 50, 50}},
        InputChange{"ParentRectAskedToBeDestroyedAfterASteadyFrame",
         // A frame with nothing to do first: what it concluded must not hide the request.
         [](IncrementalLayoutTest& f) {
             f.ui->layout();
             f.scene->destroy(*f.panel->getComponent<UiRect>());
         },
         {50, 50, 50, 50}},
        InputChange{"ParentRectDestroyed",
         [](IncrementalLayoutTest& f) {
             f.scene->destroy(*f.panel->getComponent<UiRect>());
             f.scene->destroyPending();
         },
         {50, 50, 50, 50}},
        InputChange{"SiblingDestroyedThenScreen",
         [](IncrementalLayoutTest& f) {
             f.scene->destroy(*f.other);
             f.scene->destroyPending();
             f.ui->layout();
             f.setScreen(1080, 1920);
         },
         {525, 525, 75, 75}},
        InputChange{"ScreenWhileInactive",
         [](IncrementalLayoutTest& f) {
             f.panel->setActive(false);
             f.setScreen(1080, 1920);
             f.ui->layout();
             f.panel->setActive(true);
         },
         {525, 525, 75, 75}},
        InputChange{"TallerScreenWhileInactive",
         // A layout leaves out what is switched off; switched on, the panel (anchored to the
         // top) is placed for the screen as it is, with nothing else to make the canvas walk.
         [](IncrementalLayoutTest& f) {
             f.panel->getComponent<UiRect>()->setAnchors({0, 1}, {0, 1});
             f.ui->layout();
             f.panel->setActive(false);
             f.setScreen(720, 1560);
             f.ui->layout();
             f.panel->setActive(true);
         },
         {350, 1910, 50, 50}},
        InputChange{"MoveThroughTheTransformThenScreen",
         // The move is taken over at the next layout and then follows the panel's scale.
         [](IncrementalLayoutTest& f) {
             f.probe->transform().setPosition({200, 250, 0});
             f.ui->layout();
             EXPECT_NEAR(f.probe->getComponent<UiRect>()->layout().position.x, -200, 1e-3);
             f.setScreen(1080, 1920);
         },
         {225, 300, 75, 75}}),
    [](const ::testing::TestParamInfo<InputChange>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tz::quarn::platform
