#pragma once
// Reading a JSON text that a person edits by hand: a text that does not parse is refused with
// the line and column where it stops being JSON, so the fault can be found in an editor.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json.hpp"

namespace tz::quarn::framework::io {

// The value of `text`, or nothing with `error` set to "line L, column C: <what is wrong>".
// Lines and columns count from 1; a column counts bytes.
std::optional<platform::Json> parseJsonText(std::string_view text, std::string& error);

}  // namespace tz::quarn::framework::io
