#pragma once
// The physics of one scene (scene.system<PhysicsWorld>()). Each step, at
// FramePhase::Physics, finds the collider pairs that started to overlap since the last
// step and reports them to every active, enabled component of both objects: a contact
// when both colliders are solid, a trigger entry when either is a trigger. A pair is
// reported once per overlap; after it separates, or after either side leaves the world
// (disabled, deactivated, destroyed) and comes back, it is reported again.
//
// Reports come in registration order of the pairs' colliders. Callbacks may disable,
// deactivate or destroy colliders and objects: a side that is no longer active and enabled
// gets no further report of that step, and no report reaches a destroyed component. A
// collider whose destruction (or its object's, or a parent's) has been asked for counts
// as gone at once, for reports and ray casts alike, though it is removed at frame end.
//
// A pair that keeps overlapping keeps its entry when a collider turns trigger or solid:
// only a new overlap is reported.
//
// A step searches again only the colliders whose shape, layer or taking part changed since
// the step before, in a uniform grid over the ground plane kept from step to step
// (BroadphaseGrid); pairs of two unchanged colliders carry over. The colliders' transforms
// tell the scene when they move (Transform::watchChanges), and the collider setters and
// GameObject::setLayer do the same, so a step looks only at what changed, unless a
// destruction request came or slots were renumbered, when it looks at every collider. A
// step so costs about linear time in the number of colliders that changed.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/physics/broadphase_grid.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/layers.hpp"
#include "platform/physics/ray.hpp"

namespace tz::quarn::platform {

class Scene;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(FramePhase phase) override;
    FramePhases steppedPhases() const override { return phaseBit(FramePhase::Physics); }
    void onSceneTeardown() override;

    // One detection pass now, with its reports (the frame loop calls it once a frame).
    void simulate();

    // Which layers collide; pairs switched off here neither touch nor trigger.
    LayerCollisionTable& layers() { return layers_; }
    const LayerCollisionTable& layers() const { return layers_; }

    // The nearest collider along the ray within maxDistance, on a layer of layerMask.
    // The direction need not be of unit length; a zero or non-finite direction, or a
    // negative or NaN maxDistance, hits nothing. A ray that starts inside a shape hits it
    // at distance 0. Uses the transforms as they stand now, not as of the last step.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers,
                                      bool hitTriggers = true) const {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
    }
    // Every hit along the ray, nearest first (ties in registration order).
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = true) const {
        return raycastAll(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
    }

    // Colliders taking part now.
    std::size_t colliderCount() const { return liveEntries_; }
    // Pairs that the last step saw overlapping.
    std::size_t overlapCount() const { return overlaps_.size(); }
    // Whether the last step saw these two overlapping (and still both take part).
    bool overlapping(const Collider& a, const Collider& b) const;

    // Colliders join while they are enabled on an active object (Collider does this).
    void add(Collider& collider);
    // A collider was made that may join later.
    void expectCollider();
    void remove(Collider& collider);

private:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    struct Entry {
        std::uint64_t id = 0;  // rises with every registration: the report order
        Ref<Collider> collider;
        Collider* live = nullptr;  // set while registered (Collider::onDisable removes it)
        // The collider's transform, compared only: a changed transform's watch tag names
        // the first entry of its colliders, and each entry the next one on the same
        // transform, so a move leads to the entries without a look at the object.
        const Transform* transform = nullptr;
        std::uint32_t nextOnTransform = kNoSlot;
    };
    // What the last step knew of a registered collider (same slot as its entry).
    struct Proxy {
        int layer = 0;
        std::uint64_t shapeVersion = 0;
        std::uint64_t lookedAt = 0;  // the step that last looked at it
        WorldShape shape;
    };
    // Kept apart from the proxies, two bytes a slot: carrying the last step's pairs over
    // reads these for slots all over the array, and so touches a few lines, not a proxy each.
    struct ProxyState {
        bool takesPart = false;
        // Shape, layer or taking part differ from the step before: its pairs are searched
        // again, while pairs of two unchanged proxies carry over.
        bool changed = false;
        bool steady() const { return takesPart && !changed; }
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // lower id first
    struct Found {
        PairKey key;
        std::uint32_t a = 0;  // entry of key.first
        std::uint32_t b = 0;
    };

    // Everything needed for one report, copied out before any callback runs: callbacks
    // may add and remove colliders, which reshapes the tables.
    struct Report {
        Ref<Collider> a, b;
        bool trigger = false;
    };

    void makeRoom(std::size_t colliders);
    void compact();
    // Puts the entry at `slot` first among its transform's.
    void linkToTransform(std::uint32_t slot);
    // The first entry of the transform's colliders, or kNoSlot.
    std::uint32_t firstOnTransform(const Transform& t) const;
    void updateProxies();
    void refreshProxy(std::uint32_t slot);
    void findPairs();
    void deliver(const Ref<Collider>& mine, const Ref<Collider>& other, bool trigger);
    std::uint64_t idOf(const Collider& c) const;
    // The entry of a registered collider, or nullptr.
    const Entry* entryOf(const Collider& c) const;
    // Calls onHit(hit, reach) for every collider the ray meets within reach; onHit returns
    // the reach for the rest of the search.
    template <class OnHit>
    void castRay(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                 OnHit&& onHit) const;

    Scene* scene_;  // the scene owns the world
    LayerCollisionTable layers_;
    // Every buffer below lives as long as the world and is refilled each step, so that a
    // step in a steady scene touches the heap not at all.
    std::vector<Entry> entries_;  // registration order; a collider knows its own slot
    std::vector<Proxy> proxies_;  // same slots as entries_
    std::vector<ProxyState> proxyStates_;  // same slots
    std::vector<Aabb> bounds_;    // same slots; a collider that takes no part has none
    std::vector<std::uint32_t> changed_;  // slots whose proxy changed in this step
    BroadphaseGrid::Pairs candidates_;
    std::vector<Found> found_;      // overlapping pairs of the last step, by key
    std::vector<Found> carried_;    // of those, the ones this step carries over
    std::vector<Found> fresh_;      // found by this step's search
    // A step after slots moved (compaction) or the layer table changed searches everything.
    bool searchAll_ = true;
    std::uint64_t layersVersion_ = 0;
    std::uint64_t destroyRequestsSeen_ = 0;
    std::uint64_t step_ = 0;
    std::size_t lookedAt_ = 0;  // slots below this were looked at since they joined
    std::vector<Transform*> changedTransforms_;  // for immediate use within a step
    BroadphaseGrid grid_;
    // Pairs overlapping as of the last step, sorted by key: the step walks them alongside
    // its own sorted pairs, and lookups search them.
    std::vector<PairKey> overlaps_;
    std::vector<PairKey> overlapsNext_;
    // Reports waiting for delivery, and the components one delivery walks. Both are used
    // as stacks, so a callback that steps the world again nests safely on top.
    std::vector<Report> reports_;
    std::vector<Ref<Component>> targets_;
    // Colliders the buffers have room for; pairs and reports get a few per collider, a
    // delivery room for an object's components.
    static constexpr std::size_t kPairRoomPerCollider = 4;
    static constexpr std::size_t kTargetRoom = 32;
    std::size_t room_ = 0;
    std::size_t expected_ = 0;  // colliders made in the scene so far
    std::uint64_t nextId_ = 1;
    std::size_t liveEntries_ = 0;
    std::size_t deadEntries_ = 0;
    bool tornDown_ = false;
};

}  // namespace tz::quarn::platform
