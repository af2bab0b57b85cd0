/*
 * Keeps a list of started routines and steps each one when what it last yielded has come about.
 * startRoutine() adds an entry and takes the first step through resume(), which stores the yield;
 * runPhase() later tests that yield in the two phases it serves and calls resume() again. Stopping
 * a routine only raises a flag on its entry; compact() takes flagged entries off the list at the
 * end of a pass or at teardown.
 */
#include "platform/tween/routine_scheduler.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

RoutineScheduler::RoutineScheduler(Scene& scene) : scene_(&scene) {}

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::startRoutine(Component& owner, std::unique_ptr<Routine> routine) {
    // Destructors run by the teardown's compact() may ask for new routines; these are refused
    // without a warning.
    if (tearingDown_) return RoutineHandle();
    Log& log = scene_->engine().log();
    if (!routine) {
        log.warning("Routine not started on " + owner.className() + ": no routine given");
        return RoutineHandle();
    }
    if (!owner.gameObject().activeInHierarchy()) {
        log.warning("Routine not started on " + owner.className() + ": '" + owner.gameObject().name() +
                    "' is inactive");
        return RoutineHandle();
    }
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->owner = owner.ref();
    entry->routine = std::move(routine);
    // Taken before the move: the reference is to the boxed entry, which stays where it is when the
    // pointer goes into the list.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    resume(e);
    // A routine that finished or was stopped in its first step gives an empty handle; its entry
    // waits for the next compact().
    return e.stopped ? RoutineHandle() : RoutineHandle(e.id);
}

void RoutineScheduler::stopRoutine(RoutineHandle handle) {
    if (handle.id_ == 0) return;
    for (auto& e : entries_) {
        // Only flagged, since the call may come from this routine's own step(), which still needs
        // its object.
        if (e->id == handle.id_) e->stopped = true;
    }
}

void RoutineScheduler::stopRoutines(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner.address() == &owner) e->stopped = true;
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    if (handle.id_ == 0) return false;
    for (const auto& e : entries_) {
        if (e->id == handle.id_) return !e->stopped && !ownerGone(*e);
    }
    return false;
}

int RoutineScheduler::runningCount() const {
    int n = 0;
    for (const auto& e : entries_) n += !e->stopped && !ownerGone(*e);
    return n;
}

bool RoutineScheduler::ownerGone(const Entry& e) const {
    const Component* c = e.owner.get();
    return !c || !c->gameObject().activeInHierarchy();
}

void RoutineScheduler::resume(Entry& e) {
    const Time& time = scene_->engine().time();
    Yield next = e.routine->step(time);
    if (e.stopped) return;  // stopped from inside its own step
    e.wait = std::move(next);
    e.since = time.frameCount;
    switch (e.wait.kind()) {
        case Yield::Kind::Done: e.stopped = true; break;
        // Counted from the time of this step: a yield of 0.5 s at game time 10.0 gives 10.5, and
        // the routine resumes in the first later frame that has reached it.
        case Yield::Kind::Seconds: e.until = time.time + static_cast<double>(e.wait.waitSeconds()); break;
        default: break;
    }
}

void RoutineScheduler::step(FramePhase phase) {
    if (phase == FramePhase::Routines) {
        runPhase(false);
    } else if (phase == FramePhase::EndOfFrame) {
        runPhase(true);
    }
}

void RoutineScheduler::runPhase(bool endOfFrame) {
    const Time& time = scene_->engine().time();
    // Routines started during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];  // boxed: stays put while others are added
        if (e.stopped) continue;
        if (ownerGone(e)) {
            e.stopped = true;
            continue;
        }
        bool ready = false;
        switch (e.wait.kind()) {
            case Yield::Kind::Done: break;
            case Yield::Kind::EndOfFrame: ready = endOfFrame; break;
            case Yield::Kind::NextFrame:
            // The frame test keeps a routine started earlier in this frame from taking a second
            // step in it: started in frame 7, it is ready from frame 8.
            case Yield::Kind::Value: ready = !endOfFrame && time.frameCount > e.since; break;
            case Yield::Kind::Seconds: ready = !endOfFrame && time.frameCount > e.since && time.time >= e.until; break;
            case Yield::Kind::Until:
                // The condition comes last, so it is not called at the end of a frame or in the
                // frame in which the wait began.
                ready = !endOfFrame && time.frameCount > e.since && e.wait.conditionMet();
                // The condition may have stopped the routine or deactivated its owner.
                if (ready && (e.stopped || ownerGone(e))) {
                    e.stopped = true;
                    ready = false;
                }
                break;
        }
        if (ready) resume(e);
    }
    compact();
}

void RoutineScheduler::compact() {
    // Finished routines are destroyed only after the list is whole again, because their
    // destructors may run user code.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped) {
            finished_.push_back(std::move(entries_[i]));
        } else {
            entries_[kept++] = std::move(entries_[i]);
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    auto dead = std::move(finished_);
    finished_.clear();
    dead.clear();
}

void RoutineScheduler::onSceneTeardown() {
    tearingDown_ = true;
    for (auto& e : entries_) e->stopped = true;
    compact();
}

}  // namespace tz::quarn::platform
