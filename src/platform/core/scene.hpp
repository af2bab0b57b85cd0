#pragma once
// A scene owns its objects and its systems. Loading a scene discards every object of the
// previous one; only the engine's services (store, log, time, devices) carry over.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_system.hpp"

namespace tz::quarn::platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string path, std::uint64_t seed);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& path() const { return path_; }
    Random& random() { return random_; }

    // A new empty object, active, at the origin, under `parent` (or at the root).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Marks an object (with its children) or a single component for destruction at the
    // end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject& root(std::size_t i) const { return *roots_[i]; }
    // First active object with this tag, or nullptr.
    GameObject* findWithTag(const std::string& tag) const;
    // The first object with this name in the order of the tree (depth first, parents before
    // their children, siblings in order), whether active or not, or nullptr. Asked for
    // every decision of a driven game (its controls, labels and managers) in scenes of
    // thousands of objects, so it reads a name index instead of walking the tree: only the
    // objects of that name are compared.
    GameObject* find(const std::string& name) const;
    std::size_t objectCount() const;

    // Objects created inside a build block get their creation hooks when the outermost
    // block ends, so a recipe can finish wiring its tree before any hook runs.
    class BuildBlock {
    public:
        explicit BuildBlock(Scene& s) : scene_(s) { ++scene_.buildDepth_; }
        ~BuildBlock() { scene_.endBuild(); }
        BuildBlock(const BuildBlock&) = delete;
        BuildBlock& operator=(const BuildBlock&) = delete;

    private:
        Scene& scene_;
    };

    // The scene's system of type T, made on first use.
    template <class T>
    T& system() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        enlist(*made);
        systems_.emplace(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // The watched transforms that changed since the list was last taken
    // (Transform::watchChanges), handed over in `out` for immediate use; taking clears the
    // list. A destroyed object leaves the list at once.
    void takeChangedTransforms(std::vector<Transform*>& out);
    // Room on that list for `count` transforms, so that noting them does not allocate (the
    // list holds each at most once). The taker's own list needs as much: they swap.
    void reserveChangedTransforms(std::size_t count) { changedTransforms_.reserve(count); }
    // Counts the destruction requests so far, so that a system can tell whether any came
    // since it last looked.
    std::uint64_t destroyRequests() const { return destroyRequests_; }
    // Requests not yet carried out, or being carried out now: until they are, the objects
    // they name, and what lies below them, are still there.
    bool destroysPending() const {
        return destroying_ || !destroyObjects_.empty() || !destroyComponents_.empty();
    }

    // Frame phases, run by the engine in order.
    void runFirstFrameHooks();
    void runFrameHooks();
    void runLateFrameHooks();
    void stepSystems(FramePhase phase);
    void destroyPending();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void registerComponent(Component& c);
    void endBuild();
    // Applies enable/disable/creation to every component of `object` and its subtree
    // whose effective state differs from what its hooks last saw.
    void syncHooks(GameObject& object);
    void syncHooks(Component& c);
    void runDestroyHooks(GameObject& object);
    void teardown();
    // Drops a destroyed component from the frame lists.
    void forget(Component& c);
    std::unique_ptr<GameObject> detach(GameObject& object);
    // The name index: an object is listed from its making until its destruction, under the
    // name it has.
    void indexName(GameObject& object);
    void unindexName(const GameObject& object);
    // Whether `a` comes before `b` in the order of the tree.
    bool comesBefore(const GameObject& a, const GameObject& b) const;

    // The components whose class has one per-frame hook, in creation order. A destroyed
    // component's slot is nulled, and the holes are squeezed out at the end of a frame,
    // never during a pass.
    struct HookList {
        std::vector<Component*> slots;
        std::size_t holes = 0;
    };
    template <void (Component::*Hook)()>
    static void runHooks(HookList& list);
    void enlist(SceneSystem& system);
    template <std::size_t Component::*Slot>
    static void compact(HookList& list);
    template <std::size_t Component::*Slot>
    static void unlist(HookList& list, Component& c);

    Engine* engine_;
    std::string path_;
    Random random_;
    std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;  // a few, as the engine's services
    std::vector<SceneSystem*> systemOrder_;                                  // as made
    std::array<std::vector<SceneSystem*>, kFramePhaseCount> systemsByPhase_;  // as made, per phase
    // Every object by name. Most names are one object's; a few (a label each unit carries)
    // are many objects', which find() sets in the order of the tree when asked.
    std::unordered_map<std::string, std::vector<Ref<GameObject>>> byName_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    HookList frameHooks_;
    HookList lateFrameHooks_;
    std::vector<Component*> pendingStart_;    // created, first-frame hook not yet run
    std::vector<Component*> pendingCreate_;   // added inside a build block
    // Set whenever a component not yet started goes live: only then can a first-frame
    // pass find work, and most frames nothing did.
    bool startsDue_ = false;
    std::vector<Ref<Component>> startBatch_;  // kept between passes so they allocate nothing
    std::vector<Transform*> changedTransforms_;  // each has changeNoted_ set
    std::vector<Ref<Component>> syncSnapshot_;   // syncHooks(GameObject&)'s snapshots, stacked
    std::size_t liveComponents_ = 0;             // registered and not yet forgotten
    std::uint64_t destroyRequests_ = 0;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<GameObject>> destroyingObjects_;  // the pass running now
    std::vector<Ref<Component>> destroyingComponents_;
    bool destroying_ = false;
    static constexpr std::size_t kDestroyRoom = 64;
    int buildDepth_ = 0;
    bool tearingDown_ = false;
};

}  // namespace tz::quarn::platform
