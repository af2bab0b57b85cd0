/*
 * Keeps world labels and images in the draw list from onEnable to onDisable, and reads their
 * position from the transform on each call, so moving an object needs no update here.
 */
#include "platform/core/draw_list.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::platform {

Vec3 WorldLabel::worldPosition() const { return transform().position(); }
Vec3 WorldImage::worldPosition() const { return transform().position(); }

void WorldLabel::onEnable() { DrawList::join(Drawable::WorldLabel, *this); }
void WorldLabel::onDisable() { DrawList::leave(Drawable::WorldLabel, *this); }
void WorldImage::onEnable() { DrawList::join(Drawable::WorldImage, *this); }
void WorldImage::onDisable() { DrawList::leave(Drawable::WorldImage, *this); }

}  // namespace tz::quarn::platform
