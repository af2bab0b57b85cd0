#include "platform/store/file_pref_store.hpp"

#include <utility>

#include "platform/net/local_files.hpp"
#include "platform/store/durable_file.hpp"
#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {

namespace {

constexpr const char* kFileName = "prefs.json";

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

FilePrefStore::FilePrefStore(std::string directory, Log& log)
    : CachedPrefStore(log),
      directory_(std::move(directory)),
      path_(joinPath(directory_, kFileName)),
      backupPath_(path_ + ".bak") {
    load();
}

FilePrefStore::~FilePrefStore() { flush(); }

void FilePrefStore::load() {
    std::string error;
    if (!directory_.empty() && !ensureDirectory(directory_, &error)) {
        // Not fatal: the store works in memory and the first flush says why it cannot save.
        log_.warning("Preference folder is not available (" + error + "); starting from defaults");
        return;
    }
    if (!pathExists(path_)) {
        if (!pathExists(backupPath_)) return;  // first start
        recoverFrom("is missing");
        return;
    }
    auto text = readWholeFile(path_, &error);
    if (!text) {
        recoverFrom("cannot be read (" + error + ")");
        return;
    }
    PrefsParse parsed = parsePrefsJson(*text);
    if (!parsed.ok()) {
        recoverFrom(parsed.problem);
        return;
    }
    values_ = std::move(parsed.values);
}

// One warning line tells the whole story: what was wrong, where the file went, what the
// game starts from.
void FilePrefStore::recoverFrom(const std::string& problem) {
    std::string line = "Preference file " + path_ + " " + problem;
    if (pathExists(path_)) {
        std::string aside;
        std::string error;
        if (moveAside(aside, error)) {
            line += "; moved aside as " + aside;
        } else {
            readOnly_ = true;
            log_.warning(line + "; it could not be moved aside (" + error +
                         "), so it is left in place and changes will not be saved");
            return;
        }
    }
    std::string backupProblem;
    if (startFromBackup(backupProblem)) {
        line += "; starting from the backup " + backupPath_;
        // Puts the recovered state back under the usual name at the first flush.
        dirty_ = true;
    } else {
        line += "; starting from defaults (the backup " + backupPath_ + " " + backupProblem + ")";
    }
    log_.warning(line);
}

bool FilePrefStore::startFromBackup(std::string& backupProblem) {
    if (!pathExists(backupPath_)) {
        backupProblem = "is missing";
        return false;
    }
    std::string error;
    auto text = readWholeFile(backupPath_, &error);
    if (!text) {
        backupProblem = "cannot be read (" + error + ")";
        return false;
    }
    PrefsParse parsed = parsePrefsJson(*text);
    if (!parsed.ok()) {
        backupProblem = parsed.problem;
        return false;
    }
    values_ = std::move(parsed.values);
    return true;
}

bool FilePrefStore::moveAside(std::string& aside, std::string& error) {
    // Earlier bad files keep their numbers: the first free one is taken.
    for (int n = 1; n < 1000000; ++n) {
        std::string candidate = path_ + ".corrupt-" + std::to_string(n);
        if (pathExists(candidate)) continue;
        if (!renameOver(path_, candidate, &error)) return false;
        aside = candidate;
        return true;
    }
    error = "no free name";
    return false;
}

void FilePrefStore::flush() {
    if (!dirty_ || readOnly_) return;
    std::string error;
    if (writeOut(error)) {
        dirty_ = false;
        failing_ = false;
        return;
    }
    if (!failing_) {
        log_.error("Preference file " + path_ + " could not be saved (" + error +
                   "); the values are kept in memory and saving is retried every frame");
        failing_ = true;
    }
}

bool FilePrefStore::writeOut(std::string& error) {
    if (!directory_.empty() && !ensureDirectory(directory_, &error)) return false;
    const std::string temporary = path_ + ".tmp";
    if (!writeFileSynced(temporary, formatPrefsJson(values_), &error)) return false;
    // The previous version becomes the backup by a name swap as well, so that both names
    // always hold a complete file.
    if (pathExists(path_)) {
        const std::string nextBackup = backupPath_ + ".new";
        if (!linkOrCopy(path_, nextBackup, &error)) return false;
        if (!renameOver(nextBackup, backupPath_, &error)) return false;
    }
    if (!renameOver(temporary, path_, &error)) return false;
    return syncDirectory(directory_.empty() ? "." : directory_, &error);
}

}  // namespace tz::quarn::platform
