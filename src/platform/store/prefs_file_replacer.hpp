#pragma once
// One durable replacement of the preference file: the new text goes into a temporary file
// created new (never an entry someone left or planted there), synced to disk; the current
// file becomes the backup by a name swap; the temporary is renamed over the file and the
// folder synced. A kill at any instant leaves the old file or the new one under the name.
// Runs on the store's writer thread: it touches nothing but the file system.
#include <string>

namespace tz::quarn::platform {

class PrefsFileReplacer {
public:
    struct Outcome {
        bool saved = false;
        std::string error;          // why the file was not replaced
        std::string backupProblem;  // why the backup was not refreshed (the save went on)
    };

    PrefsFileReplacer(std::string directory, std::string file, std::string backup);

    Outcome replace(const std::string& text) const;

private:
    bool writeTemporary(const std::string& text, std::string& temporary, std::string& error) const;
    std::string refreshBackup() const;

    std::string directory_;
    std::string file_;
    std::string backup_;
};

}  // namespace tz::quarn::platform
