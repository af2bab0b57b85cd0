#pragma once
// The engine: time, log, scene registry and the one active scene, plus the services that
// outlive scenes (store, input, audio, SDK sinks...). One call to frame() is one frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_registry.hpp"
#include "platform/core/time.hpp"

namespace tz::quarn::platform {

// A service that lives as long as the engine. endOfFrame runs after deferred destruction;
// settle runs at each scene load, between the old scene and the new one, for a service to
// finish what it does in the background (a save) before the next level begins. beforeLoad
// runs at a load that replaces a scene, while the old one still stands as last stepped.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void endOfFrame() {}
    virtual void settle() {}
    virtual void beforeLoad(Scene& leaving) { (void)leaving; }
};

// How much of the screen the system keeps for itself (a notch, rounded corners, the home
// bar), in screen pixels from each edge.
struct SafeInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

// The screen the game draws to. The host keeps it current before every frame: the size in
// pixels, the pixels per point (a CSS pixel in the browser: devicePixelRatio; a window's
// content scale on the desktop) and the safe-area insets. The UI lays out from all three.
struct Screen {
    // Without a display to ask, the 720x1280 reference screen is taken as what it most
    // often is: a 360x640-point phone at two pixels a point.
    static constexpr float kDefaultPixelRatio = 2.0f;

    int width = 720;
    int height = 1280;
    bool neverSleep = false;
    float pixelRatio = kDefaultPixelRatio;
    SafeInsets safeInsets;

    // A length in points (CSS pixels) in screen pixels.
    float pointsToPixels(float points) const { return points * (pixelRatio > 0.0f ? pixelRatio : 1.0f); }
};

struct EngineConfig {
    std::uint64_t seed = 1;
    std::string version = MS_VERSION;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process that was made last and still lives. Static framework
    // facilities (file reads, the web-request layer) log through it; nullptr when none.
    static Engine* current();

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Screen& screen() { return screen_; }
    SceneRegistry& scenes() { return registry_; }
    const std::string& version() const { return config_.version; }
    std::uint64_t seed() const { return config_.seed; }

    // The active scene, or nullptr before the first load.
    Scene* scene() { return scene_.get(); }
    // Number of scene loads carried out so far.
    int sceneLoads() const { return sceneLoads_; }
    // Frames run since the active scene was loaded: the level's own count, the same however
    // many levels came before it.
    std::uint64_t framesSinceLoad() const { return time_.frameCount - loadedAtFrame_; }

    // Asks for a scene load after the current frame. Unknown paths are refused with an error.
    bool requestLoad(const std::string& path);
    bool loadPending() const { return !pendingLoad_.empty(); }
    // Loads at once (start-up): discards the old scene, builds the new one and runs its
    // creation hooks. First-frame hooks run with the next frame, or runFirstFrameHooks().
    bool loadNow(const std::string& path);
    void runFirstFrameHooks();

    // One frame of `realSeconds` of real time.
    void frame(double realSeconds);

    // Services by type; the host installs them before the first scene load.
    template <class T>
    T& install(std::unique_ptr<T> service) {
        T& ref = *service;
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it != services_.end()) {
            std::erase(serviceOrder_, it->second.get());
            services_.erase(it);
        }
        serviceOrder_.push_back(service.get());
        services_.emplace(key, std::move(service));
        return ref;
    }
    template <class T>
    T* find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The service of type T; a missing one is a wiring fault of the host.
    template <class T>
    T& get() const {
        T* s = find<T>();
        if (!s) missingService(typeid(T).name());
        return *s;
    }

private:
    [[noreturn]] static void missingService(const char* name);
    void flushServices();

    EngineConfig config_;
    Log log_;
    Time time_;
    Screen screen_;
    SceneRegistry registry_;
    // A few services, found by type: an ordered map needs no hash table of its own (less code
    // in the page's wasm) and is as quick for so few.
    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    int sceneLoads_ = 0;
    std::uint64_t loadedAtFrame_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace tz::quarn::platform
