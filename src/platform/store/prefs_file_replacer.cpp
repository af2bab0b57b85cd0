#include "platform/store/prefs_file_replacer.hpp"

#include <utility>

#include "platform/net/local_files.hpp"
#include "platform/store/durable_file.hpp"

namespace tz::quarn::platform {

namespace {
// Names tried for the temporary file when the usual one is held by something that cannot be
// removed (a folder): a handful is plenty, the rest would be someone's deliberate mess.
constexpr int kTemporaryNames = 8;
}  // namespace

PrefsFileReplacer::PrefsFileReplacer(std::string directory, std::string file, std::string backup)
    : directory_(std::move(directory)), file_(std::move(file)), backup_(std::move(backup)) {}

PrefsFileReplacer::Outcome PrefsFileReplacer::replace(const std::string& text) const {
    Outcome out;
    if (!directory_.empty() && !ensureDirectory(directory_, &out.error)) return out;
    std::string temporary;
    if (!writeTemporary(text, temporary, out.error)) return out;
    if (entryKind(file_) == EntryKind::RegularFile) out.backupProblem = refreshBackup();
    if (!renameOver(temporary, file_, &out.error)) {
        removeFileEntry(temporary, nullptr);
        return out;
    }
    out.saved = syncDirectory(directory_.empty() ? "." : directory_, &out.error);
    return out;
}

bool PrefsFileReplacer::writeTemporary(const std::string& text, std::string& temporary, std::string& error) const {
    for (int n = 1; n <= kTemporaryNames; ++n) {
        temporary = file_ + ".tmp" + (n == 1 ? std::string() : "-" + std::to_string(n));
        bool taken = false;
        if (createFileSynced(temporary, text, &error, &taken)) return true;
        if (!taken) {
            removeFileEntry(temporary, nullptr);  // half written: not worth keeping
            return false;
        }
        // A file or link under the name is what a killed write left (or what someone planted):
        // it goes, without following it. Anything else keeps its name and another is tried.
        const EntryKind kind = entryKind(temporary);
        if ((kind == EntryKind::RegularFile || kind == EntryKind::Link) && removeFileEntry(temporary, nullptr) &&
            createFileSynced(temporary, text, &error)) {
            return true;
        }
    }
    error = "no free name for the temporary file next to " + file_;
    return false;
}

// The current file is kept under the backup name by a name swap, so that both names always
// hold a complete file. Failing here does not stop the save: it only leaves the backup older.
std::string PrefsFileReplacer::refreshBackup() const {
    const std::string next = backup_ + ".new";
    std::string error;
    if (!linkOrCopy(file_, next, &error)) return error;
    if (!renameOver(next, backup_, &error)) {
        removeFileEntry(next, nullptr);
        return error;
    }
    return {};
}

}  // namespace tz::quarn::platform
