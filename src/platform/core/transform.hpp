#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Ref<Transform> ref();

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& worldPosition);
    void setRotation(const Quat& worldRotation);
    void setPositionAndRotation(const Vec3& p, const Quat& q) {
        setPosition(p);
        setRotation(q);
    }

    Mat4 localToWorldMatrix() const;
    // Changes whenever localToWorldMatrix() may have changed, so that values worked out
    // from it can be kept until then.
    std::uint64_t worldStamp() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    // Turns the object so that its forward axis points at `target`.
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Hierarchy. The parent owns its children; re-parenting moves the ownership.
    Transform* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t i) const { return *children_[i]; }
    // Keeps the world position, rotation and (approximately) scale when asked to.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    bool isChildOf(const Transform& other) const;
    // Changes whenever this object or one below it gains a component or is switched on or
    // off, or an object joins or leaves this subtree by a change of parent, so that what
    // is worked out from the subtree's shape (the UI's list of laid-out elements) can be
    // kept until then.
    std::uint64_t structureStamp() const { return structureStamp_; }
    // Marks this transform as one whose moves are taken over by someone (a UI element's
    // layout). Every change of a marked transform's local position advances
    // watchedMoves(), so that the watcher need not look at each one every frame.
    void watchMoves() { movesWatched_ = true; }
    static std::uint64_t watchedMoves();
    // Marks this transform as one whose changes a scene system follows (the physics world,
    // for objects with colliders): from then on, a change of its world placement, of its
    // object's layer, or one a component reports with noteChange(), puts it once on its
    // scene's list of changed transforms, until the system takes the list.
    void watchChanges() { changesWatched_ = true; }
    void noteChange();
    // A number the watching system leaves with the transform, to find its own records for
    // it again without a search (the physics world: where its colliders are kept). The
    // system must check that the number still means this transform before it trusts it.
    void setWatchTag(std::uint32_t tag) { watchTag_ = tag; }
    std::uint32_t watchTag() const { return watchTag_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;  // non-owning mirror of the owner's child objects
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};

    // World values are read far more often than they change (every collider every step,
    // every UI element every frame), so they are kept and rebuilt only after a change here
    // or above. A stale flag on an object implies stale flags on all objects below it:
    // flags are cleared top-down only, because a world value needs its parent's first.
    void invalidateWorld();
    const Mat4& worldMatrix() const;
    const Quat& worldRotation() const;
    mutable Mat4 worldMatrix_{1.0f};
    mutable Quat worldRotation_ = identityRotation();
    mutable std::uint64_t worldStamp_ = 0;
    mutable bool worldMatrixStale_ = true;
    mutable bool worldRotationStale_ = true;

    bool changesWatched_ = false;
    bool changeNoted_ = false;  // on the scene's list now
    std::uint32_t watchTag_ = UINT32_MAX;

    // Moves the structure stamp of this object and of every object above it.
    void touchStructure();
    std::uint64_t structureStamp_ = 0;
    bool movesWatched_ = false;
};

}  // namespace tz::quarn::platform
