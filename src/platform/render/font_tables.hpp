#pragma once
// The UI font file checked against its own size before the baker reads it. The baker
// (stb_truetype) trusts every offset and count it finds in the tables, so a truncated or
// damaged file would make it read past the end of the bytes; this check walks the same
// tables first and makes sure every read the baker will do stays inside the file.
#include <string>
#include <string_view>

namespace tz::quarn::platform {

// True when the file is a TrueType font whose tables the baker can read safely; false with
// the reason otherwise. Composite glyphs and character maps other than formats 0, 4, 6, 12
// and 13 are refused: the baker cannot take them safely, and the game's font has none.
bool checkFontTables(std::string_view bytes, std::string& error);

}  // namespace tz::quarn::platform
