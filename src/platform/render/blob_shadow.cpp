#include "platform/render/blob_shadow.hpp"

#include <algorithm>

#include "platform/core/draw_list.hpp"

namespace tz::quarn::platform {

namespace {

// Per world unit of height above the ground: how much wider and how much fainter.
constexpr float kSpreadPerUnit = 0.25f;
constexpr float kFadePerUnit = 0.6f;

}  // namespace

BlobShadow::Disc BlobShadow::discUnder(const Vec3& at) const {
    // Below the ground the object is in it: its shadow is as on the ground.
    const float lift = std::max(at.y - groundHeight, 0.0f);
    Disc disc;
    disc.centre = Vec3(at.x, groundHeight, at.z);
    disc.size = size * (1.0f + kSpreadPerUnit * lift);
    disc.color = color;
    disc.color.a = std::clamp(color.a, 0.0f, 1.0f) / (1.0f + kFadePerUnit * lift);
    return disc;
}

void BlobShadow::onEnable() { DrawList::join(Drawable::Shadow, *this); }
void BlobShadow::onDisable() { DrawList::leave(Drawable::Shadow, *this); }

}  // namespace tz::quarn::platform
