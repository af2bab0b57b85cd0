#include "driver/answer.hpp"

#include <utf8cpp/utf8.h>

namespace tz::quarn::tools {

Json refusal(const std::string& sentence) {
    Json j;
    j["ok"] = false;
    j["error"] = sentence;
    return j;
}

std::string answerLine(const Json& answer) {
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string clipped(std::string_view text) {
    // No character takes more than four bytes, so the first bytes hold all that is quoted;
    // what is not UTF-8 among them counts one character a replaced byte.
    constexpr std::size_t kMaxBytes = 4 * kQuotedCharacters;
    const std::string valid = utf8::replace_invalid(std::string(text.substr(0, kMaxBytes)));
    auto end = valid.begin();
    for (std::size_t n = 0; n < kQuotedCharacters && end != valid.end(); ++n) utf8::unchecked::next(end);
    if (end == valid.end() && text.size() <= kMaxBytes) return valid;
    return std::string(valid.begin(), end) + "...";
}

}  // namespace tz::quarn::tools
