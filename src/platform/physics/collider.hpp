#pragma once
// A collider: a shape on its object that the scene's PhysicsWorld checks for overlaps and
// ray hits. Only colliders that are enabled on active objects take part; enabling one (or
// activating its object) inside another collider reports a fresh entry at the next step.
// Everything is kinematic: shapes follow their transforms, nothing is pushed apart.
#include "platform/core/component.hpp"
#include "platform/physics/shapes.hpp"

namespace tz::quarn::platform {

class Collider : public Component {
public:
    // A trigger reports trigger entries instead of contacts, with anything it meets.
    bool isTrigger = false;

    // The shape in world space as the transform stands now.
    virtual WorldShape worldShape() const = 0;
    Aabb worldBounds() const { return boundsOf(worldShape()); }
    // Touching counts as overlapping.
    bool overlaps(const Collider& other) const { return platform::overlaps(worldShape(), other.worldShape()); }

protected:
    // Final: the world keeps plain pointers to registered colliders, which is safe only
    // because every collider leaves it here before it can be destroyed.
    void onEnable() final;
    void onDisable() final;
};

}  // namespace tz::quarn::platform
