#pragma once
// A soft round shadow on the ground under its object: a dark disc, darkest in its middle
// and fading to nothing at its rim, lying on the plane y = groundHeight straight below the
// object wherever the object is. It tells how far away a figure stands and where it is
// over the ground. Lifted above the ground, the object's shadow grows a little wider and
// fainter, as under a light from high above, so a lifted object reads as lifted.
//
// Every shadow of a frame is one instance of one flat mesh: the whole lot costs one draw.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class BlobShadow : public Component {
public:
    BlobShadow() = default;
    BlobShadow(Vec2 discSize, Color discColor) : size(discSize), color(discColor) {}

    // Width along x and depth along z on the ground, world units, with the object on it.
    Vec2 size{0.8f, 0.8f};
    // The colour of the middle, its alpha the darkness, with the object on the ground.
    Color color{0.0f, 0.0f, 0.0f, 0.35f};
    float groundHeight = 0.0f;

    // The disc on the ground for the object at `at`: its middle, its width and depth and the
    // colour of its middle.
    struct Disc {
        Vec3 centre{0.0f};
        Vec2 size{0.0f};
        Color color{};
    };
    Disc discUnder(const Vec3& at) const;

protected:
    void onEnable() final;
    void onDisable() final;
};

}  // namespace tz::quarn::platform
