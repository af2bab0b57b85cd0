#pragma once
// Whole-file access for the layers above the platform, which never touch files directly.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace tz::quarn::platform {

inline constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

// The file's bytes, or nothing with a reason in `error` (when given). Only a regular file
// is read: a FIFO would block the frame for good and a device such as /dev/zero never
// ends, so both are refused, as is a file of more than `maxBytes`.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr,
                                         std::size_t maxBytes = kAnySize);
// Writes all of `bytes` to `fd`, carrying on after partial writes and interruptions; false
// with errno set when the system refuses.
bool writeFully(int fd, const std::string& bytes);
// (Files are written whole through platform/store/output_file.hpp, the one way to write.)
// Creates the directory and its missing parents; true when it exists afterwards.
bool ensureDirectory(const std::string& path, std::string* error = nullptr);
bool directoryExists(const std::string& path);
// True when files can be made in the folder (made first if missing), tried with a file
// that is removed again; false with the reason.
bool canWriteInFolder(const std::string& path, std::string* error = nullptr);
// True when anything (file, folder, link) has this name.
bool pathExists(const std::string& path);
// The directory part of a path ("" when it has none).
std::string parentDirectory(const std::string& path);

}  // namespace tz::quarn::platform
