#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/draw_list.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_system.hpp"

namespace tz::quarn::platform {

void Canvas::setMatch(ScaleMatch match) {
    match_ = match;
    forgetPlaced();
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

UiArea Canvas::safeColumn() const {
    fitScreen();
    return column_;
}

float Canvas::minTouchPixels() const { return engine().screen().pointsToPixels(kMinTouchPoints); }

void Canvas::layout() const {
    fitScreen();
    if (placedStillHolds()) return;
    placed_.clear();
    if (const UiRect* own = gameObject().getComponent<UiRect>()) own->layoutSelf();
    UiRect::layoutChildrenOf(gameObject(), &placed_);
    placedStamp_ = transform().structureStamp();
    placedScale_ = scale_;
    placedSize_ = size_;
    placedColumn_ = column_;
    placedMoves_ = Transform::watchedMoves();
    placedStale_ = false;
    placedDestroyRequests_ = kDestroyRequestsUnseen;
}

bool Canvas::placedStillHolds() const {
    if (placedStale_ || placedStamp_ != transform().structureStamp()) return false;
    if (placedScale_ != scale_ || placedSize_ != size_ || placedColumn_ != column_) return false;
    if (const std::uint64_t requests = scene().destroyRequests(); requests != placedDestroyRequests_) {
        for (const PlacedElement& e : placed_) {
            if (e.lendsSpace && (e.life.expired() || e.part->destroyRequested())) return false;
        }
        // A request for an object above a lender leaves the lender unflagged until the
        // destruction: only with none pending is the answer good until the next request.
        placedDestroyRequests_ = scene().destroysPending() ? kDestroyRequestsUnseen : requests;
    }
    if (placedMoves_ == Transform::watchedMoves()) return true;
    for (const PlacedElement& e : placed_) {
        if (e.life.expired()) return false;
        // A walk would take the move over into the anchored position; nothing else about
        // the element, nor anything below it, depends on where it was moved.
        if (e.rect && e.rect->movedSinceLayout()) e.rect->placeIn(e.spaceMin, e.spaceSize);
    }
    placedMoves_ = Transform::watchedMoves();
    return true;
}

void Canvas::onEnable() { DrawList::join(Drawable::Canvas, *this); }
void Canvas::onDisable() { DrawList::leave(Drawable::Canvas, *this); }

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
    // Insets that make no sense (negative, not a number, more than the screen) are held to
    // what leaves a pixel of safe area.
    auto held = [](float inset, float most) { return inset > 0.0f ? std::min(inset, most) : 0.0f; };
    const float left = held(s.safeInsets.left, w - 1.0f);
    const float right = held(s.safeInsets.right, w - 1.0f - left);
    const float bottom = held(s.safeInsets.bottom, h - 1.0f);
    const float top = held(s.safeInsets.top, h - 1.0f - bottom);
    const Vec2 safe(w - left - right, h - bottom - top);
    const float byWidth = safe.x / kReferenceWidth;
    const float byHeight = safe.y / kReferenceHeight;
    switch (match_) {
        case ScaleMatch::Width: scale_ = byWidth; break;
        case ScaleMatch::Height: scale_ = byHeight; break;
        case ScaleMatch::Fit: scale_ = std::min(byWidth, byHeight); break;
    }
    size_ = {w / scale_, h / scale_};
    const Vec2 safeMin = Vec2(left, bottom) / scale_;
    const Vec2 safeSize = safe / scale_;
    const float columnWidth = std::min(safeSize.x, kReferenceWidth);
    column_ = {Vec2(safeMin.x + (safeSize.x - columnWidth) * 0.5f, safeMin.y), Vec2(columnWidth, safeSize.y)};
    Transform& t = transform();
    t.setLocalPosition(Vec3(0.0f));
    t.setLocalScale(Vec3(scale_, scale_, 1.0f));
}

}  // namespace tz::quarn::platform
