#pragma once
// An image that stands at its object's world position (a health bar, a badge). The
// renderer turns it to face the camera; moving the object moves the image.
#include "platform/ui/image_graphic.hpp"

namespace tz::quarn::platform {

class WorldImage : public ImageGraphic {
public:
    explicit WorldImage(Sprite sprite = {}, Color color = {}, Vec2 size = {1.0f, 1.0f})
        : ImageGraphic(std::move(sprite), color), size_(size) {}

    Vec3 worldPosition() const;
    // Width and height in world units, centred on the world position.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }

protected:
    void onEnable() final;
    void onDisable() final;

private:
    Vec2 size_;
};

}  // namespace tz::quarn::platform
