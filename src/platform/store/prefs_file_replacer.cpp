#include "platform/store/prefs_file_replacer.hpp"

#include <utility>

#include "platform/net/local_files.hpp"
#include "platform/store/durable_file.hpp"
#include "platform/store/output_file.hpp"

namespace tz::quarn::platform {

PrefsFileReplacer::PrefsFileReplacer(std::string directory, std::string file, std::string backup)
    : directory_(std::move(directory)), file_(std::move(file)), backup_(std::move(backup)) {}

PrefsFileReplacer::Outcome PrefsFileReplacer::replace(const std::string& text) const {
    Outcome out;
    if (!directory_.empty() && !ensureDirectory(directory_, &out.error)) return out;
    OutputFile file(file_);
    if (!file.append(text)) {
        out.error = file.error();
        return out;
    }
    if (entryKind(file_) == EntryKind::RegularFile) out.backupProblem = refreshBackup();
    out.saved = file.commit();
    out.error = file.error();
    return out;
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
