#pragma once
// The application, described once: what it is called, the scenes it registers and the one
// it starts with. Every host (the window, the browser page, the headless driver) runs the
// same description through an AppRunner, which owns the engine and its one clock; the host
// adds only its platform's glue: a surface to draw on, its finger events, its backends.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/finger_input.hpp"

namespace tz::quarn::platform {

struct AppDescription {
    std::string title = "Merge Squad";
    std::string scenePath;                         // the scene a launch loads
    std::function<void(Engine&)> registerScenes;   // adds the scenes before anything loads
    // Optional: reads and parses ahead what the first load reads, into the engine's caches,
    // a piece a call, true while pieces are left; saying nothing (the load says what it
    // refuses). A host that starts in short tasks runs each piece in a task of its own
    // before the load; the load does the same without it.
    std::function<bool(Engine&)> prepareContent;
    int windowWidth = 720;                         // the window's size at start, where there is one
    int windowHeight = 1280;
};

// Sees every step the runner takes and every launch, as a recorder of the session does.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // Around a launch (start-up, the driver's reload): the scene is loaded in between.
    virtual void beforeLaunch() {}
    virtual void afterLaunch() {}
    // Around one step; `events` are the finger events that this step's input phase applies.
    virtual void beforeStep(const std::vector<FingerEvent>& events) { (void)events; }
    virtual void afterStep() {}
    // The session ends (the player closed it, a signal, the end of the driver's input).
    virtual void finished() {}
};

}  // namespace tz::quarn::platform
