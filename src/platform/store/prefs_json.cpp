#include "platform/store/prefs_json.hpp"

#include <limits>
#include <utf8cpp/utf8.h>

#include "platform/core/json.hpp"

namespace tz::quarn::platform {

namespace {

// Reads the flat object as a stream of events, so that anything but key -> integer stops
// the parse at once with the exact reason, and nothing nested is ever built.
class PrefsReader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit PrefsReader(PrefsParse& out) : out_(out) {}

    bool null() { return notInteger(); }
    bool boolean(bool) { return notInteger(); }
    bool number_integer(number_integer_t v) { return integer(v >= kMin && v <= kMax, v); }
    // Non-negative literals arrive here, negative ones in number_integer. The bound is compared
    // while still unsigned: 18446744073709551615 becomes -1 once cast and would pass a signed
    // check.
    bool number_unsigned(number_unsigned_t v) {
        return integer(v <= static_cast<number_unsigned_t>(kMax), static_cast<number_integer_t>(v));
    }
    // 1.0 and 1e3 are refused here despite their whole values, as are integer literals too large
    // for 64 bits.
    bool number_float(number_float_t, const string_t&) { return notInteger(); }
    bool string(string_t&) { return notInteger(); }
    bool binary(binary_t&) { return notInteger(); }
    bool start_object(std::size_t) {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        return notInteger();
    }
    bool key(string_t& k) {
        key_ = k;
        return true;
    }
    bool end_object() {
        depth_ = 0;
        return true;
    }
    // An array as the whole text and an array under a key get different reasons, told apart by
    // depth.
    bool start_array(std::size_t) { return depth_ == 0 ? notObject() : notInteger(); }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where.
        auto tagEnd = what.find("] ");
        if (what.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
        return fail("is not valid JSON (" + what + ")");
    }

private:
    static constexpr number_integer_t kMin = std::numeric_limits<std::int32_t>::min();
    static constexpr number_integer_t kMax = std::numeric_limits<std::int32_t>::max();

    bool integer(bool inRange, number_integer_t v) {
        if (depth_ == 0) return notObject();
        if (!inRange) return fail("holds a value outside the 32-bit integer range under " + quotedKey());
        // A repeated key keeps its last value: {"a":1,"a":2} leaves 2.
        out_.values[key_] = static_cast<std::int32_t>(v);
        return true;
    }
    bool notInteger() {
        if (depth_ == 0) return notObject();
        return fail("holds a value that is not an integer under " + quotedKey());
    }
    bool notObject() { return fail("is not a JSON object"); }
    bool fail(std::string problem) {
        if (out_.problem.empty()) out_.problem = std::move(problem);
        return false;
    }
    // Dumping the key as JSON adds the quotes and escapes control characters, so a key with a line
    // break cannot split the log line.
    std::string quotedKey() const {
        return Json(key_).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    PrefsParse& out_;
    int depth_ = 0;
    std::string key_;
};

}  // namespace

PrefsParse parsePrefsJson(std::string_view text) {
    PrefsParse result;
    if (text.empty()) {
        result.problem = "is empty";
        return result;
    }
    PrefsReader reader(result);
    bool parsed = Json::sax_parse(text, &reader);
    if (!parsed || !result.ok()) {
        if (result.ok()) result.problem = "is not valid JSON";
        // Entries stored before the failure are dropped: {"a":1,"b":true} has already put a in the
        // map when b is refused.
        result.values.clear();
    }
    return result;
}

namespace {
// The entries come in key order (a map's, or the writer's copy of one), which the object keeps.
template <class Entries>
std::string formatEntries(const Entries& entries) {
    Json object = Json::object();
    // The library's object sorts its keys, so the order of `entries` does not affect the text.
    for (const auto& [key, value] : entries) object[key] = value;
    // Keys are checked on the way in; `replace` only keeps a bad one from throwing.
    return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
}  // namespace

std::string formatPrefsJson(const std::map<std::string, std::int32_t>& values) { return formatEntries(values); }

std::string formatPrefsJson(const std::vector<std::pair<std::string, std::int32_t>>& entries) {
    return formatEntries(entries);
}

bool isValidPrefKey(std::string_view key) { return utf8::is_valid(key.begin(), key.end()); }

}  // namespace tz::quarn::platform
