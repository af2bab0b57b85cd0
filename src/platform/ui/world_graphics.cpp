/*
 * Reads the position from the object's transform on every call, so no copy can go stale.
 */
#include "platform/core/game_object.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::platform {

Vec3 WorldLabel::worldPosition() const { return transform().position(); }
Vec3 WorldImage::worldPosition() const { return transform().position(); }

}  // namespace tz::quarn::platform
