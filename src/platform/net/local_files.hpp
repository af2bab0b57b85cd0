#pragma once
// Whole-file access for the layers above the platform, which never touch files directly.
#include <optional>
#include <string>

namespace tz::quarn::platform {

// The file's bytes, or nothing with a reason in `error` (when given).
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr);
// Replaces the file with `bytes`; false with a reason on failure.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Creates the directory and its missing parents; true when it exists afterwards.
bool ensureDirectory(const std::string& path, std::string* error = nullptr);
bool directoryExists(const std::string& path);
// True when anything (file, folder, link) has this name.
bool pathExists(const std::string& path);
// The directory part of a path ("" when it has none).
std::string parentDirectory(const std::string& path);

}  // namespace tz::quarn::platform
