/*
 * Polls, steps and draws in turn on one thread of control, sleeping instead of drawing when the
 * picture would not change, and cleans up the runner on the way out.
 */
#include "platform/app/frame_loop.hpp"

#include "platform/app/stop_signal.hpp"

namespace tz::quarn::platform {

void runFrameLoop(AppRunner& app, LoopDisplay& display) {
    bool drawn = false;
    while (!display.closed() && !stopRequested()) {
        display.pollEvents(app);
        const double now = display.now();
        if (drawn && !app.pictureDue(now)) {
            // Calm: no picture before the next one is due (a finger down wakes the wait).
            display.waitEvents(app.nextPictureTime());
            continue;
        }
        const int steps = app.frame(now);
        display.keepAwake(app.engine().screen().neverSleep);
        const bool paced = app.engine().time().targetFrameRate > 0;
        // `!drawn` gets a first picture on screen even when a paced game had no step due yet.
        if (steps > 0 || !paced || !drawn) {
            display.draw(app);
            drawn = true;
        } else {
            display.waitEvents(app.nextStepTime());
        }
    }
    display.keepAwake(false);
    app.cleanup();
}

}  // namespace tz::quarn::platform
