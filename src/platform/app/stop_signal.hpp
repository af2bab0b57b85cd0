#pragma once
// SIGINT, SIGTERM, SIGHUP and SIGPIPE (Ctrl-C, a test or a service manager stopping the game,
// the terminal closing, the reader of the output going away) ask the session to end; the frame loop and the driver look at the request between steps
// and end as the player closing the window would: recording finished, save on the disk.
namespace tz::quarn::platform {

// Takes over these signals for this process. A blocking read of standard input is
// interrupted by them rather than restarted, so a driver waiting for a line ends too.
void installStopSignals();
// The signal that asked to stop, or 0.
int stopSignal();
inline bool stopRequested() { return stopSignal() != 0; }
// Asks to stop as a signal would (tests, a loop that wants out).
void requestStop(int signal);
void clearStopRequest();

// The exit status of a process that ends because of `signal` (128 + its number).
inline int exitStatusForSignal(int signal) { return 128 + signal; }

}  // namespace tz::quarn::platform
