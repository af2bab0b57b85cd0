#pragma once
// Root of a screen-space UI tree. The UI is laid out for a portrait reference screen of
// 720x1280 pixels and scaled to the real screen by matching its width by default: a
// taller phone gets more room at the top and bottom edges, never a cropped side. Matching
// height is there for landscape-like screens where width would squeeze the layout, and
// fitting does whichever keeps the whole reference screen on the screen: width on phones,
// height on tablets and in landscape.
//
// The scale is taken from the screen's safe area (the screen less the insets the system
// keeps for a notch or a home bar), and the safe column is the part of it a portrait
// layout belongs in: the safe area, no wider than the reference width, centred. Elements
// laid out in it (LayoutSpace::SafeColumn) keep clear of the insets and stay a portrait
// column on a landscape screen; elements laid out in the whole canvas (a dimming layer)
// cover the insets too.
//
// Controls take presses in at least kMinTouchPoints points square, however small they are
// drawn (UiRect::touchRect), so that a fingertip finds them at any size the screen has.
// The canvas object's transform is the screen: its origin is the lower left corner and its
// scale turns reference pixels into screen pixels. Put a canvas on a root object.
// Canvases draw (and take presses) in the order of the scene's objects, later on top.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/placed_element.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::platform {

enum class ScaleMatch { Width, Height, Fit };

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;
    // A fingertip, in points (CSS pixels): the smallest square a control takes presses in.
    static constexpr float kMinTouchPoints = 44.0f;

    explicit Canvas(ScaleMatch match = ScaleMatch::Width) : match_(match) {}

    ScaleMatch match() const { return match_; }
    void setMatch(ScaleMatch match);

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // The whole screen in reference pixels: the matched side of the safe area is 720 wide
    // or 1280 high, and the rest is what the screen gives.
    Vec2 size() const;
    // False while the screen has no area (a minimised window): the last good layout stays
    // and the canvas takes no presses.
    bool onScreen() const;
    ScreenRect screenRect() const;
    // The safe column in reference pixels, in the canvas's space (origin at the lower left
    // of the screen).
    UiArea safeColumn() const;
    // kMinTouchPoints in screen pixels, at the screen's pixel ratio.
    float minTouchPixels() const;

    // Brings every element's transform up to date with the screen and the layouts. Runs
    // every frame and before every hit test, while the UI seldom changes during play, so
    // the tree is walked again only when a layout input may have changed since the last
    // walk: the screen, an element's layout, the tree's shape (a component added, an
    // object re-parented or switched on or off, an element or nested canvas destroyed or
    // asked to be). A walk leaves out what is switched off, which is laid out again when
    // it is switched on (a pool of parked effects costs nothing while parked). Otherwise
    // only elements moved through their transforms are placed again, and only looked for
    // when one of the tree's transforms has moved.
    void layout() const;

protected:
    void onCreate() override;
    void onEnable() final;
    void onDisable() final;

private:
    friend class UiRect;
    // Updates the canvas's own transform for the current screen, nothing below it.
    void fitScreen() const;
    // The next layout walks the whole tree again.
    void forgetPlaced() const { placedStale_ = true; }
    // Whether the last walk still holds for the tree as it stands, placing again the
    // elements moved through their transforms since.
    bool placedStillHolds() const;

    ScaleMatch match_;
    mutable float scale_ = 1.0f;
    mutable Vec2 size_{kReferenceWidth, kReferenceHeight};
    mutable UiArea column_{Vec2(0.0f), Vec2(kReferenceWidth, kReferenceHeight)};

    // What the last walk placed, in tree order, and what it was made for. Objects created
    // or destroyed below leave the stamp alone: a new object counts once it gets a
    // component, and a destroyed element shows as an expired entry.
    mutable std::vector<PlacedElement> placed_;
    mutable std::uint64_t placedStamp_ = 0;
    mutable float placedScale_ = 0.0f;
    mutable Vec2 placedSize_{0.0f};
    mutable UiArea placedColumn_;
    mutable std::uint64_t placedMoves_ = 0;  // Transform::watchedMoves() after the last pass
    // Scene::destroyRequests() when the elements that lend space were last known to stand,
    // with every request carried out: while it holds, none of them can have gone.
    mutable std::uint64_t placedDestroyRequests_ = kDestroyRequestsUnseen;
    static constexpr std::uint64_t kDestroyRequestsUnseen = UINT64_MAX;
    mutable bool placedStale_ = true;
};

}  // namespace tz::quarn::platform
