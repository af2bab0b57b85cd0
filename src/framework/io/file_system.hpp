#pragma once
// The framework's one point of file access: whole text files, whether ordinary files or
// entries reachable only through a URL (the read-only asset folder on some platforms),
// and typed JSON documents. Nothing here throws: failures come back as an empty result
// with the reason in `error`.
//
// A document type T is loaded and saved through two functions found next to it:
//   bool fromJson(const platform::Json& json, T& out, std::string& error);
//   platform::Json toJson(const T& value);
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "framework/io/json_text.hpp"
#include "platform/core/json.hpp"

namespace tz::quarn::framework::io {

class FileSystem {
public:
    FileSystem() = delete;

    static constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

    // The whole text of the file or URL. For a URL, whatever the finished request
    // delivered (empty when nothing was, or when it was more than `maxBytes`); for a file,
    // nothing when it cannot be read, is not a regular file or holds more than `maxBytes`.
    static std::optional<std::string> ReadAllText(const std::string& filePath, std::string* error = nullptr,
                                                  std::size_t maxBytes = kAnySize);

    // The document, or nothing: for an empty text (with no error), and for a file that
    // cannot be read or text that is not a valid T (with the reason in `error`; a text that
    // is not JSON is named with the line and column of the fault).
    template <class T>
    static std::optional<T> Load(const std::string& filePath, std::string* error = nullptr,
                                 std::size_t maxBytes = kAnySize) {
        std::string reason;
        std::optional<std::string> text = ReadAllText(filePath, &reason, maxBytes);
        if (!text) return fail<T>(error, reason);
        if (text->empty()) return fail<T>(error, reason);
        std::optional<platform::Json> json = parseJsonText(*text, reason);
        if (!json) return fail<T>(error, "not valid JSON (" + reason + "): " + filePath);
        T value{};
        if (!fromJson(*json, value, reason)) return fail<T>(error, reason + ": " + filePath);
        return value;
    }

    // Writes `value` as compact JSON, creating missing directories; false with the
    // reason in `error` when a directory or the file cannot be written.
    template <class T>
    static bool Save(const std::string& filePath, const T& value, std::string* error = nullptr) {
        return WriteAllText(filePath, toJson(value).dump(), error);
    }

private:
    static std::optional<std::string> ReadAllTextOnAndroid(const std::string& filePath, std::string* error,
                                                           std::size_t maxBytes);
    static bool WriteAllText(const std::string& filePath, const std::string& text, std::string* error);

    template <class T>
    static std::optional<T> fail(std::string* error, const std::string& reason) {
        if (error) *error = reason;
        return std::nullopt;
    }
};

}  // namespace tz::quarn::framework::io
