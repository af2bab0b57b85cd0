#include "platform/store/snapshot_writer.hpp"

#include <algorithm>
#include <atomic>

namespace tz::quarn::platform {

struct SnapshotWriter::Shared {
    WriteFn write;
    Timing timing;

    std::mutex mutex;
    std::condition_variable wake;      // the writer waits on it for work, the window and the back-off
    std::condition_variable progress;  // flushes and the destructor wait on it for writes
    // Everything below is guarded by `mutex`, but for the two atomics.
    PrefEntries pending;
    bool hasPending = false;
    std::uint64_t pendingNumber = 0;
    Clock::time_point pendingSince{};  // when the snapshot waiting now first began to wait
    Clock::time_point notBefore{};     // no try before this after a failed one
    // A flush waits for this snapshot (or a newer one): the window and the back-off are
    // skipped until a snapshot that far has been taken or written. 0: nobody waits.
    std::uint64_t urgentUpTo = 0;
    std::uint64_t attempts = 0;  // writes finished, successful or not
    std::uint64_t triedUpTo = 0;
    std::uint64_t writtenUpTo = 0;
    bool lastFailed = false;
    bool stop = false;
    bool exited = false;
    std::vector<Result> reports;
    std::atomic<bool> hasReports{false};
    std::atomic<std::uint64_t> writes{0};

    // Whether the snapshot waiting may be taken now; otherwise when to look again.
    bool due(Clock::time_point now, Clock::time_point& next) const {
        if (stop || urgentUpTo != 0) return true;
        next = std::max(pendingSince + timing.window, notBefore);
        return now >= next;
    }
};

SnapshotWriter::SnapshotWriter(WriteFn write, Timing timing) : shared_(std::make_shared<Shared>()) {
    shared_->write = std::move(write);
    shared_->timing = timing;
}

SnapshotWriter::~SnapshotWriter() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    shared_->wake.notify_one();
    if (!thread_.joinable()) return;
    bool exited = true;
    {
        std::unique_lock lock(shared_->mutex);
        if (stopDeadline_) {
            exited = shared_->progress.wait_until(lock, *stopDeadline_, [this] { return shared_->exited; });
        } else {
            shared_->progress.wait(lock, [this] { return shared_->exited; });
        }
    }
    // A disk that hangs must not hang the game's exit: the thread keeps what it shares alive
    // and ends with its write, or with the process.
    if (exited) thread_.join();
    else thread_.detach();
}

std::uint64_t SnapshotWriter::submit(const std::map<std::string, std::int32_t>& values) {
    // The spare buffer's strings keep their room from earlier snapshots, so this copy only
    // allocates for keys it has not held before.
    spare_.resize(values.size());
    std::size_t i = 0;
    for (const auto& [key, value] : values) {
        spare_[i].first.assign(key);
        spare_[i].second = value;
        ++i;
    }
    if (!thread_.joinable()) thread_ = std::thread(run, shared_);
    Shared& s = *shared_;
    bool wasIdle = false;
    {
        std::lock_guard lock(s.mutex);
        // An older snapshot still waiting comes back as the spare: the newer one wins.
        std::swap(spare_, s.pending);
        wasIdle = !s.hasPending;
        if (wasIdle) s.pendingSince = Clock::now();
        s.hasPending = true;
        s.pendingNumber = ++submitted_;
    }
    // A writer with a snapshot already waiting is awake or watching its clock.
    if (wasIdle) s.wake.notify_one();
    return submitted_;
}

SnapshotWriter::Wait SnapshotWriter::waitFor(std::uint64_t number, Clock::time_point deadline) {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    if (s.writtenUpTo >= number) return Wait::Written;
    // A snapshot that failed before is tried once more: a flush point deserves a fresh try.
    const bool again = s.triedUpTo >= number;
    const std::uint64_t attemptsBefore = s.attempts;
    s.urgentUpTo = std::max(s.urgentUpTo, number);
    s.wake.notify_one();
    const bool answered = s.progress.wait_until(lock, deadline, [&] {
        return s.writtenUpTo >= number || (again ? s.attempts > attemptsBefore : s.triedUpTo >= number);
    });
    if (s.writtenUpTo >= number) return Wait::Written;
    return answered ? Wait::Failed : Wait::TimedOut;
}

std::vector<SnapshotWriter::Result> SnapshotWriter::takeReports() {
    std::vector<Result> out;
    Shared& s = *shared_;
    if (!s.hasReports.load(std::memory_order_acquire)) return out;
    std::lock_guard lock(s.mutex);
    out.swap(s.reports);
    s.hasReports.store(false, std::memory_order_relaxed);
    return out;
}

std::uint64_t SnapshotWriter::writes() const { return shared_->writes.load(std::memory_order_relaxed); }

std::uint64_t SnapshotWriter::tried() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->triedUpTo;
}

void SnapshotWriter::run(const std::shared_ptr<Shared>& shared) {
    Shared& s = *shared;
    PrefEntries current;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stop || s.hasPending; });
        if (!s.hasPending) break;  // stopped with nothing left to write
        Clock::time_point next;
        while (s.hasPending && !s.due(Clock::now(), next)) s.wake.wait_until(lock, next);
        std::swap(current, s.pending);
        s.hasPending = false;
        const std::uint64_t number = s.pendingNumber;
        if (number >= s.urgentUpTo) s.urgentUpTo = 0;  // this write answers every flush waiting
        lock.unlock();

        Result result = s.write(current);
        s.writes.fetch_add(1, std::memory_order_relaxed);
        const bool failed = !result.saved;

        lock.lock();
        ++s.attempts;
        s.triedUpTo = number;
        if (!failed) {
            s.writtenUpTo = number;
            s.notBefore = {};
            if (number >= s.urgentUpTo) s.urgentUpTo = 0;
        } else {
            s.notBefore = Clock::now() + s.timing.retryAfter;
            // Tried again later unless something newer is already waiting, or the owner is
            // going (its last flush has had its answer).
            if (!s.hasPending && !s.stop) {
                std::swap(current, s.pending);
                s.hasPending = true;
                s.pendingNumber = number;
                s.pendingSince = Clock::now();
            }
        }
        // The main thread hears of failures, of backups that could not be refreshed and of
        // the first success after a failure; a run of good writes says nothing.
        if (failed || !result.backupProblem.empty() || s.lastFailed) {
            s.reports.push_back(std::move(result));
            s.hasReports.store(true, std::memory_order_release);
        }
        s.lastFailed = failed;
        s.progress.notify_all();
    }
    s.exited = true;
    s.progress.notify_all();
}

}  // namespace tz::quarn::platform
