#pragma once
// The framework's one point of file access: whole text files, whether ordinary files or
// entries reachable only through a URL (the read-only asset folder on some platforms),
// and typed JSON documents. Nothing here throws: failures come back as an empty result
// with the reason in `error`.
//
// A document type T is loaded and saved through two functions found next to it:
//   bool fromJson(const nlohmann::json& json, T& out, std::string& error);
//   nlohmann::json toJson(const T& value);
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tz::quarn::framework::io {

class FileSystem {
public:
    FileSystem() = delete;

    // The whole text of the file or URL. For a URL, whatever the finished request
    // delivered (empty when nothing was); for a file, nothing when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& filePath, std::string* error = nullptr);

    // The document, or nothing: for an empty text (with no error), and for a file that
    // cannot be read or text that is not a valid T (with the reason in `error`).
    template <class T>
    static std::optional<T> Load(const std::string& filePath, std::string* error = nullptr) {
        std::string reason;
        std::optional<std::string> text = ReadAllText(filePath, &reason);
        if (!text) return fail<T>(error, reason);
        if (text->empty()) return fail<T>(error, reason);
        nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) return fail<T>(error, "not valid JSON: " + filePath);
        T value{};
        if (!fromJson(json, value, reason)) return fail<T>(error, reason + ": " + filePath);
        return value;
    }

    // Writes `value` as compact JSON, creating missing directories; false with the
    // reason in `error` when a directory or the file cannot be written.
    template <class T>
    static bool Save(const std::string& filePath, const T& value, std::string* error = nullptr) {
        return WriteAllText(filePath, toJson(value).dump(), error);
    }

private:
    static std::optional<std::string> ReadAllTextOnAndroid(const std::string& filePath, std::string* error);
    static bool WriteAllText(const std::string& filePath, const std::string& text, std::string* error);

    template <class T>
    static std::optional<T> fail(std::string* error, const std::string& reason) {
        if (error) *error = reason;
        return std::nullopt;
    }
};

}  // namespace tz::quarn::framework::io
