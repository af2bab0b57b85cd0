#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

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

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(FramePhase phase) {
    if (phase == FramePhase::Physics) simulate();
}

void PhysicsWorld::onSceneTeardown() {
    tornDown_ = true;
    entries_.clear();
    index_.clear();
    proxies_.clear();
    bounds_.clear();
    overlaps_.clear();
}

void PhysicsWorld::add(Collider& collider) {
    if (tornDown_ || index_.count(&collider)) return;
    index_.emplace(&collider, entries_.size());
    entries_.push_back({nextId_++, collider.ref<Collider>(), &collider});
}

void PhysicsWorld::remove(Collider& collider) {
    auto it = index_.find(&collider);
    if (it == index_.end()) return;
    Entry& e = entries_[it->second];
    e.live = nullptr;
    e.collider.reset();
    index_.erase(it);
    ++deadEntries_;
}

std::uint64_t PhysicsWorld::idOf(const Collider& c) const {
    auto it = index_.find(&c);
    return it == index_.end() ? 0 : entries_[it->second].id;
}

bool PhysicsWorld::overlapping(const Collider& a, const Collider& b) const {
    std::uint64_t ia = idOf(a), ib = idOf(b);
    if (!ia || !ib || ia == ib) return false;
    return overlaps_.count(std::minmax(ia, ib)) != 0;
}

void PhysicsWorld::compact() {
    // Entries keep their order: it is the order of the reports.
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].live, i);
    deadEntries_ = 0;
}

void PhysicsWorld::updateProxies() {
    if (deadEntries_ > 0) compact();
    proxies_.clear();
    bounds_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Collider* c = entries_[i].live;
        if (!c || !takesPart(*c)) continue;
        proxies_.push_back({c->worldShape(), static_cast<std::uint32_t>(i), c->gameObject().layer()});
        bounds_.push_back(boundsOf(proxies_.back().shape));
    }
}

void PhysicsWorld::findPairs(std::vector<Found>& out) {
    candidates_.clear();
    grid_.findPairs(bounds_, candidates_);
    for (const auto& [i, j] : candidates_) {
        const Proxy& a = proxies_[i];
        const Proxy& b = proxies_[j];
        if (!layers_.collides(a.layer, b.layer)) continue;
        if (!overlaps(a.shape, b.shape)) continue;
        // Proxies follow registration order, so a's id is the lower.
        out.push_back({{entries_[a.entry].id, entries_[b.entry].id}, a.entry, b.entry});
    }
}

void PhysicsWorld::simulate() {
    if (tornDown_) return;
    updateProxies();
    std::vector<Found> found;
    findPairs(found);

    // Everything needed for the reports is copied out first: callbacks may add and remove
    // colliders, which reshapes the tables.
    struct Report {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger;
    };
    std::vector<Report> reports;
    overlapsNext_.clear();
    for (const Found& f : found) {
        overlapsNext_.insert(f.key);
        if (overlaps_.count(f.key)) continue;
        const Ref<Collider>& a = entries_[f.a].collider;
        const Ref<Collider>& b = entries_[f.b].collider;
        reports.push_back({f.key, a, b, a->isTrigger || b->isTrigger});
    }
    overlaps_.swap(overlapsNext_);
    std::sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) { return x.key < y.key; });

    for (const Report& r : reports) {
        deliver(r.a, r.b, r.trigger);
        deliver(r.b, r.a, r.trigger);
    }
}

void PhysicsWorld::deliver(const Ref<Collider>& mine, const Ref<Collider>& other, bool trigger) {
    Collider* m = mine.get();
    if (!m || !other || !takesPart(*m)) return;
    GameObject& object = m->gameObject();
    std::vector<Ref<Component>> targets;
    targets.reserve(object.componentCount());
    for (std::size_t i = 0; i < object.componentCount(); ++i) targets.push_back(object.component(i).ref());
    for (const Ref<Component>& target : targets) {
        Collider* me = mine.get();
        Collider* them = other.get();
        if (!me || !them || !takesPart(*me)) return;
        Component* c = target.get();
        if (!c || !c->created() || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
        if (trigger) {
            c->onTriggerEnter(*me, *them);
        } else {
            c->onContactEnter(*me, *them);
        }
    }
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
    std::vector<RaycastHit> hits;
    castRay(origin, direction, maxDistance, layerMask, hitTriggers, [&](RaycastHit hit, float reach) {
        hits.push_back(std::move(hit));
        return reach;
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

}  // namespace tz::quarn::platform
