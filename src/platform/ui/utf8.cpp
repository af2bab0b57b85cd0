/*
 * Checks each text before decoding it: well-formed bytes go straight to the unchecked utf8cpp
 * routines, anything else is first repaired into a temporary copy. Those routines do not validate,
 * so no text may reach them without passing one of the two routes.
 */
#include "platform/ui/utf8.hpp"

#include <iterator>
#include <utf8cpp/utf8.h>

namespace tz::quarn::platform {
namespace {

// Valid text as it is; otherwise every malformed sequence replaced by one U+FFFD.
std::string wellFormed(std::string_view text) {
    std::string out;
    // Only a starting size: one bad byte becomes a three-byte U+FFFD, so the result can outgrow
    // the input.
    out.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

}  // namespace

std::size_t utf8CodePointCount(std::string_view text) {
    if (utf8::is_valid(text.begin(), text.end()))
        return static_cast<std::size_t>(utf8::unchecked::distance(text.begin(), text.end()));
    // For example, "a", a stray 0xFF and "b" count as 3.
    const std::string clean = wellFormed(text);
    return static_cast<std::size_t>(utf8::unchecked::distance(clean.begin(), clean.end()));
}

std::u32string utf8CodePoints(std::string_view text) {
    std::u32string out;
    utf8CodePoints(text, out);
    return out;
}

void utf8CodePoints(std::string_view text, std::u32string& out) {
    // The decoders append, so the previous text must go first.
    out.clear();
    if (utf8::is_valid(text.begin(), text.end())) {
        utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(out));
    } else {
        const std::string clean = wellFormed(text);
        utf8::unchecked::utf8to32(clean.begin(), clean.end(), std::back_inserter(out));
    }
}

}  // namespace tz::quarn::platform
