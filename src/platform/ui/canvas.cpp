#include "platform/ui/canvas.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_system.hpp"

namespace tz::quarn::platform {

void Canvas::setMatch(ScaleMatch match) {
    match_ = match;
    layout();
}

float Canvas::scaleFactor() const {
    fitScreen();
    return scale_;
}

Vec2 Canvas::size() const {
    fitScreen();
    return size_;
}

bool Canvas::onScreen() const {
    const Screen& s = engine().screen();
    return s.width > 0 && s.height > 0;
}

ScreenRect Canvas::screenRect() const {
    fitScreen();
    return {0.0f, 0.0f, size_.x * scale_, size_.y * scale_};
}

void Canvas::layout() const {
    fitScreen();
    if (const UiRect* own = gameObject().getComponent<UiRect>()) own->layoutSelf();
    UiRect::layoutChildrenOf(gameObject());
}

void Canvas::onCreate() {
    // Made here so that the canvas takes presses from the first frame on.
    scene().system<UiSystem>().addCanvas(*this);
    layout();
}

void Canvas::fitScreen() const {
    if (!onScreen()) return;
    const Screen& s = engine().screen();
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    if (match_ == ScaleMatch::Width) {
        scale_ = w / kReferenceWidth;
        size_ = {kReferenceWidth, h / scale_};
    } else {
        scale_ = h / kReferenceHeight;
        size_ = {w / scale_, kReferenceHeight};
    }
    Transform& t = transform();
    t.setLocalPosition(Vec3(0.0f));
    t.setLocalScale(Vec3(scale_, scale_, 1.0f));
}

}  // namespace tz::quarn::platform
