#pragma once
// How hard the stress tests push. The ordinary test run keeps them short; the stress stage
// of CI (tools/stress/run.sh) asks for the full sizes through the environment.
#include <cstdlib>
#include <string>

namespace tz::quarn::testing {

// The positive integer in environment variable `name`, else `fallback`.
inline long stressSize(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return (end && *end == '\0' && v > 0) ? v : fallback;
}

}  // namespace tz::quarn::testing
