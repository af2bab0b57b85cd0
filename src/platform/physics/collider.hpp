#pragma once
// A collider: a shape on its object that the scene's PhysicsWorld checks for overlaps and
// ray hits. Only colliders that are enabled on active objects take part; enabling one (or
// activating its object) inside another collider reports a fresh entry at the next step.
// Everything is kinematic: shapes follow their transforms, nothing is pushed apart.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/physics/shapes.hpp"

namespace tz::quarn::platform {

class Collider : public Component {
public:
    // A trigger reports trigger entries instead of contacts, with anything it meets.
    bool isTrigger = false;

    // The shape in world space as the transform stands now.
    const WorldShape& worldShape() const {
        refreshShape();
        return shape_;
    }
    Aabb worldBounds() const { return boundsOf(worldShape()); }
    const Collider* asCollider() const final { return this; }
    // Touching counts as overlapping.
    bool overlaps(const Collider& other) const { return platform::overlaps(worldShape(), other.worldShape()); }

protected:
    // The shape under the object's local-to-world matrix, from the collider's own values.
    virtual WorldShape makeShape(const Mat4& localToWorld) const = 0;
    // The collider's own values changed (the setters call it): the shape is made again at
    // the next look, and the world hears of it.
    void noteShapeChange();

    // Final: the world keeps plain pointers to registered colliders, which is safe only
    // because every collider leaves it here before it can be destroyed.
    void onCreate() final;
    void onEnable() final;
    void onDisable() final;

private:
    friend class PhysicsWorld;
    // Remakes shape_ when the transform moved or the collider's values changed since it was
    // made, counting shapeVersion_ up only when the shape really differs. Most colliders
    // stand still, and the world looks at the shape of every one that may have changed.
    void refreshShape() const;
    mutable WorldShape shape_;
    mutable std::uint64_t shapeVersion_ = 0;
    mutable std::uint64_t shapeStamp_ = 0;  // the transform's world stamp it was made at; 0: stale

    // Where the world keeps this collider while it takes part, so that joining, leaving
    // and lookups need no search.
    static constexpr std::uint32_t kNoEntry = UINT32_MAX;
    std::uint32_t worldEntry_ = kNoEntry;
};

}  // namespace tz::quarn::platform
