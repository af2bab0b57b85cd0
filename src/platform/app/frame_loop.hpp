#pragma once
// The loop of a host that owns its display (the window): poll the display's events, run the
// steps that became due, draw once. The display is an interface so that the same loop runs
// against a real window and against a test's clock and finger timeline.
#include "platform/app/app_runner.hpp"

namespace tz::quarn::platform {

class LoopDisplay {
public:
    virtual ~LoopDisplay() = default;
    // Seconds on the display's clock, the one its finger events are timed on.
    virtual double now() = 0;
    // The player closed the display.
    virtual bool closed() = 0;
    // Hands the display's finger events and its current size to the runner.
    virtual void pollEvents(AppRunner& app) = 0;
    // Draws the game's current state and shows it.
    virtual void draw(AppRunner& app) = 0;
    // Sleeps until clock time `until`, or less when an event arrives.
    virtual void waitEvents(double until) = 0;
    // Keeps the screen from blanking while `awake` holds (the game asks for it).
    virtual void keepAwake(bool awake) { (void)awake; }
};

// Runs until the display is closed or a stop signal arrives, then cleans up the runner.
// With a target frame rate (the game's Time::targetFrameRate above 0) the loop draws at most
// once a step: a frame without a new step would show the same picture again, so it waits
// for the next step instead; without one it draws every frame the display offers. While the
// game is calm (AppRunner::pictureDue) it waits for the next calm picture.
void runFrameLoop(AppRunner& app, LoopDisplay& display);

}  // namespace tz::quarn::platform
