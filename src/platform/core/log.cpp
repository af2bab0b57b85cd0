/*
 * Stores log lines in a bounded queue, echoes them to standard error on request, and answers
 * searches from the kept lines only.
 */
#include "platform/core/log.hpp"

#include <cstdio>

namespace tz::quarn::platform {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string text) {
    if (echo_ && level >= echoFrom_) {
        // Echoed before the text is moved into the queue; the level name is copied because a
        // string_view need not end in a null.
        std::fprintf(stderr, "[%s] %s\n", std::string(logLevelName(level)).c_str(), text.c_str());
    }
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back({level, std::move(text)});
}

std::size_t Log::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

bool Log::contains(std::string_view text) const {
    for (const auto& e : entries_) {
        if (e.text.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tz::quarn::platform
