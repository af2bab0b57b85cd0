#pragma once
// The few file steps that crash-safe replacement needs, each waited on until it is on the
// disk: the preference file must survive the process being killed at any instant.
#include <string>

namespace tz::quarn::platform {

// Creates or truncates `path`, writes `bytes` and returns once they are on the disk.
bool writeFileSynced(const std::string& path, const std::string& bytes, std::string* error);
// Makes the names created or renamed in `directory` durable.
bool syncDirectory(const std::string& directory, std::string* error);
// Renames `from` over `to` in one step: a reader sees the old file or the new one.
bool renameOver(const std::string& from, const std::string& to, std::string* error);
// Gives `copy` the bytes of `original` without touching `original`: a hard link where the
// file system has them, else a synced copy. An existing `copy` is replaced.
bool linkOrCopy(const std::string& original, const std::string& copy, std::string* error);

}  // namespace tz::quarn::platform
