#pragma once
// The preference store's way to the disk off the main thread. The frame hands over a copy
// of the keys and returns; one writer thread turns the newest copy into one durable write.
// While a write is under way (or during the short coalescing window before it) a newer copy
// replaces the one waiting, so at most one write runs at a time and the newest state always
// follows. The main thread never waits on the disk except at the flush points, and there
// only as long as it is told to.
//
// The copies circulate through three buffers (the main thread's spare, the one waiting, the
// one being written), swapped under the lock: once the keys settle, a hand-over allocates
// nothing. Each buffer is only ever touched by the side that holds it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tz::quarn::platform {

// The store's keys in key order, as the writer formats them.
using PrefEntries = std::vector<std::pair<std::string, std::int32_t>>;

class SnapshotWriter {
public:
    using Clock = std::chrono::steady_clock;

    struct Result {
        bool saved = false;
        std::string error;          // why the snapshot was not saved
        std::string backupProblem;  // a save that went on without refreshing the backup
    };
    // Runs on the writer thread and may touch only what it owns.
    using WriteFn = std::function<Result(const PrefEntries&)>;

    struct Timing {
        // How long a first change waits for the changes of the frames right after it.
        std::chrono::milliseconds window{100};
        // How long after a failed write the next try waits, unless a flush asks sooner.
        std::chrono::milliseconds retryAfter{1000};
    };

    SnapshotWriter(WriteFn write, Timing timing);
    // Stops the thread once the write under way (if any) and a snapshot still waiting are
    // done, waiting at most until the stop deadline; past it the thread is left to finish
    // alone.
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    // Main thread: hands over a copy of `values` and returns at once. Returns the snapshot's
    // number (1, 2, ...); a newer one always has a higher number.
    std::uint64_t submit(const std::map<std::string, std::int32_t>& values);

    enum class Wait { Written, Failed, TimedOut };
    // Main thread: asks for snapshot `number` (or a newer one) to be written now and waits
    // until it has been tried or `deadline` has passed.
    Wait waitFor(std::uint64_t number, Clock::time_point deadline);

    // Main thread: the outcome of each write that has not been reported yet, oldest first.
    // Cheap when there is none (one atomic read).
    std::vector<Result> takeReports();

    // How many durable writes have been carried out (successful or not).
    std::uint64_t writes() const;
    // The number of the newest snapshot tried so far (0: none).
    std::uint64_t tried() const;
    // How long the destructor may wait for the write under way; without one it waits for it.
    void setStopDeadline(Clock::time_point deadline) { stopDeadline_ = deadline; }

private:
    struct Shared;
    static void run(const std::shared_ptr<Shared>& shared);

    // Shared with the thread, which keeps it alive if it has to be left running.
    std::shared_ptr<Shared> shared_;
    PrefEntries spare_;  // main thread only
    std::uint64_t submitted_ = 0;
    std::thread thread_;
    std::optional<Clock::time_point> stopDeadline_;
};

}  // namespace tz::quarn::platform
