#pragma once
// A short game played headless on a fresh save, told in plain words: what `make play`
// shows on a machine without a display.
#include <iosfwd>

namespace tz::quarn::tools {

int runHeadlessDemo(std::ostream& out);

}  // namespace tz::quarn::tools
