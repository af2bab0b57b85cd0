#include "platform/sdk/sdk_event_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/net/local_files.hpp"

namespace tz::quarn::platform {

namespace {

void report(LogLevel level, const std::string& text) {
    if (Engine* engine = Engine::current()) engine->log().write(level, text);
}

int openForAppend(const std::string& path, int extraFlags) {
    // Non-blocking only so that a FIFO under the name cannot hold the open up.
    return ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extraFlags, 0644);
}

}  // namespace

SdkEventLog::SdkEventLog(std::string dataDir) {
    if (dataDir.empty()) return;
    path_ = (std::filesystem::path(dataDir) / "events.jsonl").string();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    open();
}

SdkEventLog::~SdkEventLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool SdkEventLog::open() {
    fd_ = openForAppend(path_, 0);
    if (fd_ < 0 && errno == ELOOP) {
        // Appending through a link would write wherever it points.
        report(LogLevel::Warning, "SDK events file " + path_ + " was a link; it is replaced by a new file");
        if (::unlink(path_.c_str()) == 0) fd_ = openForAppend(path_, O_EXCL);
    }
    if (fd_ < 0) {
        const int code = errno;
        giveUpFile("SDK events could not be written to " + path_ + " (" + std::strerror(code) +
                   "); keeping them in memory");
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        giveUpFile("SDK events file " + path_ + " is not a regular file; keeping the events in memory");
        return false;
    }
    fileBytes_ = static_cast<std::uint64_t>(st.st_size);
    char last = '\n';
    if (fileBytes_ > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n') {
        // The last line of an earlier session was cut off (a crash, a kill): this session's
        // lines start on a line of their own.
        if (!writeLine({})) return false;
    }
    return true;
}

void SdkEventLog::giveUpFile(const std::string& why) {
    // Said once: a full or read-only disk would otherwise repeat it on every call.
    report(LogLevel::Error, why);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool SdkEventLog::writeLine(const std::string& line) {
    std::string bytes;
    bytes.reserve(line.size() + 1);
    bytes.append(line).push_back('\n');
    // One write call for the whole line, so that a kill leaves whole lines or a torn last one.
    if (!writeFully(fd_, bytes)) {
        const int code = errno;
        giveUpFile("SDK events could not be written to " + path_ + " (" + std::strerror(code) +
                   "); keeping them in memory");
        return false;
    }
    fileBytes_ += bytes.size();
    return true;
}

void SdkEventLog::rotate() {
    const std::string older = path_ + ".1";
    if (std::rename(path_.c_str(), older.c_str()) != 0) {
        if (!rotationFailed_) {
            report(LogLevel::Warning, "SDK events file " + path_ + " could not be moved to " + older + " (" +
                                          std::strerror(errno) + "); it keeps growing");
            rotationFailed_ = true;
        }
        return;
    }
    ::close(fd_);
    fd_ = -1;
    fileBytes_ = 0;
    open();
}

void SdkEventLog::append(const SdkJson& event) {
    std::string line = event.dump();
    if (fd_ >= 0 && writeLine(line) && fileBytes_ > kRotateBytes && !rotationFailed_) rotate();
    // dump() grows its text by doubling; the kept copy holds only what it needs.
    line.shrink_to_fit();
    lines_.push_back(std::move(line));
    ++total_;
    if (lines_.size() > kKeptLines) lines_.pop_front();
}

std::size_t SdkEventLog::keptBytes() const {
    std::size_t bytes = 0;
    for (const auto& line : lines_) {
        // A short line lives inside its string; a longer one has a block of its own.
        bytes += sizeof(std::string) + (line.capacity() > std::string().capacity() ? line.capacity() + 1 : 0);
    }
    return bytes;
}

std::vector<std::string> SdkEventLog::jsonLines() const { return {lines_.begin(), lines_.end()}; }

std::vector<nlohmann::ordered_json> SdkEventLog::events() const {
    std::vector<nlohmann::ordered_json> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

}  // namespace tz::quarn::platform
