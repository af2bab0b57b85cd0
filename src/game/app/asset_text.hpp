#pragma once
// The text of a file of the asset folder that a person edits (a level template, the
// balance): only a regular file inside the folder, of a size such a file can have.
#include <cstddef>
#include <optional>
#include <string>

namespace tz::quarn::game {

// The text of `relative` in the asset folder, or nothing with the reason: the path leaves
// the folder, the file is missing, not a regular file, above `maxBytes` or empty.
std::optional<std::string> readAssetText(const std::string& relative, std::size_t maxBytes, std::string& reason);

// The same for a file anywhere (the level tools read the files they are given).
std::optional<std::string> readEditedFile(const std::string& path, std::size_t maxBytes, std::string& reason);

}  // namespace tz::quarn::game
