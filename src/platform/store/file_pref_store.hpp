#pragma once
// The native preference store: every key in DIRECTORY/prefs.json, replaced whole and
// crash-safely. The frame only hands a copy of the keys to a writer thread (see
// SnapshotWriter), so that a save never stalls it; a kill at any moment leaves a complete
// file that lags the game by at most the coalescing window and one write.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/cached_pref_store.hpp"

namespace tz::quarn::platform {

class SnapshotWriter;

class FilePrefStore : public CachedPrefStore {
public:
    struct Options {
        // How long a change waits for the changes right after it before they go out as one
        // write. Together with one write it bounds what a kill can lose.
        std::chrono::milliseconds coalescing{100};
        // How long a flush point (scene load, quit) waits for the disk before it goes on.
        std::chrono::milliseconds flushLimit{2000};
        // How long after a failed save (a full disk) the next try waits.
        std::chrono::milliseconds retryAfter{1000};
        // Runs on the writer thread before each durable write: tests make the disk slow with it.
        std::function<void()> beforeEachWrite;
    };

    // Creates the directory when missing and loads the file. Only a regular file is read. A
    // file that cannot be read or parsed is moved aside as prefs.json.corrupt-N with one
    // warning line; the store then starts from prefs.json.bak when that is intact, else
    // empty, and a bad backup is moved aside as well before anything is written. What cannot
    // be moved aside is never overwritten: the store then keeps its changes in memory.
    FilePrefStore(std::string directory, Log& log);
    FilePrefStore(std::string directory, Log& log, Options options);
    // Flushes what is still pending, waiting at most the flush limit.
    ~FilePrefStore() override;
    FilePrefStore(const FilePrefStore&) = delete;
    FilePrefStore& operator=(const FilePrefStore&) = delete;

    // Every frame: hands the keys to the writer when something changed, and logs what the
    // writer has reported since the last frame. Never waits on the disk.
    void endOfFrame() override;
    // Hands over what changed and waits until it is on the disk, at most the flush limit
    // (said once in the log when the disk takes longer; the values stay in memory). A failed
    // save is logged once and retried, not every frame.
    void flush() override;

    const std::string& filePath() const { return path_; }
    const std::string& backupPath() const { return backupPath_; }
    // Durable writes carried out so far.
    std::uint64_t durableWrites() const;
    // Nothing of this session reaches the disk: a bad file could not be moved aside.
    bool savesDisabled() const { return readOnly_; }

private:
    // A prefs file as read at start-up.
    struct Reading {
        bool missing = false;
        bool ok = false;
        std::map<std::string, std::int32_t> values;
        std::string problem;
    };
    static Reading read(const std::string& path);

    void load();
    void recoverFrom(const std::string& problem);
    bool moveAside(const std::string& from, std::string& aside, std::string& error);
    void handOver();
    void reportWrites();
    void flushUntil(std::chrono::steady_clock::time_point deadline);

    std::string directory_;
    std::string path_;
    std::string backupPath_;
    Options options_;
    std::unique_ptr<SnapshotWriter> writer_;
    std::uint64_t handedOver_ = 0;  // number of the newest snapshot given to the writer
    // A bad file that could not be moved aside stays where it is and is never replaced.
    bool readOnly_ = false;
    // The last save failed and said so; quiet until one succeeds.
    bool failing_ = false;
    // The backup could not be refreshed and said so; quiet until it can.
    bool backupFailing_ = false;
    // A flush gave up on a write that hung; later flushes do not wait on it again.
    bool hung_ = false;
    std::uint64_t hungAtTried_ = 0;
};

}  // namespace tz::quarn::platform
