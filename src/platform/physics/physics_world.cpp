#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::platform {

namespace {

// Enabled on an active object, and neither it nor its object (nor a parent) is about to
// be destroyed: a dying collider counts as gone for the rest of its frame.
bool takesPart(const Collider& c) {
    if (!c.isActiveAndEnabled() || c.destroyRequested()) return false;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (t->gameObject().destroyRequested()) return false;
    }
    return true;
}

constexpr std::size_t kPrefetchAhead = 16;

template <class T>
void prefetchObject(const T* object) {
    if (!object) return;
    const char* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(bytes + at);
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(FramePhase phase) {
    if (phase == FramePhase::Physics) simulate();
}

void PhysicsWorld::onSceneTeardown() {
    tornDown_ = true;
    for (Entry& e : entries_) {
        if (e.live) e.live->worldEntry_ = Collider::kNoEntry;
    }
    entries_.clear();
    proxies_.clear();
    proxyStates_.clear();
    bounds_.clear();
    changed_.clear();
    found_.clear();
    overlaps_.clear();
    liveEntries_ = 0;
    deadEntries_ = 0;
}

const PhysicsWorld::Entry* PhysicsWorld::entryOf(const Collider& c) const {
    const std::uint32_t slot = c.worldEntry_;
    if (slot >= entries_.size() || entries_[slot].live != &c) return nullptr;
    return &entries_[slot];
}

void PhysicsWorld::add(Collider& collider) {
    if (tornDown_ || entryOf(collider)) return;
    const auto slot = static_cast<std::uint32_t>(entries_.size());
    collider.worldEntry_ = slot;
    entries_.push_back({nextId_++, collider.ref<Collider>(), &collider, &collider.transform(), kNoSlot});
    linkToTransform(slot);
    ++liveEntries_;
    if (entries_.size() > room_) makeRoom(entries_.capacity());
}

void PhysicsWorld::linkToTransform(std::uint32_t slot) {
    Entry& e = entries_[slot];
    Transform& t = e.live->transform();
    e.nextOnTransform = firstOnTransform(t);
    t.setWatchTag(slot);
}

std::uint32_t PhysicsWorld::firstOnTransform(const Transform& t) const {
    // A tag from before the slots were renumbered, or from a collider gone since, may name
    // a slot of another transform now.
    const std::uint32_t slot = t.watchTag();
    return slot < entries_.size() && entries_[slot].transform == &t ? slot : kNoSlot;
}

void PhysicsWorld::expectCollider() {
    if (tornDown_) return;
    if (++expected_ > room_) makeRoom(std::max(2 * room_, expected_));
}

void PhysicsWorld::makeRoom(std::size_t colliders) {
    // Colliders join while a scene is built; taking the step's room then, for them and for
    // a few pairs each, keeps the steps of play (when the pairs and the changes peak) off
    // the heap.
    room_ = colliders;
    entries_.reserve(colliders);
    const std::size_t pairs = kPairRoomPerCollider * colliders;
    proxies_.reserve(colliders);
    proxyStates_.reserve(colliders);
    bounds_.reserve(colliders);
    changed_.reserve(colliders);
    changedTransforms_.reserve(colliders);  // a watched transform for each at most
    scene_->reserveChangedTransforms(colliders);
    candidates_.reserve(pairs);
    found_.reserve(pairs);
    carried_.reserve(pairs);
    fresh_.reserve(pairs);
    overlaps_.reserve(pairs);
    overlapsNext_.reserve(pairs);
    reports_.reserve(pairs);
    targets_.reserve(kTargetRoom);
    grid_.reserve(colliders);
}

void PhysicsWorld::remove(Collider& collider) {
    if (!entryOf(collider)) return;
    Entry& e = entries_[collider.worldEntry_];
    e.live = nullptr;
    e.collider.reset();
    e.transform = nullptr;  // the object may go before the slot is reclaimed
    collider.worldEntry_ = Collider::kNoEntry;
    --liveEntries_;
    ++deadEntries_;
}

std::uint64_t PhysicsWorld::idOf(const Collider& c) const {
    const Entry* e = entryOf(c);
    return e ? e->id : 0;
}

bool PhysicsWorld::overlapping(const Collider& a, const Collider& b) const {
    std::uint64_t ia = idOf(a), ib = idOf(b);
    if (!ia || !ib || ia == ib) return false;
    return std::binary_search(overlaps_.begin(), overlaps_.end(), PairKey(std::minmax(ia, ib)));
}

void PhysicsWorld::compact() {
    // Entries keep their order: it is the order of the reports.
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    // Each transform's list of entries is made again in the new slots: every tag is cleared
    // as the slots are renumbered, then the entries are linked from the last, so each list
    // runs in slot order.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].live->worldEntry_ = static_cast<std::uint32_t>(i);
        entries_[i].live->transform().setWatchTag(kNoSlot);
    }
    for (std::size_t i = entries_.size(); i-- > 0;) linkToTransform(static_cast<std::uint32_t>(i));
    deadEntries_ = 0;
    // Slots moved: what the proxies and the found pairs say of them no longer holds.
    proxies_.clear();
    proxyStates_.clear();
    searchAll_ = true;
}

void PhysicsWorld::updateProxies() {
    // Last step's changes are known now.
    for (std::uint32_t i : changed_) {
        if (i < proxyStates_.size()) proxyStates_[i].changed = false;
    }
    changed_.clear();
    if (deadEntries_ > 0) compact();
    if (layers_.version() != layersVersion_) {
        layersVersion_ = layers_.version();
        searchAll_ = true;
    }
    proxies_.resize(entries_.size());
    proxyStates_.resize(entries_.size());
    bounds_.resize(entries_.size());
    ++step_;
    // What can change a collider's part in the step: its shape (a move of its object or of
    // one above, or its own values), its layer, joining or leaving, and a destruction
    // request for it or above it. All but the last name the colliders they touch; after a
    // destruction request, or when the slots were renumbered, every collider is looked at.
    scene_->takeChangedTransforms(changedTransforms_);
    const bool lookAtEvery = searchAll_ || scene_->destroyRequests() != destroyRequestsSeen_;
    destroyRequestsSeen_ = scene_->destroyRequests();
    const std::size_t count = entries_.size();
    if (lookAtEvery) {
        for (std::size_t i = 0; i < count; ++i) {
            // Colliders and their objects lie all over the heap, and this loop reads a few
            // lines of each: ask for them a few colliders ahead, so that a large scene does
            // not wait on memory at every one.
            if (i + 2 * kPrefetchAhead < count) prefetchObject(entries_[i + 2 * kPrefetchAhead].live);
            if (i + kPrefetchAhead < count) {
                if (const Collider* ahead = entries_[i + kPrefetchAhead].live) prefetchObject(&ahead->gameObject());
            }
            refreshProxy(static_cast<std::uint32_t>(i));
        }
    } else {
        for (std::size_t i = lookedAt_; i < count; ++i) refreshProxy(static_cast<std::uint32_t>(i));  // joined
        for (const Transform* t : changedTransforms_) {
            for (std::uint32_t i = firstOnTransform(*t); i != kNoSlot; i = entries_[i].nextOnTransform) {
                refreshProxy(i);
            }
        }
    }
    lookedAt_ = count;
}

void PhysicsWorld::refreshProxy(std::uint32_t i) {
    Proxy& p = proxies_[i];
    if (p.lookedAt == step_) return;
    p.lookedAt = step_;
    ProxyState& state = proxyStates_[i];
    const Collider* c = entries_[i].live;
    if (!c || !takesPart(*c)) {
        state.changed = state.takesPart;
        state.takesPart = false;
        if (!state.changed) return;
        bounds_[i] = {Vec3(std::numeric_limits<float>::quiet_NaN()), Vec3(0.0f)};  // leaves the grid
        changed_.push_back(i);
        return;
    }
    const WorldShape& shape = c->worldShape();
    const int layer = c->gameObject().layer();
    state.changed = searchAll_ || !state.takesPart || p.shapeVersion != c->shapeVersion_ || p.layer != layer;
    state.takesPart = true;
    if (!state.changed) return;
    p.shape = shape;
    p.shapeVersion = c->shapeVersion_;
    p.layer = layer;
    bounds_[i] = boundsOf(shape);
    changed_.push_back(i);
}

void PhysicsWorld::findPairs() {
    // Pairs of two unchanged proxies overlap now exactly when they did in the last step.
    carried_.clear();
    if (!searchAll_) {
        for (const Found& f : found_) {
            if (proxyStates_[f.a].steady() && proxyStates_[f.b].steady()) carried_.push_back(f);
        }
    }
    if (searchAll_) grid_.rebuild();
    searchAll_ = false;
    candidates_.clear();
    grid_.update(bounds_, changed_, candidates_);
    fresh_.clear();
    for (const auto& [i, j] : candidates_) {
        const Proxy& a = proxies_[i];
        const Proxy& b = proxies_[j];
        if (!layers_.collides(a.layer, b.layer)) continue;
        if (!overlaps(a.shape, b.shape)) continue;
        // Slots follow registration order, so i's id is the lower.
        fresh_.push_back({{entries_[i].id, entries_[j].id}, i, j});
    }
    // Each pair comes once, from the last step or from the broadphase, so keys are
    // distinct; the carried pairs are in order already.
    auto byKey = [](const Found& x, const Found& y) { return x.key < y.key; };
    std::sort(fresh_.begin(), fresh_.end(), byKey);
    found_.clear();
    std::merge(carried_.begin(), carried_.end(), fresh_.begin(), fresh_.end(), std::back_inserter(found_), byKey);
}

void PhysicsWorld::simulate() {
    if (tornDown_) return;
    updateProxies();
    findPairs();

    // New overlaps are those of this step missing from the last; both lists are sorted,
    // so one walk finds them, already in report order.
    const std::size_t base = reports_.size();
    overlapsNext_.clear();
    auto last = overlaps_.cbegin();
    for (const Found& f : found_) {
        overlapsNext_.push_back(f.key);
        while (last != overlaps_.cend() && *last < f.key) ++last;
        if (last != overlaps_.cend() && *last == f.key) continue;
        const Ref<Collider>& a = entries_[f.a].collider;
        const Ref<Collider>& b = entries_[f.b].collider;
        reports_.push_back({a, b, a->isTrigger || b->isTrigger});
    }
    overlaps_.swap(overlapsNext_);

    // By index and by copy: a callback that steps the world again stacks its own reports
    // on top (and takes them off before it returns), which may move the list.
    const std::size_t end = reports_.size();
    for (std::size_t i = base; i < end; ++i) {
        const Ref<Collider> a = reports_[i].a;
        const Ref<Collider> b = reports_[i].b;
        const bool trigger = reports_[i].trigger;
        deliver(a, b, trigger);
        deliver(b, a, trigger);
    }
    reports_.erase(reports_.begin() + static_cast<std::ptrdiff_t>(base), reports_.end());
}

void PhysicsWorld::deliver(const Ref<Collider>& mine, const Ref<Collider>& other, bool trigger) {
    Collider* m = mine.get();
    if (!m || !other || !takesPart(*m)) return;
    // Handles taken before the first call: a callback may add or destroy components.
    GameObject& object = m->gameObject();
    const std::size_t base = targets_.size();
    for (std::size_t i = 0; i < object.componentCount(); ++i) targets_.push_back(object.component(i).ref());
    const std::size_t end = targets_.size();
    for (std::size_t i = base; i < end; ++i) {
        Collider* me = mine.get();
        Collider* them = other.get();
        if (!me || !them || !takesPart(*me)) break;
        Component* c = targets_[i].get();
        if (!c || !c->created() || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
        if (trigger) {
            c->onTriggerEnter(*me, *them);
        } else {
            c->onContactEnter(*me, *them);
        }
    }
    targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(base), targets_.end());
}

template <class OnHit>
void PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers, OnHit&& onHit) const {
    float length = glm::length(direction);
    if (!finite(origin) || !finite(direction) || !(length > 0.0f) || !std::isfinite(length)) return;
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return;
    Vec3 dir = direction / length;
    float reach = maxDistance;
    for (const Entry& e : entries_) {
        const Collider* c = e.live;
        if (!c || !takesPart(*c)) continue;
        if (!(layerBit(c->gameObject().layer()) & layerMask)) continue;
        if (c->isTrigger && !hitTriggers) continue;
        std::optional<float> t = rayDistance(c->worldShape(), origin, dir, reach);
        if (t) reach = onHit(RaycastHit{e.collider, origin + dir * *t, *t}, reach);
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) const {
    std::optional<RaycastHit> best;
    castRay(origin, direction, maxDistance, layerMask, hitTriggers, [&](RaycastHit hit, float reach) {
        // Equal distances keep the earlier registration.
        if (best && hit.distance >= best->distance) return reach;
        best = std::move(hit);
        return best->distance;
    });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    // Nearest first, each hit put in its place as it comes: equal distances keep the earlier
    // registration first, as a stable sort would (and the program carries no stable sort).
    std::vector<RaycastHit> hits;
    castRay(origin, direction, maxDistance, layerMask, hitTriggers, [&](RaycastHit hit, float reach) {
        auto after = std::upper_bound(hits.begin(), hits.end(), hit.distance,
                                      [](float distance, const RaycastHit& h) { return distance < h.distance; });
        hits.insert(after, std::move(hit));
        return reach;
    });
    return hits;
}

}  // namespace tz::quarn::platform
