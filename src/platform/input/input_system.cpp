/*
 * Follows each finger from press to release and sends its events either to one claimer or to the
 * world components. step() empties the queue into dispatch(), which passes each event to press(),
 * move() or release(); the fingers_ entry made by press() decides where the later two go.
 * Callbacks can change these lists, so the code walks copies and looks a tracked finger up again
 * after calling out. After onSceneTeardown() events and new claimers are ignored.
 */
#include "platform/input/input_system.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/drag_behaviour.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/input/finger_reporters.hpp"
#include "platform/input/select_by_finger.hpp"

namespace tz::quarn::platform {

namespace {

template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    // Dead references are swept out on each add, so destroyed components do not pile up in the
    // list.
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    for (const Ref<T>& r : list) {
        if (r.get() == &item) return;
    }
    list.push_back(item.template ref<T>());
}

template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&item](const Ref<T>& r) { return !r || r.get() == &item; });
}

// The right and top edges are outside: at width 800, x = 799.5 counts as inside and x = 800 does
// not.
bool insideScreen(const Screen& screen, Vec2 p) {
    // Written so that NaN coordinates count as outside.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(screen.width) &&
           p.y < static_cast<float>(screen.height);
}

}  // namespace

InputSystem::InputSystem(Scene& scene) : scene_(&scene) {}

InputSystem::~InputSystem() = default;

void InputSystem::step(FramePhase phase) {
    if (phase != FramePhase::Input || tornDown_) return;
    FingerInput* input = scene_->engine().find<FingerInput>();
    if (!input) return;
    // take() empties the queue before the first dispatch, so an event queued by a callback is not
    // part of this loop.
    for (const FingerEvent& e : input->take()) dispatch(e);
}

void InputSystem::onSceneTeardown() {
    // The canvas and the input components go with the scene; nothing may reach them now.
    tornDown_ = true;
    // Claimers are raw pointers and would dangle; the component lists hold Refs, which test false
    // once their target is gone.
    claimers_.clear();
    fingers_.clear();
}

void InputSystem::addClaimer(PressClaimer* claimer) {
    if (!claimer || tornDown_ || claimerRegistered(claimer)) return;
    claimers_.push_back(claimer);
}

void InputSystem::removeClaimer(PressClaimer* claimer) {
    std::erase(claimers_, claimer);
    for (Tracked& t : fingers_) {
        // claimed stays true, so the finger does not turn into a world finger halfway through its
        // press.
        if (t.claimer == claimer) t.claimer = nullptr;
    }
}

bool InputSystem::claimerRegistered(const PressClaimer* claimer) const {
    return std::find(claimers_.begin(), claimers_.end(), claimer) != claimers_.end();
}

InputSystem::Tracked* InputSystem::tracked(int index) {
    for (Tracked& t : fingers_) {
        if (t.finger.index == index) return &t;
    }
    return nullptr;
}

const InputSystem::Tracked* InputSystem::tracked(int index) const {
    for (const Tracked& t : fingers_) {
        if (t.finger.index == index) return &t;
    }
    return nullptr;
}

bool InputSystem::isFingerDown(int finger) const { return tracked(finger) != nullptr; }

bool InputSystem::isFingerClaimed(int finger) const {
    const Tracked* t = tracked(finger);
    return t && t->claimed;
}

std::vector<Finger> InputSystem::fingersDown() const {
    std::vector<Finger> out;
    out.reserve(fingers_.size());
    for (const Tracked& t : fingers_) out.push_back(t.finger);
    return out;
}

void InputSystem::dispatch(const FingerEvent& event) {
    // Checked for each event, since a callback may bring on the teardown while step() still has
    // events left to hand out.
    if (tornDown_) return;
    switch (event.phase) {
        case FingerPhase::Down: press(event.finger, event.screen); break;
        case FingerPhase::Move: move(event.finger, event.screen); break;
        case FingerPhase::Up: release(event.finger, event.screen); break;
    }
}

void InputSystem::press(int index, Vec2 screen) {
    if (tracked(index)) return;
    if (!insideScreen(scene_->engine().screen(), screen)) return;
    Finger finger{index, screen, screen};
    // Tracked before anyone is asked, so isFingerDown() is already true inside claimPress() and
    // the subscribers' callbacks, while isFingerClaimed() is still false.
    fingers_.push_back({finger, nullptr, false});

    // Claimers may add or remove claimers while they are asked.
    std::vector<PressClaimer*> claimers = claimers_;
    for (PressClaimer* c : claimers) {
        // The copy may hold a claimer that an earlier one removed and that no longer exists, so
        // its registration is checked before the pointer is used.
        if (!claimerRegistered(c)) continue;
        if (c->claimPress(index, screen)) {
            // Looked up again because claimPress() may have changed fingers_. A claimer that took
            // the press and removed itself leaves a null claimer with claimed set, and the
            // finger's later events then reach nobody.
            if (Tracked* t = tracked(index)) {
                t->claimer = claimerRegistered(c) ? c : nullptr;
                t->claimed = true;
            }
            return;
        }
    }

    // The selection comes first, so that the down reporters' subscribers can read it.
    std::vector<Ref<SelectByFinger>> selectors = selectors_;
    for (const Ref<SelectByFinger>& s : selectors) {
        if (s && s->isActiveAndEnabled()) s->pick(finger);
    }
    // Copied because a subscriber may disable or destroy reporters, which changes the list;
    // report() checks the enabled state itself.
    std::vector<Ref<FingerDownReporter>> reporters = downReporters_;
    for (const Ref<FingerDownReporter>& r : reporters) {
        if (r) r->report(finger);
    }
}

void InputSystem::move(int index, Vec2 screen) {
    Tracked* t = tracked(index);
    if (!t) return;
    t->finger.screen = screen;
    // A copy, since t points into fingers_ and would dangle if a call below changed that vector.
    Finger finger = t->finger;
    if (t->claimed) {
        if (PressClaimer* c = t->claimer) c->movePress(index, screen);
        return;
    }
    std::vector<Ref<SelectByFinger>> selectors = selectors_;
    for (const Ref<SelectByFinger>& s : selectors) {
        // With two fingers down, each selector follows only the finger that made its selection.
        if (!s || !s->isActiveAndEnabled() || s->selectingFinger() != index) continue;
        for (const Ref<GameObject>& held : s->selection()) {
            GameObject* object = held.get();
            if (!object) continue;
            DragBehaviour* drag = object->getComponent<DragBehaviour>();
            if (drag && drag->isActiveAndEnabled()) drag->dragTo(finger);
        }
    }
}

void InputSystem::release(int index, Vec2 screen) {
    Tracked* t = tracked(index);
    if (!t) return;
    // Copied out and erased before anyone is told, so isFingerDown() is already false in the
    // callbacks and one of them may start the same finger anew. After the erase t must not be
    // used.
    Tracked gone = *t;
    gone.finger.screen = screen;
    std::erase_if(fingers_, [index](const Tracked& f) { return f.finger.index == index; });
    if (gone.claimed) {
        if (gone.claimer) gone.claimer->releasePress(index, screen);
        return;
    }
    std::vector<Ref<FingerUpReporter>> reporters = upReporters_;
    for (const Ref<FingerUpReporter>& r : reporters) {
        if (r) r->report(gone.finger);
    }
    // Selectors clear after the up reporters, whose subscribers still read what was held.
    std::vector<Ref<SelectByFinger>> selectors = selectors_;
    for (const Ref<SelectByFinger>& s : selectors) {
        // No enabled check is needed: the selector compares the finger's index and clears only on
        // a match.
        if (s) s->release(gone.finger);
    }
}

// These calls may be repeated: a second add keeps one entry, and a second remove finds nothing to
// erase.
void InputSystem::addSelector(SelectByFinger& selector) { addOnce(selectors_, selector); }
void InputSystem::removeSelector(SelectByFinger& selector) { removeFrom(selectors_, selector); }
void InputSystem::addDownReporter(FingerDownReporter& reporter) { addOnce(downReporters_, reporter); }
void InputSystem::removeDownReporter(FingerDownReporter& reporter) { removeFrom(downReporters_, reporter); }
void InputSystem::addUpReporter(FingerUpReporter& reporter) { addOnce(upReporters_, reporter); }
void InputSystem::removeUpReporter(FingerUpReporter& reporter) { removeFrom(upReporters_, reporter); }

}  // namespace tz::quarn::platform
