#pragma once
// UTF-8 text as the UI draws it: code points, with each malformed sequence read as one
// U+FFFD so that bad bytes show up instead of swallowing their neighbours.
#include <cstddef>
#include <string>
#include <string_view>

namespace tz::quarn::platform {

std::size_t utf8CodePointCount(std::string_view text);
std::u32string utf8CodePoints(std::string_view text);
// The same into `out`, whose memory is kept for the next text.
void utf8CodePoints(std::string_view text, std::u32string& out);

}  // namespace tz::quarn::platform
