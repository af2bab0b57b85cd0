#pragma once
// A loaded empty scene with one canvas, and helpers to hang elements under it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"

namespace tz::quarn::platform {

class UiFixture : public ::testing::Test {
public:  // the case tables reach in from lambdas
    void SetUp() override {
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
        scene = engine.scene();
        canvasObject = &scene->createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
        ui = &scene->system<UiSystem>();
    }

    void setScreen(int w, int h) {
        engine.screen().width = w;
        engine.screen().height = h;
    }

    // An element with a UiRect under `parent` (the canvas when none).
    GameObject& element(const std::string& name, UiLayout layout, GameObject* parent = nullptr) {
        GameObject& o = scene->createObject(name, &(parent ? parent : canvasObject)->transform());
        o.addComponent<UiRect>(layout);
        return o;
    }
    static ScreenRect rectOf(GameObject& o) { return o.getComponent<UiRect>()->screenRect(); }

    // A rectangle of `size` with its lower left corner at `corner` on the reference screen.
    static UiLayout at(Vec2 corner, Vec2 size) {
        UiLayout l;
        l.anchorMin = l.anchorMax = Vec2(0.0f);
        l.pivot = Vec2(0.0f);
        l.size = size;
        l.position = corner;
        return l;
    }

    Engine engine;
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UiSystem* ui = nullptr;
};

inline void expectRectNear(const ScreenRect& got, const ScreenRect& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.w, want.w, eps);
    EXPECT_NEAR(got.h, want.h, eps);
}

}  // namespace tz::quarn::platform
