#include "framework/io/json_text.hpp"

#include <algorithm>
#include <cstddef>

namespace tz::quarn::framework::io {

namespace {

using nlohmann::json;

// Reads nothing but the place of the first fault: the value itself comes from the ordinary
// parser, so this second pass runs only for a text that is already known to be broken.
struct FaultFinder : nlohmann::json_sax<json> {
    std::size_t position = 0;
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& ex) override {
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

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error) {
    json value = json::parse(text.begin(), text.end(), nullptr, false);
    if (!value.is_discarded()) return value;
    FaultFinder finder;
    json::sax_parse(text.begin(), text.end(), &finder);
    // The reader counts the byte it stopped on; past the end that is one beyond the text.
    const std::size_t at = std::min(finder.position == 0 ? 0 : finder.position - 1, text.size());
    const std::size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 wraps to 0
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    error = "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " +
            faultWords(finder.message);
    return std::nullopt;
}

}  // namespace tz::quarn::framework::io
