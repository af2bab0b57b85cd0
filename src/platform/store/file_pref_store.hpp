#pragma once
// The native preference store: every key in DIRECTORY/prefs.json, replaced whole and
// crash-safely at each flush, so that a kill at any moment leaves the last flushed state.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/cached_pref_store.hpp"

namespace tz::quarn::platform {

class FilePrefStore : public CachedPrefStore {
public:
    // Creates the directory when missing and loads the file. A file that cannot be read or
    // parsed is moved aside as prefs.json.corrupt-N with one warning line; the store then
    // starts from prefs.json.bak when that is intact, else empty.
    FilePrefStore(std::string directory, Log& log);
    // Flushes what is still pending.
    ~FilePrefStore() override;
    FilePrefStore(const FilePrefStore&) = delete;
    FilePrefStore& operator=(const FilePrefStore&) = delete;


    // Writes the file when something changed since the last successful write: a temporary
    // file synced to disk, the current file kept as the backup, then a rename over it.
    // A failure is logged once and retried at the next flush; the values stay in memory.
    void flush() override;

    const std::string& filePath() const { return path_; }
    const std::string& backupPath() const { return backupPath_; }

private:
    void load();
    void recoverFrom(const std::string& problem);
    bool startFromBackup(std::string& backupProblem);
    bool moveAside(std::string& aside, std::string& error);
    bool writeOut(std::string& error);

    std::string directory_;
    std::string path_;
    std::string backupPath_;
    // A bad file that could not be moved aside stays where it is and is never replaced.
    bool readOnly_ = false;
    // The last flush failed and said so; quiet until a flush succeeds.
    bool failing_ = false;
};

}  // namespace tz::quarn::platform
