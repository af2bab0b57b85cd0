#include "platform/store/file_pref_store.hpp"

#include <utility>

#include "platform/net/local_files.hpp"
#include "platform/store/durable_file.hpp"
#include "platform/store/prefs_file_replacer.hpp"
#include "platform/store/prefs_json.hpp"
#include "platform/store/snapshot_writer.hpp"

namespace tz::quarn::platform {

namespace {

constexpr const char* kFileName = "prefs.json";

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string seconds(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

FilePrefStore::FilePrefStore(std::string directory, Log& log) : FilePrefStore(std::move(directory), log, Options{}) {}

FilePrefStore::FilePrefStore(std::string directory, Log& log, Options options)
    : CachedPrefStore(log),
      directory_(std::move(directory)),
      path_(joinPath(directory_, kFileName)),
      backupPath_(path_ + ".bak"),
      options_(std::move(options)) {
    load();
    if (readOnly_) return;
    // The writer owns its own copy of everything it touches.
    SnapshotWriter::WriteFn write = [replacer = PrefsFileReplacer(directory_, path_, backupPath_),
                                     before = options_.beforeEachWrite](const PrefEntries& entries) {
        if (before) before();
        PrefsFileReplacer::Outcome outcome = replacer.replace(formatPrefsJson(entries));
        return SnapshotWriter::Result{outcome.saved, std::move(outcome.error), std::move(outcome.backupProblem)};
    };
    writer_ = std::make_unique<SnapshotWriter>(std::move(write),
                                               SnapshotWriter::Timing{options_.coalescing, options_.retryAfter});
}

FilePrefStore::~FilePrefStore() {
    if (!writer_) return;
    const auto deadline = std::chrono::steady_clock::now() + options_.flushLimit;
    flushUntil(deadline);
    writer_->setStopDeadline(deadline);
}

std::uint64_t FilePrefStore::durableWrites() const { return writer_ ? writer_->writes() : 0; }

FilePrefStore::Reading FilePrefStore::read(const std::string& path) {
    Reading r;
    auto text = readRegularFile(path, &r.problem, &r.missing);
    if (!text) return r;
    PrefsParse parsed = parsePrefsJson(*text);
    if (!parsed.ok()) {
        r.problem = std::move(parsed.problem);
        return r;
    }
    r.ok = true;
    r.values = std::move(parsed.values);
    return r;
}

void FilePrefStore::load() {
    std::string error;
    if (!directory_.empty() && !ensureDirectory(directory_, &error)) {
        // Not fatal: the store works in memory and the first save says why it cannot save.
        log_.warning("Preference folder is not available (" + error + "); starting from defaults");
        return;
    }
    Reading file = read(path_);
    if (file.ok) {
        values_ = std::move(file.values);
        return;
    }
    if (file.missing && entryKind(backupPath_) == EntryKind::Missing) return;  // first start
    recoverFrom(file.missing ? "is missing" : file.problem);
}

// One warning line tells the whole story: what was wrong, where the bad files went, what the
// game starts from. A bad file is never written over: it is moved aside first, and when that
// is impossible nothing of this session is saved.
void FilePrefStore::recoverFrom(const std::string& problem) {
    std::string line = "Preference file " + path_ + " " + problem;
    std::string aside;
    std::string error;
    if (entryKind(path_) != EntryKind::Missing) {
        if (moveAside(path_, aside, error)) {
            line += "; moved aside as " + aside;
        } else {
            readOnly_ = true;
            line += "; it could not be moved aside (" + error + "), so it is left in place";
        }
    }
    Reading backup = read(backupPath_);
    if (backup.ok) {
        values_ = std::move(backup.values);
        line += "; starting from the backup " + backupPath_;
        // Puts the recovered state back under the usual name at the first save.
        dirty_ = !readOnly_;
    } else {
        line += "; starting from defaults (the backup " + backupPath_ + " " + backup.problem + ")";
        if (!backup.missing && !readOnly_) {
            // The backup may be the only copy of a long game left: it is kept too.
            if (moveAside(backupPath_, aside, error)) {
                line += "; the backup moved aside as " + aside;
            } else {
                readOnly_ = true;
                line += "; the backup could not be moved aside (" + error + ")";
            }
        }
    }
    if (readOnly_) line += "; changes will not be saved";
    log_.warning(line);
}

bool FilePrefStore::moveAside(const std::string& from, std::string& aside, std::string& error) {
    // Earlier bad files keep their numbers: the first free one is taken.
    for (int n = 1; n < 1000000; ++n) {
        std::string candidate = path_ + ".corrupt-" + std::to_string(n);
        if (entryKind(candidate) != EntryKind::Missing) continue;
        if (!renameOver(from, candidate, &error)) return false;
        aside = candidate;
        return true;
    }
    error = "no free name";
    return false;
}

void FilePrefStore::handOver() {
    if (!dirty_ || !writer_) return;
    handedOver_ = writer_->submit(values_);
    dirty_ = false;
}

void FilePrefStore::endOfFrame() {
    handOver();
    reportWrites();
}

void FilePrefStore::flush() { flushUntil(std::chrono::steady_clock::now() + options_.flushLimit); }

void FilePrefStore::flushUntil(std::chrono::steady_clock::time_point deadline) {
    handOver();
    if (!writer_ || handedOver_ == 0) return;
    if (hung_ && writer_->tried() == hungAtTried_) {
        // Still stuck on the write a flush already gave up on: waiting again would only
        // stall the game once more. The snapshot waits its turn behind it.
        reportWrites();
        return;
    }
    hung_ = false;
    if (writer_->waitFor(handedOver_, deadline) == SnapshotWriter::Wait::TimedOut) {
        hung_ = true;
        hungAtTried_ = writer_->tried();
        log_.warning("Preference file " + path_ + " is still being written after " + seconds(options_.flushLimit) +
                     " (the disk is slow); the game goes on with the values in memory and the write finishes "
                     "in the background");
    }
    reportWrites();
}

void FilePrefStore::reportWrites() {
    if (!writer_) return;
    for (const SnapshotWriter::Result& r : writer_->takeReports()) {
        if (r.saved) {
            failing_ = false;
        } else if (!failing_) {
            log_.error("Preference file " + path_ + " could not be saved (" + r.error +
                       "); the values are kept in memory and saving is retried");
            failing_ = true;
        }
        if (r.saved && r.backupProblem.empty()) backupFailing_ = false;
        if (!r.backupProblem.empty() && !backupFailing_) {
            log_.warning("Preference backup " + backupPath_ + " could not be written (" + r.backupProblem +
                         "); saves go on without a fresh backup");
            backupFailing_ = true;
        }
    }
}

}  // namespace tz::quarn::platform
