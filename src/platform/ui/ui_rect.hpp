#pragma once
// Where a screen-space element sits: anchors in its parent's rectangle, a pivot, a size and
// an offset, all in reference pixels with the origin at the lower left.
//
// The element's transform carries the result: its local position is the pivot point in the
// parent's space, so its world position is its pivot in screen pixels. That lets code place
// UI with ordinary transform calls (a tween moving a pointer between two screen points):
// a move made through the transform is taken over into the anchored position at the next
// layout, so it also survives a change of screen size.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class Canvas;
class GameObject;
struct PlacedElement;

// Screen pixels, origin at the lower left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;

    // Edges are inside on the left and bottom, outside on the right and top, so two
    // rectangles that touch never both contain a point.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A rectangle in reference pixels: its lower left corner and its size.
struct UiArea {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
    friend bool operator==(const UiArea&, const UiArea&) = default;
};

// What an element's anchors are fractions of.
enum class LayoutSpace {
    Parent,      // its parent's rectangle
    SafeColumn,  // its canvas's safe column (Canvas::safeColumn), wherever it stands in the tree
};

// Everything that places an element, for building one in a single call.
struct UiLayout {
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // fraction of the element's own rectangle
    // With both anchors at one point, the element's size; with anchors apart, what is added
    // to their span (negative values inset the element).
    Vec2 size{100.0f, 100.0f};
    // Offset of the pivot from the point the anchors and pivot choose in the parent.
    Vec2 position{0.0f, 0.0f};
    LayoutSpace space = LayoutSpace::Parent;
};

class UiRect : public Component {
public:
    explicit UiRect(UiLayout layout = {}) : layout_(layout) {}

    // As last laid out; anchoredPosition() also counts a move made through the transform.
    const UiLayout& layout() const { return layout_; }
    Vec2 anchorMin() const { return layout_.anchorMin; }
    Vec2 anchorMax() const { return layout_.anchorMax; }
    Vec2 pivot() const { return layout_.pivot; }
    Vec2 size() const { return layout_.size; }
    // Includes any move made through the transform since the last layout.
    Vec2 anchoredPosition() const;

    void setLayout(const UiLayout& layout);
    void setAnchors(Vec2 min, Vec2 max);
    void setAnchor(Vec2 both) { setAnchors(both, both); }
    void setPivot(Vec2 pivot);
    void setSize(Vec2 size);
    void setAnchoredPosition(Vec2 position);

    // Size in reference pixels after the anchors have stretched it (never negative).
    Vec2 rectSize() const;
    // The rectangle in screen pixels (origin lower left), laid out for the current screen.
    // Empty when the element is not under a canvas.
    ScreenRect screenRect() const;
    // Where a finger takes the element: its screen rectangle grown about its centre to at
    // least the canvas's minimum touch size each way (Canvas::minTouchPixels).
    ScreenRect touchRect() const;

    // The canvas this element belongs to (nearest one up the hierarchy), or nullptr.
    Canvas* canvas() const;

protected:
    void onCreate() override;

private:
    friend class Canvas;
    friend class UiSystem;
    // Lays out this element in its parent's current rectangle, then every element below.
    void layoutTreeFrom() const;
    // Lays out every element below `object` (a canvas's tree), noting in `placed` (when
    // given) each element and nested canvas met, in tree order.
    static void layoutChildrenOf(const GameObject& object, std::vector<PlacedElement>* placed = nullptr);
    // The same, with the rectangle (in `object`'s local space) its children are laid out in.
    static void layoutChildrenIn(const GameObject& object, Vec2 spaceMin, Vec2 spaceSize,
                                 std::vector<PlacedElement>* placed);
    // Lays out this element alone, after bringing its ancestors up to date.
    void layoutChain() const;
    void layoutSelf() const;
    // Lays out this element alone in the given rectangle of its parent's local space.
    void placeIn(Vec2 spaceMin, Vec2 spaceSize) const;
    // The screen and touch rectangles from the transforms as they stand, without laying
    // anything out.
    ScreenRect currentScreenRect() const;
    ScreenRect currentTouchRect() const;
    // The rectangle to lay this element out in, given its parent's (in the parent's local
    // space): the parent's, or the safe column brought into the parent's space.
    UiArea spaceIn(Vec2 parentMin, Vec2 parentSize) const;
    // Never placed, or moved through the transform since it last was.
    bool movedSinceLayout() const;
    // The canvas's next layout walks its whole tree again: this element's layout changed.
    void forgetCanvasLayout() const;

    mutable UiLayout layout_;
    mutable Vec2 rectSize_{0.0f};
    mutable Vec2 written_{0.0f};  // the local position the last layout wrote
    mutable bool hasWritten_ = false;
};

}  // namespace tz::quarn::platform
