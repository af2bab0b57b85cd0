#include "platform/ui/ui_system.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_control.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::platform {
namespace {

bool isControl(const GameObject& object) {
    const UiControl* control = object.getComponent<UiControl>();
    return control && control->isActiveAndEnabled();
}

bool isBlockingImage(const GameObject& object) {
    const Image* image = object.getComponent<Image>();
    return image && image->raycastTarget() && image->isActiveAndEnabled();
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(&scene) { scene.system<InputSystem>().addClaimer(this); }

void UiSystem::addCanvas(Canvas& canvas) { canvases_.push_back(canvas.ref<Canvas>()); }

void UiSystem::layout() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // By index: laying out runs no hooks today, but the list may grow under it.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        const Canvas* canvas = canvases_[i].get();
        if (canvas && !canvas->destroyRequested()) canvas->layout();
    }
}

void UiSystem::collectTop(GameObject& object, const Canvas* canvas, Vec2 screen, UiRect*& top) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    if (const Canvas* own = object.getComponent<Canvas>()) canvas = own->enabled() ? own : nullptr;
    if (canvas && canvas->onScreen()) {
        // A control takes presses in its touch area, which may reach past what is drawn.
        const bool control = isControl(object);
        if (UiRect* rect = object.getComponent<UiRect>(); rect && (control || isBlockingImage(object))) {
            const ScreenRect area = control ? rect->currentTouchRect() : rect->currentScreenRect();
            if (area.contains(screen)) top = rect;  // later in drawing order wins: it is on top
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collectTop(object.child(i), canvas, screen, top);
}

UiRect* UiSystem::hitTest(Vec2 screen) {
    layout();
    // Only a tree that holds a canvas has anything to hit: the walk skips the rest of the
    // scene (the track, its scenery, the squad), in the scene's order as before.
    canvasRoots_.clear();
    for (const Ref<Canvas>& c : canvases_) {
        if (const Canvas* canvas = c.get()) {
            const Transform* t = &canvas->transform();
            while (t->parent()) t = t->parent();
            canvasRoots_.push_back(&t->gameObject());
        }
    }
    UiRect* top = nullptr;
    for (std::size_t i = 0; i < scene_->rootCount(); ++i) {
        GameObject& root = scene_->root(i);
        if (std::find(canvasRoots_.begin(), canvasRoots_.end(), &root) == canvasRoots_.end()) continue;
        collectTop(root, nullptr, screen, top);
    }
    return top;
}

UiControl* UiSystem::controlAt(Vec2 screen) { return controlOf(hitTest(screen)); }

UiControl* UiSystem::controlOf(UiRect* target) {
    if (!target) return nullptr;
    for (Transform* t = &target->transform(); t; t = t->parent()) {
        UiControl* control = t->gameObject().getComponent<UiControl>();
        if (control && control->enabled()) return control;
    }
    return nullptr;
}

bool UiSystem::claimPress(int finger, Vec2 screen) {
    anyPress.invoke();
    UiRect* target = hitTest(screen);
    if (!target) return false;
    UiControl* control = controlOf(target);
    // A control that does not react now is not pressed, even if it reacts by the release.
    presses_[finger] = control && control->reacts() ? control->ref<UiControl>() : Ref<UiControl>();
    return true;
}

void UiSystem::movePress(int finger, Vec2 screen) {
    // The release decides: a finger may wander off a control and back before it lifts.
    (void)finger, (void)screen;
}

void UiSystem::releasePress(int finger, Vec2 screen) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    Ref<UiControl> pressed = it->second;
    presses_.erase(it);
    if (!pressed || !pressed->reacts()) return;
    if (controlAt(screen) != pressed.get()) return;
    pressed->click();
}

void UiSystem::step(FramePhase phase) {
    if (phase == FramePhase::Render) layout();
}

void UiSystem::onSceneTeardown() {
    presses_.clear();
    canvases_.clear();
    if (InputSystem* input = scene_->findSystem<InputSystem>()) input->removeClaimer(this);
}

}  // namespace tz::quarn::platform
