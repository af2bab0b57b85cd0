#pragma once
// Text set into the pages the tools write (a replay's strip, the bot's report): the
// characters that HTML reads as markup, escaped.
#include <string>

namespace tz::quarn::tools {

std::string htmlEscaped(const std::string& text);

}  // namespace tz::quarn::tools
