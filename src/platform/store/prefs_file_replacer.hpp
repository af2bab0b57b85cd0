#pragma once
// One durable replacement of the preference file: the new text goes into an OutputFile (a
// temporary beside it, synced, then renamed over it); before the rename the current file
// becomes the backup by a name swap. A kill at any instant leaves the old file or the new
// one under each name.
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
    std::string refreshBackup() const;

    std::string directory_;
    std::string file_;
    std::string backup_;
};

}  // namespace tz::quarn::platform
