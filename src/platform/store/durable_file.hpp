#pragma once
// The few file steps that crash-safe replacement needs, each waited on until it is on the
// disk: the preference file must survive the process being killed at any instant. None of
// them follows a symbolic link it creates through, and none waits on a FIFO or a device.
#include <optional>
#include <string>

namespace tz::quarn::platform {

// What stands under a name, without following a link.
enum class EntryKind { Missing, RegularFile, Link, Folder, Other };
EntryKind entryKind(const std::string& path);

// The bytes of a regular file (a link to one counts). Anything else under the name (a FIFO,
// a device, a folder) is refused at once, never opened for a blocking read. `problem` is
// worded to follow the file's name ("is a FIFO, not a file"); `missing` tells an absent
// name from an unreadable one.
std::optional<std::string> readRegularFile(const std::string& path, std::string* problem, bool* missing = nullptr);
// Creates `path` as a new file (never an existing entry, never through a link), writes
// `bytes` and returns once they are on the disk. `taken` tells that the name was in use.
bool createFileSynced(const std::string& path, const std::string& bytes, std::string* error, bool* taken = nullptr);
// fsync(2) of an open file, tried again when a signal cuts it short.
int syncRetrying(int fd);
// Makes the names created or renamed in `directory` durable.
bool syncDirectory(const std::string& directory, std::string* error);
// Renames `from` over `to` in one step: a reader sees the old file or the new one.
bool renameOver(const std::string& from, const std::string& to, std::string* error);
// Gives `copy` the bytes of `original` without touching `original`: a hard link where the
// file system has them, else a synced copy. An existing regular file or link `copy` is
// replaced; anything else there is refused.
bool linkOrCopy(const std::string& original, const std::string& copy, std::string* error);
// Removes a regular file or a link (never what a link points to); a missing one is fine.
bool removeFileEntry(const std::string& path, std::string* error);

}  // namespace tz::quarn::platform
