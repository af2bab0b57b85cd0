#pragma once
// Tweens and delayed calls of one scene, from pools sized at start-up so that running
// tweens allocate nothing. Stepped at FramePhase::Tweens: first everything on game time
// (the frame's deltaTime), then everything on real time (unscaledDeltaTime).
//
// Rules every tween follows:
// - A tween starts at its first update after its delay: that is when it reads the start
//   value from its target. Its first update is in the Tweens phase of the frame it was
//   made in, unless it was made inside the Tweens phase itself (a completion callback):
//   then it waits for the next frame.
// - At the end the target is set exactly to the end value (with a finite yoyo of an even
//   number of loops: exactly to the start value), then the completion callback runs once.
//   A tween of duration 0 reaches its end at its first update.
// - A tween dies silently, without completing, once its target object or the object it is
//   linked to is gone. kill() never completes; it is a no-op on a finished or killed tween.
// - Endless loops never complete.
// - Killing, completing or starting tweens from inside callbacks is safe. The scene load
//   kills everything, without completions.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/ease.hpp"

namespace tz::quarn::platform {

class Scene;
class TweenSystem;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate: start to end, end to start, ...
};

// A handle to one tween or delayed call: a small value, safe to keep after the tween has
// ended or its scene is gone (it then reads as inactive and every call is a no-op). The
// setters return the handle so that they chain right after creation.
class Tween {
public:
    Tween() = default;

    // Still running (or waiting out its delay), its target alive.
    bool isActive() const;
    // Stops where it is, without completion.
    void kill();
    // Jumps to the end value and runs the completion callback. No-op on an endless loop.
    void complete();

    // Runs once when the tween reaches its end (never on kill or target death).
    Tween& onComplete(std::function<void()> callback);
    // The same, handed the target (alive then), after any onComplete. A callback that only
    // needs the target can capture nothing, and a callback without captures is stored
    // without allocating (one holding a handle is not).
    Tween& onComplete(std::function<void(Transform&)> callback);
    // Seconds (on the tween's own clock) before the tween starts.
    Tween& delay(float seconds);
    // `count` runs in all; -1 for endless.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // Counts real time, ignoring the time scale.
    Tween& realTime(bool on = true);
    Tween& ease(Ease curve);
    // Dies with this object or component as well as with its target.
    Tween& linkTo(const GameObject& owner);
    Tween& linkTo(const Component& owner);

private:
    friend class TweenSystem;
    Tween(Ref<TweenSystem> system, std::uint32_t index, std::uint32_t generation)
        : system_(std::move(system)), index_(index), generation_(generation) {}

    Ref<TweenSystem> system_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Preallocates room for this many tweens (and sequences) and keeps the setting for
    // every later scene. Going beyond the capacity still works: the pool grows, with one
    // warning line in the engine log each time. Values below 1 are refused with a warning.
    void setCapacity(int tweens, int sequences);
    int tweenCapacity() const { return capacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    // Tweens and delayed calls alive now.
    int activeCount() const;
    // Whether a tween is moving something now: started, not a delayed call and not an
    // endless loop (an idle loop, such as a pointer's back and forth, does not count).
    bool anyMoving() const;

    // World position to `end`.
    Tween move(Ref<Transform> target, const Vec3& end, float duration);
    // One axis of the world position; the other two keep whatever they are at each update.
    Tween moveX(Ref<Transform> target, float end, float duration);
    Tween moveY(Ref<Transform> target, float end, float duration);
    Tween moveZ(Ref<Transform> target, float end, float duration);
    // Local position to `end`.
    Tween localMove(Ref<Transform> target, const Vec3& end, float duration);
    // Local position to `localEnd`, x and z along a straight line, y rising by `power`
    // above that line and falling back `numJumps` times.
    Tween localJump(Ref<Transform> target, const Vec3& localEnd, float power, int numJumps, float duration);
    // World rotation to the one that faces `point` (from where the target stands at the
    // start), with `up` as its up direction.
    Tween lookAt(Ref<Transform> target, const Vec3& point, float duration, const Vec3& up = Vec3(0, 1, 0));
    // Any float, through a getter (read once, at the start) and a setter. Link it to the
    // object whose value it drives so that it dies with it.
    Tween floatTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    // Runs `callback` once after `seconds`; link it to its owner so that it dies with it.
    Tween delayedCall(float seconds, std::function<void()> callback, bool realTime = false);

    // Advances every tween: game time by `gameDelta`, then real time by `realDelta`.
    // step(Tweens) calls it with the frame's deltas.
    void advance(float gameDelta, float realDelta);

    void step(FramePhase phase) override;
    FramePhases steppedPhases() const override { return phaseBit(FramePhase::Tweens); }
    void onSceneTeardown() override;

private:
    friend class Tween;
    enum class Kind : std::uint8_t { Move, MoveAxis, LocalMove, LocalJump, LookAt, Float, Call };

    struct Slot {
        std::uint32_t generation = 1;
        bool inUse = false;   // taken from the pool, not yet given back
        bool alive = false;   // running; false once finished or killed
        bool started = false;
        bool linked = false;
        bool realTime = false;
        Kind kind = Kind::Call;
        Ease ease = Ease::Linear;
        LoopType loopType = LoopType::Restart;
        int axis = 0;
        int loops = 1;
        int jumps = 1;
        std::int64_t cycle = 0;
        std::uint64_t lastPass = 0;  // the advance() that last moved it, so it moves once
        float delay = 0.0f;
        float duration = 0.0f;
        float power = 0.0f;
        double waited = 0.0;     // time spent in the delay
        double cycleTime = 0.0;  // time into the current loop
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        Vec3 up{0.0f, 1.0f, 0.0f};
        Quat fromRotation = identityRotation();
        Quat toRotation = identityRotation();
        Ref<Transform> target;
        std::weak_ptr<const void> link;
        std::function<float()> getter;
        std::function<void(float)> setter;
        std::function<void()> action;
        std::function<void()> onComplete;
        std::function<void(Transform&)> onCompleteTarget;
    };
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    // Slots live in fixed chunks that never move, so a callback may run in place while
    // the pool grows under it.
    static constexpr std::uint32_t kChunk = 128;

    Slot& slot(std::uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
    Slot* find(std::uint32_t index, std::uint32_t generation) const;
    bool targetGone(const Slot& s) const;
    Tween make(Kind kind, Ref<Transform> target, float duration, bool needsTarget);
    void reserveSlots(std::size_t count);
    void runPass(std::size_t count, bool realTimePass, float delta);
    bool cancelled(std::uint32_t index, std::uint32_t generation) const;
    void update(std::uint32_t index, float delta);
    void begin(Slot& s);
    void apply(Slot& s, float progress);
    void finish(std::uint32_t index);
    void kill(std::uint32_t index, std::uint32_t generation);
    void complete(std::uint32_t index, std::uint32_t generation);
    void release(Slot& s, std::uint32_t index);
    void compact();

    Scene* scene_;
    Lifetime life_;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::size_t slotCount_ = 0;
    int capacity_ = 0;
    int inUse_ = 0;
    std::uint64_t pass_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<Entry> active_;
    int sequenceCapacity_ = 0;
    bool tearingDown_ = false;
};

}  // namespace tz::quarn::platform
