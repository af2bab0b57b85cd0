#pragma once
// Runs an application description on the one clock that every host shares: the game moves
// only in whole steps of 1/60 s of real time, finger events apply at step boundaries (one a
// step), and a display frame runs the steps that became due, then the host draws once. So
// the same finger timeline plays the same game at any display rate, and the driver, a
// recorder or a test can step the very same loop by hand.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/app.hpp"
#include "platform/app/fixed_step_clock.hpp"
#include "platform/app/host_config.hpp"
#include "platform/app/step_input.hpp"
#include "platform/app/steppable_host.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

class AppRunner : public SteppableHost {
public:
    // Makes the engine with the shared services (the headless ones unless the host names
    // others) and registers the scenes; the host may then put its own backends in place
    // before start().
    AppRunner(AppDescription app, HostConfig config, ServiceInstaller installServices = installHeadlessServices);
    ~AppRunner() override;
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    Engine& engine() override { return *engine_; }
    const AppDescription& app() const { return app_; }
    const HostConfig& config() const { return config_; }
    const DataFolderStatus& dataFolder() const { return dataFolder_; }

    // Loads the description's scene as a launch does.
    bool start() { return launch(app_.scenePath); }
    // The same in two parts, for a host that lets the browser run between them: the
    // scene's creation (with the observer told before), then its first-frame hooks (with
    // the observer told after). Nothing else may run on the engine in between.
    bool startCreating();
    // A piece of the description's content read ahead of startCreating
    // (AppDescription::prepareContent): true while pieces are left.
    bool prepareContent();
    void finishStart();
    // Creation hooks, then first-frame hooks, with the observer told before and after.
    bool launch(const std::string& scenePath) override;
    // Steps run by hand (the driver), apart from the display clock.
    void stepFrames(std::int64_t frames) override;
    // Real seconds since start-up as the number of whole steps run, so that the same
    // session always reports the same numbers.
    double seconds() const override { return static_cast<double>(engine_->time().frameCount) * kFrameSeconds; }

    // One display frame at `now` seconds of the host's clock: runs the steps that became due
    // and returns how many (the host draws after it whatever the number).
    int frame(double now);
    // The time away (a hidden page) does not count.
    void resume(double now) { clock_.resume(now); }
    // The host's finger events, with the time they happened on the same clock as frame().
    void press(StepInput::HostFinger finger, Vec2 screen, double time);
    void move(StepInput::HostFinger finger, Vec2 screen, double time);
    void release(StepInput::HostFinger finger, double time);
    // Lifts the finger that is down, if one is, at `time` (a host that stops following the
    // player's fingers for a while).
    void cancelFinger(double time) { input_.cancel(clock_.stepAt(time)); }
    bool fingerDown() const { return input_.fingerDown(); }
    // The screen's size in pixels and its pixels per point; the game sees a change at its
    // next step.
    void setScreen(int width, int height, float pixelRatio);
    // What the system keeps of the screen (a notch, the home bar), in screen pixels from
    // each edge; the layout keeps every control out of it from the next step on.
    void setSafeInsets(const SafeInsets& insets);
    // The clock time at which the next step becomes due.
    double nextStepTime() const { return clock_.timeOfStep(clock_.stepsRun() + 1); }

    // How often the host shows a picture. While something moves (a finger is down, a tween
    // runs, an effect plays) every step gets its picture; while nothing but idle loops move
    // (a coin's spin, idle poses, an endless loop), every kCalmStepsPerPicture-th step does,
    // and the display frames between are skipped whole: their steps run, all of them and
    // unchanged, with the next picture's frame. A finger down brings every step's picture
    // back at the next display frame.
    static constexpr int kCalmStepsPerPicture = 2;
    bool calm() const;
    // Whether the display frame at `now` should run (frame()) and draw.
    bool pictureDue(double now) const;
    // The clock time at which the next calm picture is due.
    double nextPictureTime() const;

    // The session ends: the observer has its last word, then the store reaches the disk
    // (as far as its flush bound allows).
    void cleanup();

    // One observer at a time; nullptr removes it. It must outlive the runner or be removed.
    void setObserver(StepObserver* observer) { observer_ = observer; }

private:
    void runStep(std::int64_t index);
    // A launch up to the scene's creation hooks: the observer told, the scene loaded.
    bool create(const std::string& scenePath);

    AppDescription app_;
    HostConfig config_;
    std::unique_ptr<Engine> engine_;
    DataFolderStatus dataFolder_;
    FixedStepClock clock_;
    StepInput input_;
    StepObserver* observer_ = nullptr;
    std::int64_t pictureStep_ = 0;  // the steps run when frame() last ran
    bool cleanedUp_ = false;
};

}  // namespace tz::quarn::platform
