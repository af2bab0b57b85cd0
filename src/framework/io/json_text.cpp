#include "framework/io/json_text.hpp"

#include <algorithm>
#include <cstddef>

namespace tz::quarn::framework::io {

namespace {

using json = platform::Json;

// Builds the value as the library's own parse does, and keeps the place and the words of
// the first fault instead of throwing them. One pass reads good and broken text alike, so
// the program carries one instance of the library's reader rather than three (the page's
// wasm is 2 KB of brotli smaller).
struct ValueReader : nlohmann::detail::json_sax_dom_parser<json> {
    explicit ValueReader(json& into) : json_sax_dom_parser(into, false) {}

    bool faulty = false;
    std::size_t position = 0;
    std::string message;

    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& ex) {
        faulty = true;
        position = at;
        message = ex.what();
        return false;
    }
};

// The reader's own words for the fault, without its position (counted here instead) and
// without the token it last read, which can be long and holds the file's raw bytes.
std::string faultWords(const std::string& message) {
    std::string words = message;
    if (auto column = words.find(", column "); column != std::string::npos) {
        if (auto colon = words.find(": ", column); colon != std::string::npos) words.erase(0, colon + 2);
    }
    if (auto lastRead = words.find("; last read: "); lastRead != std::string::npos) {
        const auto expected = words.rfind("; expected ");
        std::string tail = expected != std::string::npos && expected > lastRead ? words.substr(expected) : std::string();
        words = words.substr(0, lastRead) + tail;
    }
    return words;
}

}  // namespace

std::optional<platform::Json> parseJsonText(std::string_view text, std::string& error) {
    json value;
    ValueReader reader(value);
    json::sax_parse(text.begin(), text.end(), &reader);
    if (!reader.faulty) return value;
    // The reader counts the byte it stopped on; past the end that is one beyond the text.
    const std::size_t at = std::min(reader.position == 0 ? 0 : reader.position - 1, text.size());
    const std::size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 wraps to 0
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    error = "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " +
            faultWords(reader.message);
    return std::nullopt;
}

}  // namespace tz::quarn::framework::io
