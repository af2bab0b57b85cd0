#pragma once
// The default text of a float wherever the framework shows one: whole values as plain
// digits without a decimal point, other values in the shortest form that reads back as
// the same float (0.33333334, 1.5, 1e-05).
#include <string>

namespace tz::quarn::framework::utility {

std::string defaultFloatText(float value);

}  // namespace tz::quarn::framework::utility
