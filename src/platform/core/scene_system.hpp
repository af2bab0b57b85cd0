#pragma once
// A per-scene service (physics world, tweens, routines, canvas) that the frame loop steps
// at its fixed point in the frame. Systems die with their scene.
#include <cstddef>
#include <cstdint>

namespace tz::quarn::platform {

enum class FramePhase {
    Input,       // after the first-frame hooks: queued finger events reach the scene
    Physics,     // after input
    Tweens,      // after the per-frame hooks: game-time, then real-time tweens and delayed calls
    Routines,    // after the tweens
    Render,      // after the late per-frame hooks
    EndOfFrame,  // after rendering, before deferred destruction
};

inline constexpr std::size_t kFramePhaseCount = 6;

// A set of phases, one bit each.
using FramePhases = std::uint32_t;
constexpr FramePhases phaseBit(FramePhase phase) { return FramePhases{1} << static_cast<unsigned>(phase); }
inline constexpr FramePhases kEveryPhase = (FramePhases{1} << kFramePhaseCount) - 1;

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void step(FramePhase phase) { (void)phase; }
    // The phases in which step() has work; the frame loop calls it in these only, read
    // once when the system is made.
    virtual FramePhases steppedPhases() const { return kEveryPhase; }
    // Called before the scene's objects are discarded.
    virtual void onSceneTeardown() {}
};

}  // namespace tz::quarn::platform
