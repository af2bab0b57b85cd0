/*
 * Moves transforms and floats towards end values over time and runs delayed calls, all from a
 * growing pool of slots. A Tween handle holds an index and a generation that find() resolves, so a
 * handle to an ended tween does nothing. The factories go through make(), which takes a free slot
 * and lists it in active_. On the Tweens phase advance() updates the listed tweens, first those on
 * game time and then those on real time, and compact() returns the ended slots to the free stack.
 * Ending a tween only marks its slot, so callbacks may start or kill tweens during a pass.
 */
#include "platform/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tween_settings.hpp"

namespace tz::quarn::platform {

namespace {

// Exact at both ends, so that a finished tween leaves precisely its end value.
float mix(float a, float b, float t) {
    if (t >= 1.0f) return b;
    if (t <= 0.0f) return a;
    return a + (b - a) * t;
}

Vec3 mix(const Vec3& a, const Vec3& b, float t) { return Vec3(mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)); }

// Durations and delays pass through here: a negative, infinite or NaN value becomes 0 with a
// warning, so the later arithmetic works on a finite time.
float checkedDuration(Log& log, float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    log.warning(std::string(what) + ": duration " + std::to_string(seconds) + " is not a time, 0 is used");
    return 0.0f;
}

}  // namespace

// ---- handle ----------------------------------------------------------------------------

bool Tween::isActive() const {
    TweenSystem* sys = system_.get();
    if (!sys) return false;
    const TweenSystem::Slot* s = sys->find(index_, generation_);
    return s && !sys->targetGone(*s);
}

void Tween::kill() {
    if (TweenSystem* sys = system_.get()) sys->kill(index_, generation_);
}

void Tween::complete() {
    if (TweenSystem* sys = system_.get()) sys->complete(index_, generation_);
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (TweenSystem* sys = system_.get()) {
        if (auto* s = sys->find(index_, generation_)) s->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void(Transform&)> callback) {
    if (TweenSystem* sys = system_.get()) {
        if (auto* s = sys->find(index_, generation_)) s->onCompleteTarget = std::move(callback);
    }
    return *this;
}

Tween& Tween::delay(float seconds) {
    TweenSystem* sys = system_.get();
    if (!sys) return *this;
    if (auto* s = sys->find(index_, generation_); s && !s->started) {
        s->delay = checkedDuration(sys->scene_->engine().log(), seconds, "Tween delay");
    }
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (TweenSystem* sys = system_.get()) {
        if (auto* s = sys->find(index_, generation_)) {
            // Any negative count means endless and is stored as -1, while 0 plays once: -5 gives
            // -1 and 0 gives 1.
            s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            s->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::realTime(bool on) {
    if (TweenSystem* sys = system_.get()) {
        if (auto* s = sys->find(index_, generation_)) s->realTime = on;
    }
    return *this;
}

Tween& Tween::ease(Ease curve) {
    if (TweenSystem* sys = system_.get()) {
        if (auto* s = sys->find(index_, generation_)) s->ease = curve;
    }
    return *this;
}

Tween& Tween::linkTo(const GameObject& owner) {
    if (TweenSystem* sys = system_.get()) {
        if (auto* s = sys->find(index_, generation_)) {
            s->link = owner.watch();
            // The flag tells a tween that never had an owner from one whose owner is gone.
            s->linked = true;
        }
    }
    return *this;
}

Tween& Tween::linkTo(const Component& owner) {
    if (TweenSystem* sys = system_.get()) {
        if (auto* s = sys->find(index_, generation_)) {
            s->link = owner.watch();
            s->linked = true;
        }
    }
    return *this;
}

// ---- system ----------------------------------------------------------------------------

TweenSystem::TweenSystem(Scene& scene) : scene_(&scene) {
    const TweenSettings* settings = scene.engine().find<TweenSettings>();
    capacity_ = settings ? settings->tweenCapacity : TweenSettings::kDefaultTweens;
    sequenceCapacity_ = settings ? settings->sequenceCapacity : TweenSettings::kDefaultSequences;
    reserveSlots(static_cast<std::size_t>(capacity_));
}

TweenSystem::~TweenSystem() = default;

// The sizes also go into the engine's settings, so scenes loaded later start with them. A smaller
// number lowers the point at which make() warns and grows, but gives back no chunks.
void TweenSystem::setCapacity(int tweens, int sequences) {
    if (tweens < 1 || sequences < 1) {
        scene_->engine().log().warning("Tween capacity " + std::to_string(tweens) + "/" + std::to_string(sequences) +
                                       " refused: both must be at least 1");
        return;
    }
    TweenSettings& settings = TweenSettings::of(scene_->engine());
    settings.tweenCapacity = tweens;
    settings.sequenceCapacity = sequences;
    capacity_ = tweens;
    sequenceCapacity_ = sequences;
    reserveSlots(static_cast<std::size_t>(capacity_));
}

// Grows by whole chunks, so there may be more slots than asked for, and never shrinks. Existing
// chunks stay where they are, which keeps references to their slots valid across growth.
void TweenSystem::reserveSlots(std::size_t count) {
    while (slotCount_ < count) {
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
        slotCount_ += kChunk;
    }
    // The lists never outgrow the slots, so filling them later does not allocate.
    free_.reserve(slotCount_);
    active_.reserve(slotCount_);
    if (free_.size() + static_cast<std::size_t>(inUse_) < slotCount_) {
        // New chunks: hand out the lowest index first (free_ is a stack).
        std::vector<std::uint32_t> fresh;
        for (std::size_t i = slotCount_; i-- > 0;) {
            if (!slot(static_cast<std::uint32_t>(i)).inUse) fresh.push_back(static_cast<std::uint32_t>(i));
        }
        free_ = std::move(fresh);
        free_.reserve(slotCount_);
    }
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const Entry& e : active_) {
        if (const Slot* s = find(e.index, e.generation); s && !targetGone(*s)) ++n;
    }
    return n;
}

// Tells whether something is on its way to an end: delayed calls, endless loops and tweens still
// in their delay do not count.
bool TweenSystem::anyMoving() const {
    for (const Entry& e : active_) {
        const Slot* s = find(e.index, e.generation);
        if (s && s->started && s->kind != Kind::Call && s->loops >= 0 && !targetGone(*s)) return true;
    }
    return false;
}

// The generation guards against reuse: when the tween of a handle holding 4 ends, the slot moves
// on to 5 and the next tween there keeps 5, so the old handle finds nothing.
TweenSystem::Slot* TweenSystem::find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slotCount_) return nullptr;
    Slot& s = slot(index);
    return s.alive && s.generation == generation ? &s : nullptr;
}

bool TweenSystem::cancelled(std::uint32_t index, std::uint32_t generation) const {
    return find(index, generation) == nullptr;
}

bool TweenSystem::targetGone(const Slot& s) const {
    bool needsTarget = s.kind != Kind::Float && s.kind != Kind::Call;
    return (needsTarget && !s.target) || (s.linked && s.link.expired());
}

// Takes a slot and lists it. During teardown, or when a required target is gone, the handle
// returned is empty, which is why the factories look the slot up before filling it.
Tween TweenSystem::make(Kind kind, Ref<Transform> target, float duration, bool needsTarget) {
    if (tearingDown_) return Tween();
    Log& log = scene_->engine().log();
    if (needsTarget && !target) {
        log.warning("Tween not started: its target is gone");
        return Tween();
    }
    if (inUse_ >= capacity_) {
        int grown = capacity_ * 2;
        log.warning("Tween capacity of " + std::to_string(capacity_) + " exceeded: the pool grows to " +
                    std::to_string(grown));
        capacity_ = grown;
        reserveSlots(static_cast<std::size_t>(capacity_));
    }
    // Covers a capacity of 0 taken from the settings: doubling it still gives 0, so a chunk is
    // added here.
    if (free_.empty()) reserveSlots(slotCount_ + kChunk);
    std::uint32_t index = free_.back();
    free_.pop_back();
    Slot& s = slot(index);
    // The generation must survive the reset; starting it over could let old handles match the new
    // tween.
    std::uint32_t generation = s.generation;
    s = Slot();
    s.generation = generation;
    s.inUse = true;
    s.alive = true;
    s.kind = kind;
    s.target = std::move(target);
    s.duration = checkedDuration(log, duration, "Tween");
    ++inUse_;
    active_.push_back(Entry{index, generation});
    return Tween(Ref<TweenSystem>(this, life_.watch()), index, generation);
}

Tween TweenSystem::move(Ref<Transform> target, const Vec3& end, float duration) {
    Tween t = make(Kind::Move, std::move(target), duration, true);
    if (Slot* s = find(t.index_, t.generation_)) s->to = end;
    return t;
}

Tween TweenSystem::moveX(Ref<Transform> target, float end, float duration) {
    Tween t = make(Kind::MoveAxis, std::move(target), duration, true);
    // The single-axis tweens keep their end in to.x whatever the axis; axis picks the component of
    // the position when it is applied.
    if (Slot* s = find(t.index_, t.generation_)) s->axis = 0, s->to.x = end;
    return t;
}

Tween TweenSystem::moveY(Ref<Transform> target, float end, float duration) {
    Tween t = make(Kind::MoveAxis, std::move(target), duration, true);
    if (Slot* s = find(t.index_, t.generation_)) s->axis = 1, s->to.x = end;
    return t;
}

Tween TweenSystem::moveZ(Ref<Transform> target, float end, float duration) {
    Tween t = make(Kind::MoveAxis, std::move(target), duration, true);
    if (Slot* s = find(t.index_, t.generation_)) s->axis = 2, s->to.x = end;
    return t;
}

Tween TweenSystem::localMove(Ref<Transform> target, const Vec3& end, float duration) {
    Tween t = make(Kind::LocalMove, std::move(target), duration, true);
    if (Slot* s = find(t.index_, t.generation_)) s->to = end;
    return t;
}

Tween TweenSystem::localJump(Ref<Transform> target, const Vec3& localEnd, float power, int numJumps,
                             float duration) {
    Tween t = make(Kind::LocalJump, std::move(target), duration, true);
    Slot* s = find(t.index_, t.generation_);
    if (!s) return t;
    if (numJumps < 1) {
        scene_->engine().log().warning("Tween jump: " + std::to_string(numJumps) + " jumps asked, 1 is used");
        numJumps = 1;
    }
    s->to = localEnd;
    s->power = std::isfinite(power) ? power : 0.0f;
    s->jumps = numJumps;
    return t;
}

Tween TweenSystem::lookAt(Ref<Transform> target, const Vec3& point, float duration, const Vec3& up) {
    Tween t = make(Kind::LookAt, std::move(target), duration, true);
    if (Slot* s = find(t.index_, t.generation_)) s->to = point, s->up = up;
    return t;
}

Tween TweenSystem::floatTo(std::function<float()> getter, std::function<void(float)> setter, float end,
                           float duration) {
    Tween t = make(Kind::Float, Ref<Transform>(), duration, false);
    if (Slot* s = find(t.index_, t.generation_)) {
        s->getter = std::move(getter);
        s->setter = std::move(setter);
        s->to.x = end;
    }
    return t;
}

Tween TweenSystem::delayedCall(float seconds, std::function<void()> callback, bool realTime) {
    // The wait is stored as the duration and finish() runs the action, so even a call of 0 seconds
    // does not run in here.
    Tween t = make(Kind::Call, Ref<Transform>(), seconds, false);
    if (Slot* s = find(t.index_, t.generation_)) {
        s->action = std::move(callback);
        s->realTime = realTime;
    }
    return t;
}

void TweenSystem::step(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const Time& time = scene_->engine().time();
    advance(time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::advance(float gameDelta, float realDelta) {
    // Tweens made from here on (in callbacks) wait for the next frame.
    const std::size_t count = active_.size();
    // The pass number holds a tween to one update per step, even if a callback in the first pass
    // switches it to real time before the second.
    ++pass_;
    runPass(count, false, gameDelta);
    runPass(count, true, realDelta);
    compact();
}

void TweenSystem::runPass(std::size_t count, bool realTimePass, float delta) {
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, since a callback may start tweens that make active_ grow and move.
        const Entry e = active_[i];
        Slot& s = slot(e.index);
        if (s.generation != e.generation || !s.alive || s.realTime != realTimePass || s.lastPass == pass_) continue;
        s.lastPass = pass_;
        update(e.index, delta);
    }
}

void TweenSystem::update(std::uint32_t index, float delta) {
    Slot& s = slot(index);
    const std::uint32_t generation = s.generation;
    if (targetGone(s)) {
        kill(index, generation);
        return;
    }
    // A negative or non-finite delta counts as no time. A tween without a delay still begins on a
    // step of 0.
    double step = std::isfinite(delta) && delta > 0.0f ? delta : 0.0;
    if (!s.started) {
        if (s.waited + step < s.delay) {
            s.waited += step;
            return;
        }
        // What the delay leaves of the step goes into the tween: with a delay of 0.5, 0.48 already
        // waited and a step of 0.06, 0.04 remains.
        step -= s.delay - s.waited;
        s.waited = s.delay;
        begin(s);
        if (cancelled(index, generation)) return;
    }
    if (s.duration <= 0.0f) {
        if (s.loops < 0) {
            apply(s, 1.0f);  // an endless loop of no length just holds its end value
        } else {
            finish(index);
        }
        return;
    }
    s.cycleTime += step;
    if (s.cycleTime >= s.duration) {
        // A long step may cross several cycles: with a duration of 0.5, a cycleTime of 1.1 adds 2
        // cycles and carries 0.1 into the next.
        double whole = std::floor(s.cycleTime / s.duration);
        s.cycle += static_cast<std::int64_t>(whole);
        s.cycleTime -= whole * s.duration;
        if (s.loops >= 0 && s.cycle >= s.loops) {
            finish(index);
            return;
        }
    }
    float progress = static_cast<float>(s.cycleTime / s.duration);
    // Odd cycles of a Yoyo go back along the same curve: a quarter of the way into cycle 1, the
    // curve is read at 0.75.
    bool forward = s.loopType == LoopType::Restart || s.cycle % 2 == 0;
    apply(s, applyEase(s.ease, forward ? progress : 1.0f - progress));
}

// Start values are read here and not in the factories, so a delayed tween sets off from wherever
// its target is by then.
void TweenSystem::begin(Slot& s) {
    s.started = true;
    switch (s.kind) {
        case Kind::Move: s.from = s.target->position(); break;
        case Kind::MoveAxis: s.from.x = s.target->position()[s.axis]; break;
        case Kind::LocalMove:
        case Kind::LocalJump: s.from = s.target->localPosition(); break;
        case Kind::LookAt: {
            // Borrow the transform's own facing rule for the end rotation, then put it back.
            Transform& t = *s.target;
            const Quat saved = t.localRotation();
            s.fromRotation = t.rotation();
            t.lookAt(s.to, s.up);
            s.toRotation = t.rotation();
            t.setLocalRotation(saved);
            break;
        }
        case Kind::Float: s.from.x = s.getter ? s.getter() : 0.0f; break;
        case Kind::Call: break;
    }
}

void TweenSystem::apply(Slot& s, float t) {
    switch (s.kind) {
        case Kind::Move: s.target->setPosition(mix(s.from, s.to, t)); break;
        case Kind::MoveAxis: {
            // The position is read afresh and one component changed, so tweens on the other axes
            // of the same target can run alongside.
            Vec3 p = s.target->position();
            p[s.axis] = mix(s.from.x, s.to.x, t);
            s.target->setPosition(p);
            break;
        }
        case Kind::LocalMove: s.target->setLocalPosition(mix(s.from, s.to, t)); break;
        case Kind::LocalJump: {
            Vec3 p = mix(s.from, s.to, t);
            // With 2 jumps and a power of 1, t = 0.25 gives u = 0.5 and the top of a hop, 4 * 0.5
            // * 0.5 = 1; t = 0.5 gives u = 0, a landing.
            float hops = t * static_cast<float>(s.jumps);
            float u = t >= 1.0f || t <= 0.0f ? 0.0f : hops - std::floor(hops);
            p.y += s.power * 4.0f * u * (1.0f - u);
            s.target->setLocalPosition(p);
            break;
        }
        case Kind::LookAt:
            s.target->setRotation(t >= 1.0f ? s.toRotation : glm::slerp(s.fromRotation, s.toRotation, t));
            break;
        case Kind::Float:
            if (s.setter) s.setter(mix(s.from.x, s.to.x, t));
            break;
        case Kind::Call: break;
    }
}

void TweenSystem::finish(std::uint32_t index) {
    Slot& s = slot(index);
    const std::uint32_t generation = s.generation;
    // An even number of Yoyo cycles ends where it began: 2 loops go out and back, so 0 is applied
    // instead of 1.
    bool endsAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    apply(s, endsAtStart ? 0.0f : 1.0f);
    if (cancelled(index, generation)) return;  // a setter killed it
    // Ended before the callbacks run: a kill or complete from inside them is a no-op.
    s.alive = false;
    ++s.generation;
    // The slot stays taken until compact(), and chunks never move, so the callbacks may
    // run in place even if they start tweens that grow the pool.
    if (s.action) s.action();
    if (s.onComplete) s.onComplete();
    if (s.onCompleteTarget) {
        // Looked up again, since an earlier callback may have destroyed the target.
        if (Transform* target = s.target.get()) s.onCompleteTarget(*target);
    }
}

// Runs no completion callback and leaves the slot's functions in place until compact(), so a
// setter that kills its own tween is not destroyed while it runs.
void TweenSystem::kill(std::uint32_t index, std::uint32_t generation) {
    Slot* s = find(index, generation);
    if (!s) return;
    s->alive = false;
    ++s->generation;
}

// Jumps to the end value and runs the callbacks. An endless loop has no end to jump to, so it is
// left running.
void TweenSystem::complete(std::uint32_t index, std::uint32_t generation) {
    Slot* s = find(index, generation);
    if (!s || s->loops < 0) return;
    if (targetGone(*s)) {
        kill(index, generation);
        return;
    }
    if (!s->started) {
        // A tween still in its delay needs its start values first: a Yoyo of even count ends on
        // them, and a LookAt gets its end rotation there.
        begin(*s);
        if (cancelled(index, generation)) return;
    }
    finish(index);
}

// Clearing the functions lets go of what they captured now, not when the slot is next taken.
void TweenSystem::release(Slot& s, std::uint32_t index) {
    s.inUse = false;
    s.target.reset();
    s.link.reset();
    s.getter = nullptr;
    s.setter = nullptr;
    s.action = nullptr;
    s.onComplete = nullptr;
    s.onCompleteTarget = nullptr;
    --inUse_;
    free_.push_back(index);
}

// Closes the gaps in place and keeps the tweens in starting order. Slots are released only here,
// after the passes, so none is reused during one.
void TweenSystem::compact() {
    std::size_t kept = 0;
    // Releasing drops callbacks, whose captures may start tweens: the size is re-read.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const Entry e = active_[i];
        Slot& s = slot(e.index);
        if (s.alive && s.generation == e.generation) {
            active_[kept++] = e;
        } else {
            release(s, e.index);
        }
    }
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept), active_.end());
}

void TweenSystem::onSceneTeardown() {
    // Set first, so that a capture which starts a tween as compact() drops it gets an empty
    // handle.
    tearingDown_ = true;
    for (const Entry& e : active_) kill(e.index, e.generation);
    compact();
}

}  // namespace tz::quarn::platform
