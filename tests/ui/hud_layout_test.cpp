// The screens on every screen a phone or a window gives them: nothing overlaps, nothing
// reaches under a notch or a home bar, every control takes a fingertip of its own, every
// text fits its box, and every label reads against what it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/app/saved_keys.hpp"
#include "game/squad/player.hpp"
#include "platform/render/frame_geometry.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/ui_atlas.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_control.hpp"
#include "platform/ui/utf8.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"
#include "screens_fixture.hpp"

namespace tz::quarn::testing {
namespace {

using platform::Color;
using platform::GameObject;
using platform::ScreenRect;
using platform::UiRect;

// A screen in points (CSS pixels) at a pixel ratio, with the safe-area insets in points.
struct Display {
    const char* name;
    float width, height, pixelRatio;
    platform::SafeInsets insets{};
};

const Display kDisplays[] = {
    {"320x568 phone", 320, 568, 2},
    {"360x640 phone (the reference)", 360, 640, 2},
    {"390x844 phone with notch and home bar", 390, 844, 3, {0, 47, 0, 34}},
    {"412x915 phone", 412, 915, 2.625f},
    {"1440x3120 phone", 360, 780, 4},
    {"768x1024 tablet", 768, 1024, 2},
    {"568x320 landscape phone", 568, 320, 2},
    {"844x390 landscape phone with notch", 844, 390, 3, {47, 0, 47, 21}},
    {"1280x720 window", 1280, 720, 1},
    {"1024x768 landscape tablet", 1024, 768, 2},
    // The page draws a 3:4 column on a landscape phone: the smallest canvas there is.
    {"240x320 page column on a 568x320 phone", 240, 320, 2},
};

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool inside(const ScreenRect& inner, const ScreenRect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}
std::string str(const ScreenRect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
           std::to_string(r.h) + "]";
}

// Relative luminance and contrast ratio of two colours, as WCAG 2 defines them.
float luminance(const Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float contrast(const Color& a, const Color& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `top` drawn over `under` with its alpha, as the renderer blends.
Color over(const Color& top, const Color& under) {
    auto mix = [&](float t, float u) { return t * top.a + u * (1.0f - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1.0f};
}

class HudLayoutTest : public ScreensFixture {
protected:
    void show(const Display& d) {
        platform::Screen& screen = engine().screen();
        screen.width = static_cast<int>(std::lround(d.width * d.pixelRatio));
        screen.height = static_cast<int>(std::lround(d.height * d.pixelRatio));
        screen.pixelRatio = d.pixelRatio;
        screen.safeInsets = {d.insets.left * d.pixelRatio, d.insets.top * d.pixelRatio, d.insets.right * d.pixelRatio,
                             d.insets.bottom * d.pixelRatio};
        stepFrames(1);
    }
    ScreenRect safeArea() {
        const platform::Screen& s = engine().screen();
        return {s.safeInsets.left, s.safeInsets.bottom, s.width - s.safeInsets.left - s.safeInsets.right,
                s.height - s.safeInsets.top - s.safeInsets.bottom};
    }
    ScreenRect rect(const std::string& name) { return object(name).getComponent<UiRect>()->screenRect(); }
    ScreenRect touch(const std::string& name) { return object(name).getComponent<UiRect>()->touchRect(); }

    // Pairwise apart, each inside the safe area.
    void expectApartAndSafe(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(inside(rect(names[i]), safeArea())) << names[i] << " " << str(rect(names[i])) << " leaves "
                                                            << str(safeArea());
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_FALSE(overlap(rect(names[i]), rect(names[j])))
                    << names[i] << " " << str(rect(names[i])) << " overlaps " << names[j] << " " << str(rect(names[j]));
            }
        }
    }
    // Each a fingertip or more each way, and no two sharing a point.
    void expectFingertipsApart(const std::vector<std::string>& controls) {
        const float fingertip = platform::Canvas::kMinTouchPoints * engine().screen().pixelRatio;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            ASSERT_TRUE(active(controls[i])) << controls[i];
            const ScreenRect a = touch(controls[i]);
            EXPECT_GE(a.w, fingertip - 0.01f) << controls[i];
            EXPECT_GE(a.h, fingertip - 0.01f) << controls[i];
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(overlap(a, touch(controls[j])))
                    << controls[i] << " " << str(a) << " shares presses with " << controls[j] << " " << str(touch(controls[j]));
            }
        }
    }
    // The label's text, one line in its font, is no wider than its rectangle.
    void expectTextFits(const std::string& name) {
        const auto& label = *object(name).getComponent<platform::Label>();
        std::u32string line;
        platform::utf8CodePoints(label.text(), line);
        const float width = font().lineWidth(line) * label.fontSize() / platform::TextFont::kBakeHeight;
        EXPECT_LE(width, object(name).getComponent<UiRect>()->rectSize().x) << name << " \"" << label.text() << "\"";
    }

    static const platform::TextFont& font() {
        static const platform::UiAtlas* atlas = [] {
            auto* a = new platform::UiAtlas();
            platform::Log log;
            std::string error;
            a->build(platform::loadUiFont(log), error);
            return a;
        }();
        return atlas->font();
    }
};

TEST_F(HudLayoutTest, EveryScreenKeepsTheHudApartClearOfTheInsetsAndAFingertipForEachControl) {
    store().setInt(game::saved_keys::kFirstStart, 1);
    store().setInt(game::saved_keys::kTutorial, 3);
    // The widest texts the top bar shows: a three-digit level and the longest money.
    store().setInt(game::saved_keys::kLevel, 999);
    store().setInt(game::saved_keys::kTotalMoney, 999999);
    launch();
    ASSERT_GT(font().glyphCount(), 0u) << "the UI font did not load";
    for (const Display& d : kDisplays) {
        SCOPED_TRACE(d.name);
        show(d);
        expectApartAndSafe({"settings", "Joystick", "LevelBack", "Wallet", "buy", "start"});
        expectFingertipsApart({"settings", "buy", "start"});
        // The texts fit their boxes, and the wallet's number keeps off its coin.
        for (const char* label : {"LevelText", "WalletText", "buy-text", "start-text"}) expectTextFits(label);
        EXPECT_FALSE(overlap(rect("WalletText"), rect("WalletCoin")));
        EXPECT_TRUE(inside(rect("LevelText"), rect("LevelBack"), 2.0f));

        // A landscape screen keeps the board screen a portrait column in its middle.
        const ScreenRect column = rect("GameScreen");
        EXPECT_LE(column.w, column.h * platform::Canvas::kReferenceWidth / platform::Canvas::kReferenceHeight + 0.5f);
        EXPECT_NEAR(column.center().x, safeArea().center().x, 0.5f);

        for (const char* panel : {"SuccessPanel", "FailPanel", "SettingsPanel"}) {
            SCOPED_TRACE(panel);
            object(panel).setActive(true);
            stepFrames(1);
            EXPECT_TRUE(inside(rect(std::string(panel) + "Card"), safeArea()));
            object(panel).setActive(false);
        }
        object("SettingsPanel").setActive(true);
        stepFrames(1);
        expectFingertipsApart({"settings-close", "sound-on", "haptic-on", "music-on", "joystick-on", "privacy"});
        for (const char* caption : {"sound-caption", "haptic-caption", "music-caption", "joystick-caption"}) {
            expectTextFits(caption);
        }
        object("SettingsPanel").setActive(false);
        object("SuccessPanel").setActive(true);
        stepFrames(1);
        expectFingertipsApart({"next"});
        object("SuccessPanel").setActive(false);
    }
}

// Every label of the screens against what it is drawn on: the images under it on its own
// branch of the canvas, blended, over the brightest and the darkest scene a see-through
// backing can show. In the world, a unit's number on its badge, a hazard's number over
// the road and the sky.
TEST_F(HudLayoutTest, EveryLabelReadsAtFourAndAHalfToOneOrMore) {
    constexpr float kLeast = 4.5f;
    store().setInt(game::saved_keys::kFirstStart, 1);
    store().setInt("PlayerLevel0", 3);
    launch();
    stepSeconds(0.1);

    std::vector<const platform::Label*> labels;
    GameObject& canvas = object("ScreensCanvas");
    std::vector<GameObject*> open{&canvas};
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        // A label drawn fully see-through is not read (a counted number's rule label under it).
        if (const auto* label = o->getComponent<platform::Label>();
            label && !label->text().empty() && label->color().a > 0.0f) {
            labels.push_back(label);
        }
        for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(&o->child(i));
    }
    ASSERT_GE(labels.size(), 15u);

    for (const platform::Label* label : labels) {
        const GameObject& at = label->gameObject();
        const platform::Vec2 point = at.getComponent<UiRect>()->screenRect().center();
        // The images drawn before the label that cover its middle: on its own object and
        // its parents, and on the earlier siblings of each (with what is below them) that
        // are showing. Collected from the canvas down, in drawing order.
        std::vector<const GameObject*> chain;
        for (const platform::Transform* t = &at.transform(); t; t = t->parent()) chain.insert(chain.begin(), &t->gameObject());
        std::vector<Color> stack;
        std::function<void(const GameObject&)> addShowing = [&](const GameObject& o) {
            if (!o.activeInHierarchy()) return;
            if (const auto* image = o.getComponent<platform::Image>(); image && image->isActiveAndEnabled()) {
                if (o.getComponent<UiRect>()->screenRect().contains(point)) stack.push_back(image->color());
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) addShowing(o.child(i));
        };
        for (std::size_t k = 1; k < chain.size(); ++k) {
            const GameObject& parent = *chain[k - 1];
            for (std::size_t i = 0; i < parent.childCount() && &parent.child(i) != chain[k]; ++i) addShowing(parent.child(i));
            if (const auto* image = chain[k]->getComponent<platform::Image>()) {
                if (chain[k]->getComponent<UiRect>()->screenRect().contains(point)) stack.push_back(image->color());
            }
        }
        for (const Color scene : {Color{1, 1, 1, 1}, Color{0, 0, 0, 1}}) {
            Color backdrop = scene;
            for (const Color& c : stack) backdrop = over(c, backdrop);
            EXPECT_GE(contrast(over(label->color(), backdrop), backdrop), kLeast)
                << at.name() << " \"" << label->text() << "\" over " << stack.size() << " images on a "
                << (scene.r > 0.5f ? "white" : "black") << " scene";
        }
    }

    // A unit's level on its badge.
    GameObject* unit = scene().find("Player");
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->findChild("LevelText"), nullptr);
    ASSERT_NE(unit->findChild("Badge"), nullptr);
    const auto& text = *unit->findChild("LevelText")->getComponent<platform::WorldLabel>();
    const auto& badge = *unit->findChild("Badge")->getComponent<platform::WorldImage>();
    for (const Color backdrop : {Color{1, 1, 1, 1}, Color{0, 0, 0, 1}}) {
        const Color onBadge = over(badge.color(), backdrop);
        EXPECT_GE(contrast(over(text.color(), onBadge), onBadge), kLeast) << "unit badge";
    }
    // A hazard's level on its badge, the badge over the road and over the sky.
    Color road{};
    bool foundRoad = false;
    std::vector<const platform::WorldLabel*> hazardLabels;
    open = {};
    for (std::size_t i = 0; i < scene().rootCount(); ++i) open.push_back(&scene().root(i));
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        if (const auto* r = o->getComponent<platform::MeshRenderer>(); r && !r->materials().empty() &&
                                                                       r->materials().front().name() == "Track") {
            road = r->materials().front().color("_BaseColor");
            foundRoad = true;
        }
        const auto* parent = o->transform().parent();
        const bool onUnit = parent && parent->gameObject().getComponent<game::Player>();
        if (const auto* l = o->getComponent<platform::WorldLabel>(); l && !onUnit) hazardLabels.push_back(l);
        for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(&o->child(i));
    }
    ASSERT_TRUE(foundRoad);
    ASSERT_FALSE(hazardLabels.empty());
    for (const platform::WorldLabel* l : hazardLabels) {
        const GameObject& hazard = l->gameObject().transform().parent()->gameObject();
        const GameObject* badgeObject = hazard.findChild("Badge");
        ASSERT_NE(badgeObject, nullptr) << hazard.name() << " shows its level on a badge";
        const auto& hazardBadge = *badgeObject->getComponent<platform::WorldImage>();
        for (const Color backdrop : {road, platform::FrameGeometry{}.clearColor}) {
            const Color onBadge = over(hazardBadge.color(), backdrop);
            EXPECT_GE(contrast(over(l->color(), onBadge), onBadge), kLeast) << hazard.name();
        }
    }
}

}  // namespace
}  // namespace tz::quarn::testing
