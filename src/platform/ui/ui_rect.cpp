#include "platform/ui/ui_rect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/placed_element.hpp"

namespace tz::quarn::platform {
namespace {

// The rectangle an element is laid out in, in its parent's local space (origin at the
// parent's pivot). A parent without a rectangle lends a point at its origin.
struct ParentSpace {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
};

// The first canvas and the first rectangle of an object, found in one walk over its
// components: layout asks both of every element every frame.
struct UiParts {
    const Canvas* canvas = nullptr;
    const UiRect* rect = nullptr;
};

UiParts partsOf(const GameObject& object) {
    UiParts parts;
    for (std::size_t i = 0; i < object.componentCount() && !(parts.canvas && parts.rect); ++i) {
        Component* c = &object.component(i);
        if (c->destroyRequested()) continue;
        if (!parts.canvas) parts.canvas = GameObject::componentAs<Canvas>(c);
        if (!parts.rect) parts.rect = GameObject::componentAs<UiRect>(c);
    }
    return parts;
}

// The rectangle an object lends its children.
ParentSpace spaceOf(const UiParts& parts) {
    if (parts.canvas) return {Vec2(0.0f), parts.canvas->size()};
    if (parts.rect) {
        Vec2 size = parts.rect->rectSize();
        return {-parts.rect->pivot() * size, size};
    }
    return {};
}

ParentSpace parentSpace(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (!parent) return {};
    return spaceOf(partsOf(parent->gameObject()));
}

// Where an object's local origin lies in its canvas's reference space: the local positions
// of its chain up to the canvas added up (nothing below a canvas is scaled).
Vec2 originInCanvas(const Transform& object) {
    Vec2 origin(0.0f);
    for (const Transform* t = &object; t && !t->gameObject().getComponent<Canvas>(); t = t->parent()) {
        const Vec3 local = t->localPosition();
        origin += Vec2(local.x, local.y);
    }
    return origin;
}

}  // namespace

void UiRect::layoutChildrenOf(const GameObject& object, std::vector<PlacedElement>* placed) {
    const ParentSpace space = spaceOf(partsOf(object));
    layoutChildrenIn(object, space.min, space.size, placed);
}

// Nested canvases are skipped: each is the root of its own tree. Laying out a child
// changes nothing its siblings are laid out in, so the space is worked out once.
void UiRect::layoutChildrenIn(const GameObject& object, Vec2 spaceMin, Vec2 spaceSize,
                              std::vector<PlacedElement>* placed) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        // A canvas's walk leaves out what is switched off (a closed panel, a parked coin):
        // nothing there is drawn or hit, and switching it on makes the canvas walk again
        // (Transform::structureStamp) before anything is.
        if (placed && !child.activeSelf()) continue;
        const UiParts parts = partsOf(child);
        if (parts.canvas) {
            if (placed) placed->push_back({parts.canvas, parts.canvas->watch(), nullptr, Vec2(0.0f), Vec2(0.0f), true});
            continue;
        }
        if (parts.rect) {
            const UiArea own = parts.rect->spaceIn(spaceMin, spaceSize);
            parts.rect->placeIn(own.min, own.size);
            const ParentSpace inner = spaceOf(parts);
            if (!placed) {
                layoutChildrenIn(child, inner.min, inner.size, nullptr);
                continue;
            }
            parts.rect->transform().watchMoves();
            const std::size_t at = placed->size();
            placed->push_back({parts.rect, parts.rect->watch(), parts.rect, own.min, own.size, false});
            layoutChildrenIn(child, inner.min, inner.size, placed);
            (*placed)[at].lendsSpace = placed->size() > at + 1;
        } else {
            layoutChildrenIn(child, Vec2(0.0f), Vec2(0.0f), placed);
        }
    }
}

void UiRect::layoutTreeFrom() const {
    layoutSelf();
    layoutChildrenOf(gameObject());
}

Vec2 UiRect::anchoredPosition() const {
    layoutChain();
    return layout_.position;
}

void UiRect::setLayout(const UiLayout& layout) {
    layout_ = layout;
    hasWritten_ = false;  // the new position wins over any move made through the transform
    layoutChain();
    layoutTreeFrom();
    forgetCanvasLayout();
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
    layoutChain();
    layout_.anchorMin = min;
    layout_.anchorMax = max;
    layoutTreeFrom();
    forgetCanvasLayout();
}

void UiRect::setPivot(Vec2 pivot) {
    layoutChain();
    layout_.pivot = pivot;
    layoutTreeFrom();
    forgetCanvasLayout();
}

void UiRect::setSize(Vec2 size) {
    layoutChain();
    layout_.size = size;
    layoutTreeFrom();
    forgetCanvasLayout();
}

void UiRect::setAnchoredPosition(Vec2 position) {
    layoutChain();
    layout_.position = position;
    layoutTreeFrom();
    forgetCanvasLayout();
}

Vec2 UiRect::rectSize() const { return rectSize_; }

ScreenRect UiRect::screenRect() const {
    layoutChain();
    return currentScreenRect();
}

Canvas* UiRect::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
    }
    return nullptr;
}

void UiRect::onCreate() { layoutTreeFrom(); }

void UiRect::forgetCanvasLayout() const {
    if (const Canvas* c = canvas()) c->forgetPlaced();
}

bool UiRect::movedSinceLayout() const {
    const Vec3 local = transform().localPosition();
    return !hasWritten_ || Vec2(local.x, local.y) != written_;
}

void UiRect::layoutChain() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const Canvas* c = o.getComponent<Canvas>()) {
            c->fitScreen();
            break;
        }
        if (const UiRect* r = o.getComponent<UiRect>()) {
            r->layoutChain();
            break;
        }
    }
    layoutSelf();
}

void UiRect::layoutSelf() const {
    if (const Canvas* c = gameObject().getComponent<Canvas>()) {
        // The canvas is the screen; it places itself.
        c->fitScreen();
        rectSize_ = c->size();
        return;
    }
    const ParentSpace parent = parentSpace(gameObject());
    const UiArea space = spaceIn(parent.min, parent.size);
    placeIn(space.min, space.size);
}

UiArea UiRect::spaceIn(Vec2 parentMin, Vec2 parentSize) const {
    const Transform* parent = transform().parent();
    const Canvas* c = layout_.space == LayoutSpace::SafeColumn && parent ? canvas() : nullptr;
    if (!c) return {parentMin, parentSize};
    const UiArea column = c->safeColumn();
    return {column.min - originInCanvas(*parent), column.size};
}

void UiRect::placeIn(Vec2 spaceMin, Vec2 spaceSize) const {
    const Vec2 anchorMin = spaceMin + layout_.anchorMin * spaceSize;
    const Vec2 anchorMax = spaceMin + layout_.anchorMax * spaceSize;
    const Vec2 span = anchorMax - anchorMin;
    const Vec2 anchorPoint = anchorMin + span * layout_.pivot;

    Transform& t = transform();
    const Vec3 local = t.localPosition();
    const Vec2 current(local.x, local.y);
    // Someone moved the element through its transform since the last layout: keep the
    // move by taking it into the anchored position.
    if (hasWritten_ && current != written_) layout_.position = current - anchorPoint;

    rectSize_ = glm::max(span + layout_.size, Vec2(0.0f));
    const Vec2 pivotPoint = anchorPoint + layout_.position;
    t.setLocalPosition(Vec3(pivotPoint, local.z));
    written_ = pivotPoint;
    hasWritten_ = true;
}

ScreenRect UiRect::touchRect() const {
    layoutChain();
    return currentTouchRect();
}

ScreenRect UiRect::currentTouchRect() const {
    ScreenRect r = currentScreenRect();
    const Canvas* c = canvas();
    if (!c) return r;
    const float least = c->minTouchPixels();
    auto grow = [least](float& start, float& length) {
        if (!(length < least)) return;
        start -= (least - length) * 0.5f;
        length = least;
    };
    grow(r.x, r.w);
    grow(r.y, r.h);
    return r;
}

ScreenRect UiRect::currentScreenRect() const {
    const Canvas* c = canvas();
    if (!c) return {};
    if (c == gameObject().getComponent<Canvas>()) return c->screenRect();
    const Vec3 pivotPoint = transform().position();
    const Vec3 scale = transform().lossyScale();
    const Vec2 size = rectSize_ * glm::abs(Vec2(scale.x, scale.y));
    return {pivotPoint.x - layout_.pivot.x * size.x, pivotPoint.y - layout_.pivot.y * size.y,
            size.x, size.y};
}

}  // namespace tz::quarn::platform
