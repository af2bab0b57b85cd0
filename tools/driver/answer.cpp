#include "driver/answer.hpp"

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
    // Characters of UTF-8 begin at every byte that is not a continuation byte. No character
    // is longer than four bytes, which bounds the cut for bytes that are not UTF-8 at all.
    constexpr std::size_t kMaxBytes = 4 * kQuotedCharacters;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool starts = (byte & 0xC0) != 0x80;
        if ((starts && characters == kQuotedCharacters) || i == kMaxBytes) {
            return std::string(text.substr(0, i)) + "...";
        }
        if (starts) ++characters;
    }
    return std::string(text);
}

}  // namespace tz::quarn::tools
