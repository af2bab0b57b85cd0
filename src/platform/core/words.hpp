#pragma once
// Text cut at its blanks (spaces, tabs, line ends), as a line of words is read. Written out
// rather than read through a string stream: the page's build then carries no stream or
// locale code at all.
#include <string_view>
#include <vector>

namespace tz::quarn::platform {

// The words of `text` in order, as views into it; none for a blank text.
std::vector<std::string_view> splitWords(std::string_view text);

}  // namespace tz::quarn::platform
