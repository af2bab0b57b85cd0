#pragma once
// The engine log: lines at info, warning and error level that tests and the driver read back.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace tz::quarn::platform {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // The log keeps its newest lines only, so that a long soak does not grow without bound.
    static constexpr std::size_t kCapacity = 20000;

    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    const std::deque<LogEntry>& entries() const { return entries_; }
    std::size_t count(LogLevel level) const;
    bool contains(std::string_view text) const;
    void clear() { entries_.clear(); }

    // Echo lines at or above this level to standard error (windowed hosts and tools).
    void setEcho(bool on, LogLevel from = LogLevel::Warning) { echo_ = on; echoFrom_ = from; }

private:
    std::deque<LogEntry> entries_;
    bool echo_ = false;
    LogLevel echoFrom_ = LogLevel::Warning;
};

}  // namespace tz::quarn::platform
