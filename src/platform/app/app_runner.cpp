/*
 * Turns host time and finger events into whole engine steps. Finger events are filed in the step
 * input under the step their time falls in; a display frame asks the clock how many steps are due
 * and runs them in order, each taking its own event. Steps run by hand go through the same step
 * routine and count on the same clock, so both kinds share one numbering. A launch comes in two
 * halves, creation and then first-frame hooks, with the observer told around them.
 */
#include "platform/app/app_runner.hpp"

#include "platform/core/draw_list.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::platform {

AppRunner::AppRunner(AppDescription app, HostConfig config, ServiceInstaller installServices)
    : app_(std::move(app)), config_(std::move(config)) {
    EngineConfig ec;
    ec.seed = config_.seed;
    engine_ = std::make_unique<Engine>(ec);
    // Before the services, whose start-up warnings the player should see.
    if (config_.echoLog) engine_->log().setEcho(true);
    engine_->screen().width = config_.screenWidth;
    engine_->screen().height = config_.screenHeight;
    engine_->screen().pixelRatio = config_.screenPixelRatio;
    dataFolder_ = installServices(*engine_, config_);
    if (app_.registerScenes) app_.registerScenes(*engine_);
}

AppRunner::~AppRunner() = default;

bool AppRunner::launch(const std::string& scenePath) {
    // A failed load stops here: the observer has had beforeLaunch but gets no afterLaunch, and no
    // first-frame hooks run.
    if (!create(scenePath)) return false;
    finishStart();
    return true;
}

bool AppRunner::startCreating() { return create(app_.scenePath); }

// Without a prepare function this is false at once, so a host looping while pieces are left ends
// directly.
bool AppRunner::prepareContent() { return app_.prepareContent && app_.prepareContent(*engine_); }

bool AppRunner::create(const std::string& scenePath) {
    if (observer_) observer_->beforeLaunch();
    return engine_->loadNow(scenePath);
}

void AppRunner::finishStart() {
    engine_->runFirstFrameHooks();
    if (observer_) observer_->afterLaunch();
}

void AppRunner::stepFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        runStep(clock_.stepsRun());
        clock_.ranApart(1);
    }
}

bool AppRunner::calm() const {
    if (input_.fingerDown() || !input_.empty()) return false;
    const Scene* scene = engine_->scene();
    if (!scene) return true;
    if (const TweenSystem* tweens = scene->findSystem<TweenSystem>(); tweens && tweens->anyMoving()) return false;
    if (const DrawList* lists = scene->findSystem<DrawList>()) {
        for (const Component* c : lists->of(Drawable::Particles)) {
            // The cast is unchecked: it relies on the Particles list holding nothing but
            // ParticleSystem components.
            if (static_cast<const ParticleSystem*>(c)->isPlaying()) return false;
        }
    }
    return true;
}

double AppRunner::nextPictureTime() const {
    // Half a step early: a display frame that comes a little before the boundary still
    // runs, its steps snapped by the clock, rather than waiting a whole frame more.
    return clock_.timeOfStep(pictureStep_ + kCalmStepsPerPicture) - 0.5 * kFrameSeconds;
}

// An unstarted clock makes the first frame due before any picture time is consulted.
bool AppRunner::pictureDue(double now) const { return !clock_.started() || !calm() || now >= nextPictureTime(); }

int AppRunner::frame(double now) {
    const int steps = clock_.started() && calm() ? clock_.advanceEarly(now) : clock_.advance(now);
    pictureStep_ = clock_.stepsRun();
    // The clock has already counted the steps it returned, so the first index lies that far back:
    // with 12 counted and 3 due, steps 9, 10 and 11 run.
    const std::int64_t first = clock_.stepsRun() - steps;
    for (int i = 0; i < steps; ++i) runStep(first + i);
    return steps;
}

void AppRunner::runStep(std::int64_t index) {
    FingerInput& fingers = engine_->get<FingerInput>();
    // Queued before the observer is told, so it sees the same events the engine frame then
    // applies.
    if (auto event = input_.take(index)) fingers.queue(*event);
    if (observer_) observer_->beforeStep(fingers.queued());
    engine_->frame(kFrameSeconds);
    if (observer_) observer_->afterStep();
}

void AppRunner::press(StepInput::HostFinger finger, Vec2 screen, double time) {
    input_.press(finger, screen, clock_.stepAt(time));
}

void AppRunner::move(StepInput::HostFinger finger, Vec2 screen, double time) {
    input_.move(finger, screen, clock_.stepAt(time));
}

void AppRunner::release(StepInput::HostFinger finger, double time) { input_.release(finger, clock_.stepAt(time)); }

void AppRunner::setScreen(int width, int height, float pixelRatio) {
    engine_->screen().width = width;
    engine_->screen().height = height;
    engine_->screen().pixelRatio = pixelRatio;
}

void AppRunner::setSafeInsets(const SafeInsets& insets) { engine_->screen().safeInsets = insets; }

void AppRunner::cleanup() {
    if (cleanedUp_) return;
    // Set before the work, so a repeated call does nothing. The observer goes first, so anything
    // it stores is included in the flush.
    cleanedUp_ = true;
    if (observer_) observer_->finished();
    if (PrefStore* store = engine_->find<PrefStore>()) store->flush();
}

}  // namespace tz::quarn::platform
