#include "platform/core/scene.hpp"

#include <algorithm>

namespace tz::quarn::platform {

Scene::Scene(Engine& engine, std::string path, std::uint64_t seed)
    : engine_(&engine), path_(std::move(path)), random_(seed) {
    // Room for the destructions of a busy frame, so that a fight's first ones do not allocate.
    destroyObjects_.reserve(kDestroyRoom);
    destroyingObjects_.reserve(kDestroyRoom);
    destroyComponents_.reserve(kDestroyRoom);
    destroyingComponents_.reserve(kDestroyRoom);
}

Scene::~Scene() { teardown(); }

void Scene::teardown() {
    tearingDown_ = true;
    for (SceneSystem* s : systemOrder_) s->onSceneTeardown();
    for (auto& root : roots_) runDestroyHooks(*root);
    roots_.clear();
    byName_.clear();
    frameHooks_ = {};
    lateFrameHooks_ = {};
    pendingStart_.clear();
    pendingCreate_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    destroyingObjects_.clear();
    destroyingComponents_.clear();
    changedTransforms_.clear();
    systemOrder_.clear();
    for (auto& list : systemsByPhase_) list.clear();
    systems_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        parent->gameObject().children_.push_back(std::move(owned));
        object.refreshActive(parent->gameObject().activeInHierarchy());
    } else {
        roots_.push_back(std::move(owned));
    }
    return object;
}

std::unique_ptr<GameObject> Scene::detach(GameObject& object) {
    Transform* parent = object.transform_.parent_;
    auto& list = parent ? parent->gameObject().children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    if (parent) {
        auto& mirror = parent->children_;
        mirror.erase(std::find(mirror.begin(), mirror.end(), &object.transform_));
    }
    object.transform_.parent_ = nullptr;
    return owned;
}

void Scene::destroy(GameObject& object) {
    if (object.pendingDestroy_ || tearingDown_) return;
    object.pendingDestroy_ = true;
    ++destroyRequests_;
    destroyObjects_.push_back(object.ref());
}

void Scene::destroy(Component& component) {
    if (component.pendingDestroy_ || tearingDown_) return;
    component.pendingDestroy_ = true;
    ++destroyRequests_;
    destroyComponents_.push_back(component.ref());
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    auto visit = [&](auto&& self, const GameObject& o) -> void {
        if (found || !o.activeInHierarchy()) return;
        if (o.tag() == tag && !o.destroyRequested()) {
            found = const_cast<GameObject*>(&o);
            return;
        }
        for (const auto& c : o.children_) self(self, *c);
    };
    for (const auto& r : roots_) visit(visit, *r);
    return found;
}

GameObject* Scene::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    GameObject* first = nullptr;
    for (const Ref<GameObject>& r : it->second) {
        // Empty only inside a destruction pass, between an object's hooks and its removal.
        GameObject* o = r.get();
        if (o && (!first || comesBefore(*o, *first))) first = o;
    }
    return first;
}

void Scene::indexName(GameObject& object) { byName_[object.name_].push_back(object.ref()); }

void Scene::unindexName(const GameObject& object) {
    if (tearingDown_) return;  // the whole index goes with the scene
    auto it = byName_.find(object.name_);
    if (it == byName_.end()) return;
    auto& list = it->second;
    auto at = std::find_if(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.address() == &object; });
    if (at == list.end()) return;
    *at = std::move(list.back());
    list.pop_back();
    if (list.empty()) byName_.erase(it);
}

bool Scene::comesBefore(const GameObject& a, const GameObject& b) const {
    auto parentOf = [](const GameObject* o) -> const GameObject* {
        const Transform* p = o->transform_.parent_;
        return p ? &p->gameObject() : nullptr;
    };
    auto depthOf = [&](const GameObject* o) {
        std::size_t d = 0;
        for (o = parentOf(o); o; o = parentOf(o)) ++d;
        return d;
    };
    // Up to the same depth, then up together until both hang from one parent.
    const GameObject* x = &a;
    const GameObject* y = &b;
    std::size_t dx = depthOf(x);
    std::size_t dy = depthOf(y);
    for (; dx > dy; --dx) x = parentOf(x);
    for (; dy > dx; --dy) y = parentOf(y);
    if (x == y) return &a == x && &a != &b;  // one lies below the other: the parent comes first
    while (parentOf(x) != parentOf(y)) {
        x = parentOf(x);
        y = parentOf(y);
    }
    const GameObject* parent = parentOf(x);
    const auto& siblings = parent ? parent->children_ : roots_;
    for (const auto& s : siblings) {
        if (s.get() == x) return true;
        if (s.get() == y) return false;
    }
    return false;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    auto count = [&](auto&& self, const GameObject& o) -> void {
        ++n;
        for (const auto& c : o.children_) self(self, *c);
    };
    for (const auto& r : roots_) count(count, *r);
    return n;
}

void Scene::registerComponent(Component& c) {
    // A snapshot of a subtree holds at most every component: room for them all, taken as
    // they are made, keeps switching a large subtree on in play off the heap.
    if (++liveComponents_ > syncSnapshot_.capacity()) {
        syncSnapshot_.reserve(std::max(2 * syncSnapshot_.capacity(), liveComponents_));
    }
    if (c.hasFrameHook_) {
        c.frameSlot_ = frameHooks_.slots.size();
        frameHooks_.slots.push_back(&c);
    }
    if (c.hasLateFrameHook_) {
        c.lateSlot_ = lateFrameHooks_.slots.size();
        lateFrameHooks_.slots.push_back(&c);
    }
    pendingStart_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(&c);
    } else {
        syncHooks(c);
    }
}

void Scene::endBuild() {
    if (--buildDepth_ > 0) return;
    // Hooks may add components of their own; those join the same pass.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i];
        pendingCreate_[i] = nullptr;
        if (c) syncHooks(*c);
    }
    pendingCreate_.clear();
}

void Scene::syncHooks(GameObject& object) {
    // Hooks may re-parent or deactivate; walk a snapshot of the tree. The snapshots share one
    // buffer as a stack (a hook that activates another object nests its own on top), so that
    // switching objects on and off during play does not allocate.
    const std::size_t base = syncSnapshot_.size();
    auto collect = [&](auto&& self, GameObject& o) -> void {
        for (auto& c : o.components_) syncSnapshot_.push_back(c->ref());
        for (auto& child : o.children_) self(self, *child);
    };
    collect(collect, object);
    const std::size_t end = syncSnapshot_.size();
    for (std::size_t i = base; i < end; ++i) {
        // By index and by copy: a nested snapshot may move the buffer.
        const Ref<Component> r = syncSnapshot_[i];
        if (Component* c = r.get()) syncHooks(*c);
    }
    syncSnapshot_.erase(syncSnapshot_.begin() + static_cast<std::ptrdiff_t>(base), syncSnapshot_.end());
}

void Scene::syncHooks(Component& c) {
    if (c.destroyed_ || tearingDown_) return;
    if (buildDepth_ > 0 && std::find(pendingCreate_.begin(), pendingCreate_.end(), &c) != pendingCreate_.end()) {
        return;  // its recipe is still being built
    }
    Ref<Component> alive = c.ref();
    if (!c.created_ && c.owner_->activeInHierarchy()) {
        c.created_ = true;
        c.onCreate();
        if (!alive || c.destroyed_) return;
    }
    bool want = c.created_ && c.enabled_ && c.owner_->activeInHierarchy();
    if (want && !c.live_) {
        c.live_ = true;
        if (!c.started_) startsDue_ = true;
        c.onEnable();
    } else if (!want && c.live_) {
        c.live_ = false;
        c.onDisable();
    }
}

void Scene::runFirstFrameHooks() {
    while (startsDue_) {
        startsDue_ = false;
        // Taken out of the member so that a nested pass gets a buffer of its own.
        std::vector<Ref<Component>> due = std::move(startBatch_);
        due.clear();
        // A stable partition by hand: std::stable_partition would allocate a buffer.
        std::size_t kept = 0;
        for (Component* c : pendingStart_) {
            if (c->live_ && !c->started_) {
                due.push_back(c->ref());
            } else {
                pendingStart_[kept++] = c;
            }
        }
        pendingStart_.resize(kept);
        for (auto& r : due) {
            Component* c = r.get();
            if (!c || c->started_ || c->destroyed_) continue;
            if (c->live_) {
                c->started_ = true;
                c->onFirstFrame();
            } else {
                pendingStart_.push_back(c);  // disabled by an earlier hook of this pass
            }
        }
        due.clear();
        startBatch_ = std::move(due);
    }
}

template <void (Component::*Hook)()>
void Scene::runHooks(HookList& list) {
    // Components added by a hook wait for the next pass.
    const std::size_t n = list.slots.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.slots[i];
        if (c && c->live_ && c->started_) (c->*Hook)();
    }
}

void Scene::runFrameHooks() { runHooks<&Component::onFrame>(frameHooks_); }

void Scene::runLateFrameHooks() { runHooks<&Component::onLateFrame>(lateFrameHooks_); }

template <std::size_t Component::*Slot>
void Scene::compact(HookList& list) {
    if (list.holes <= 64 || list.holes * 4 <= list.slots.size()) return;
    std::size_t kept = 0;
    for (Component* c : list.slots) {
        if (!c) continue;
        c->*Slot = kept;
        list.slots[kept++] = c;
    }
    list.slots.resize(kept);
    list.holes = 0;
}

template <std::size_t Component::*Slot>
void Scene::unlist(HookList& list, Component& c) {
    const std::size_t slot = c.*Slot;
    if (slot < list.slots.size() && list.slots[slot] == &c) {
        list.slots[slot] = nullptr;
        ++list.holes;
    }
}

void Scene::enlist(SceneSystem& system) {
    systemOrder_.push_back(&system);
    const FramePhases phases = system.steppedPhases();
    for (std::size_t p = 0; p < kFramePhaseCount; ++p) {
        if (phases & phaseBit(static_cast<FramePhase>(p))) systemsByPhase_[p].push_back(&system);
    }
}

void Scene::stepSystems(FramePhase phase) {
    // By index: a system made inside a step joins the list.
    const auto& list = systemsByPhase_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->step(phase);
}

void Scene::runDestroyHooks(GameObject& object) {
    for (std::size_t i = 0; i < object.children_.size(); ++i) runDestroyHooks(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.live_) {
            c.live_ = false;
            c.onDisable();
        }
        if (c.created_) c.onDestroy();
        c.destroyed_ = true;
        c.life_.end();
        if (!tearingDown_) forget(c);
    }
    if (object.transform_.changeNoted_) {
        object.transform_.changeNoted_ = false;
        std::erase(changedTransforms_, &object.transform_);
    }
    object.life_.end();
}

void Scene::takeChangedTransforms(std::vector<Transform*>& out) {
    out.clear();
    out.swap(changedTransforms_);  // both lists keep their room: no allocation once warm
    for (Transform* t : out) t->changeNoted_ = false;
}

void Scene::forget(Component& c) {
    --liveComponents_;
    if (c.hasFrameHook_) unlist<&Component::frameSlot_>(frameHooks_, c);
    if (c.hasLateFrameHook_) unlist<&Component::lateSlot_>(lateFrameHooks_, c);
    // A started component has left the pending list for good.
    if (!c.started_) {
        auto ps = std::find(pendingStart_.begin(), pendingStart_.end(), &c);
        if (ps != pendingStart_.end()) pendingStart_.erase(ps);
    }
    auto pc = std::find(pendingCreate_.begin(), pendingCreate_.end(), &c);
    if (pc != pendingCreate_.end()) *pc = nullptr;
}

void Scene::destroyPending() {
    // The requests of one pass are swapped out to a second buffer, so hooks can ask for
    // more while it runs, and both buffers keep their room from frame to frame.
    if (destroying_) return;  // a hook's request joins the running pass
    destroying_ = true;
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto& components = destroyingComponents_;
        components.clear();
        components.swap(destroyComponents_);
        for (auto& r : components) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& owner = *c->owner_;
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
            }
            if (c->created_) c->onDestroy();
            c->destroyed_ = true;
            forget(*c);
            auto& list = owner.components_;
            list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }));
        }
        components.clear();
        auto& objects = destroyingObjects_;
        objects.clear();
        objects.swap(destroyObjects_);
        for (auto& r : objects) {
            GameObject* o = r.get();
            if (!o) continue;  // went with a parent destroyed earlier in this pass
            runDestroyHooks(*o);
            std::unique_ptr<GameObject> owned = detach(*o);
            owned.reset();
        }
        objects.clear();
    }
    destroying_ = false;
    compact<&Component::frameSlot_>(frameHooks_);
    compact<&Component::lateSlot_>(lateFrameHooks_);
}

}  // namespace tz::quarn::platform
