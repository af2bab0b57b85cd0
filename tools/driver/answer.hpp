#pragma once
// The text of the driver's answers. Every answer is one line of valid JSON, whatever bytes
// the command line or the game's texts hold: a byte that is not UTF-8 is written as U+FFFD,
// and text echoed from the input is clipped, so a huge line gets a short answer.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/json.hpp"

namespace tz::quarn::tools {

using Json = platform::Json;

// Characters of the input an answer quotes at most.
inline constexpr std::size_t kQuotedCharacters = 200;

// {"ok":false,"error":sentence}
Json refusal(const std::string& sentence);
// The answer as the line the driver prints (without its newline).
std::string answerLine(const Json& answer);
// The first kQuotedCharacters characters of `text` as valid UTF-8 (a byte that is not UTF-8
// becomes U+FFFD), with "..." when more were cut off.
std::string clipped(std::string_view text);

}  // namespace tz::quarn::tools
