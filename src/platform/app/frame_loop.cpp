/*
 * Each pass takes events first, so that fingers are queued before the steps they belong to.
 */
#include "platform/app/frame_loop.hpp"

#include "platform/app/stop_signal.hpp"

namespace tz::quarn::platform {

void runFrameLoop(AppRunner& app, LoopDisplay& display) {
    bool drawn = false;
    while (!display.closed() && !stopRequested()) {
        display.pollEvents(app);
        const int steps = app.frame(display.now());
        display.keepAwake(app.engine().screen().neverSleep);
        const bool paced = app.engine().time().targetFrameRate > 0;
        // The clock's first frame runs no steps, so `drawn` makes sure a paced game still shows
        // its first picture at once.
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
