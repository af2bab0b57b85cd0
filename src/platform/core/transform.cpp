/*
 * Keeps an object's local placement and derives its world placement from the chain of parents on
 * demand. Setters store a local value and mark the world values stale from there down; the next
 * read rebuilds them, parents first. World setters convert into the parent's space and go through
 * the local ones. Re-parenting moves ownership between the scene's roots and parent objects, then
 * brings placement, active state and hooks up to date.
 */
#include "platform/core/transform.hpp"

#include <algorithm>
#include <atomic>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

Ref<Transform> Transform::ref() { return Ref<Transform>(this, owner_->watch()); }

namespace {

// Shared by all transforms so that a stamp never repeats, not even across objects.
std::atomic<std::uint64_t> lastWorldStamp{0};

// Per thread: each engine runs on one thread, and a watcher compares only for a change.
thread_local std::uint64_t watchedMoveCount = 0;

}  // namespace

void Transform::setLocalPosition(const Vec3& p) {
    if (sameBits(localPosition_, p)) return;
    localPosition_ = p;
    if (movesWatched_) ++watchedMoveCount;
    invalidateWorld();
}

std::uint64_t Transform::watchedMoves() { return watchedMoveCount; }

void Transform::setLocalRotation(const Quat& q) {
    // Normalized before comparing, since the stored value is normalized too; a scaled copy of the
    // same rotation should count as no change.
    const Quat normalized = glm::normalize(q);
    if (sameBits(localRotation_, normalized)) return;
    localRotation_ = normalized;
    invalidateWorld();
}

void Transform::setLocalScale(const Vec3& s) {
    if (sameBits(localScale_, s)) return;
    localScale_ = s;
    invalidateWorld();
}

// Noting sits behind the early return: once the scene's list is taken, a further move is noted
// here only after a world value has been read again.
void Transform::invalidateWorld() {
    // Already stale here means already stale everywhere below.
    if (worldMatrixStale_ && worldRotationStale_) return;
    worldMatrixStale_ = true;
    worldRotationStale_ = true;
    noteChange();
    for (Transform* child : children_) child->invalidateWorld();
}

void Transform::noteChange() {
    if (!changesWatched_ || changeNoted_) return;
    changeNoted_ = true;
    owner_->scene().changedTransforms_.push_back(this);
}

const Mat4& Transform::worldMatrix() const {
    if (worldMatrixStale_) {
        const Mat4 local = composeTrs(localPosition_, localRotation_, localScale_);
        worldMatrix_ = parent_ ? affineProduct(parent_->worldMatrix(), local) : local;
        // Stamps start at 1, so 0 means never built. Relaxed order suffices because only
        // uniqueness matters.
        worldStamp_ = lastWorldStamp.fetch_add(1, std::memory_order_relaxed) + 1;
        worldMatrixStale_ = false;
    }
    return worldMatrix_;
}

const Quat& Transform::worldRotation() const {
    if (worldRotationStale_) {
        worldRotation_ = parent_ ? parent_->worldRotation() * localRotation_ : localRotation_;
        worldRotationStale_ = false;
    }
    return worldRotation_;
}

Mat4 Transform::localToWorldMatrix() const { return worldMatrix(); }

std::uint64_t Transform::worldStamp() const {
    // Rebuilds a stale matrix first; otherwise a move would still show the old stamp.
    worldMatrix();
    return worldStamp_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Needs only the parent's matrix, so this object's own may stay stale.
Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1.0f));
}

Quat Transform::rotation() const { return worldRotation(); }

// Multiplies axis by axis and ignores rotations, hence only approximate under a rotated, unevenly
// scaled parent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& worldPosition) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(const Quat& worldRotation) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

// Applies rotation only, so scale does not alter the length.
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // An up vector nearly parallel to the view direction fixes no roll; looking straight up with
    // the default gives a dot of 1, so +z steps in.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // quatLookAt looks down -z; our forward is +z.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::touchStructure() {
    for (Transform* t = this; t; t = t->parent_) ++t->structureStamp_;
}

// An object counts as its own child here, which also makes setParent() refuse itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    Vec3 worldPos = position();
    // Also clears this object's stale rotation flag, so invalidateWorld() below cannot return
    // early.
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Scene& scene = owner_->scene();
    // The old ancestors must be stamped while parent_ still leads to them; the later call covers
    // this object and the new ones.
    if (parent_) parent_->touchStructure();
    std::unique_ptr<GameObject> owned = scene.detach(*owner_);
    parent_ = newParent;
    invalidateWorld();
    if (newParent) {
        newParent->children_.push_back(this);
        newParent->owner_->children_.push_back(std::move(owned));
    } else {
        scene.roots_.push_back(std::move(owned));
    }
    touchStructure();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.0f);
        // World scale 6 under parent scale 2 gives local 3; a zero parent axis keeps the world
        // value to avoid dividing by zero.
        setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Active state is settled before syncHooks(), which compares it with what the hooks last saw.
    owner_->refreshActive(newParent ? newParent->owner_->activeInHierarchy() : true);
    scene.syncHooks(*owner_);
}

}  // namespace tz::quarn::platform
