#pragma once
// A per-scene service (physics world, tweens, routines, canvas) that the frame loop steps
// at its fixed point in the frame. Systems die with their scene.
namespace tz::quarn::platform {

enum class FramePhase {
    Input,       // after the first-frame hooks: queued finger events reach the scene
    Physics,     // after input
    Tweens,      // after the per-frame hooks: game-time, then real-time tweens and delayed calls
    Routines,    // after the tweens
    Render,      // after the late per-frame hooks
    EndOfFrame,  // after rendering, before deferred destruction
};

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void step(FramePhase phase) { (void)phase; }
    // Called before the scene's objects are discarded.
    virtual void onSceneTeardown() {}
};

}  // namespace tz::quarn::platform
