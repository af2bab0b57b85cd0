#include "platform/render/blob_shadow.hpp"

#include <algorithm>

#include "platform/core/draw_list.hpp"

namespace tz::quarn::platform {

namespace {

// Per world unit of height above the ground: how much wider and how much fainter.
constexpr float kSpreadPerUnit = 0.25f;
constexpr float kFadePerUnit = 0.6f;
// The disc lies this far above its ground. Lying in the ground's own plane it would rest
// on the renderer's depth pull alone, a couple of steps of the depth buffer, which some
// GLs' depth arithmetic does not keep across two differently cut surfaces: the shadow
// came and went in straight-edged patches on the slots. A few millimetres of world are
// many steps of a 24-bit buffer and still some of a 16-bit one, and nothing that stands
// on the ground shows so little of itself that the disc could cover it.
constexpr float kAboveGround = 0.004f;

}  // namespace

BlobShadow::Disc BlobShadow::discUnder(const Vec3& at) const {
    // Below the ground the object is in it: its shadow is as on the ground.
    const float lift = std::max(at.y - groundHeight, 0.0f);
    Disc disc;
    disc.centre = Vec3(at.x, groundHeight + kAboveGround, at.z);
    disc.size = size * (1.0f + kSpreadPerUnit * lift);
    disc.color = color;
    disc.color.a = std::clamp(color.a, 0.0f, 1.0f) / (1.0f + kFadePerUnit * lift);
    return disc;
}

void BlobShadow::onEnable() { DrawList::join(Drawable::Shadow, *this); }
void BlobShadow::onDisable() { DrawList::leave(Drawable::Shadow, *this); }

}  // namespace tz::quarn::platform
