/*
 * Cuts a text into words by alternating a scan over blanks with a scan over non-blanks; no
 * characters are copied, so the text must outlive the views.
 */
#include "platform/core/words.hpp"

namespace tz::quarn::platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        // Trailing blanks end with i == start: "a b " gives "a" and "b", not a third, empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace tz::quarn::platform
