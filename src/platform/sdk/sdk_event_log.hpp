#pragma once
// The one record of every analytics and publisher SDK call: each call becomes one JSON line,
// appended to DATA_DIR/events.jsonl at once, in call order, through a file opened once for
// the session (so a crash loses nothing said before it). The file grows across launches up
// to kRotateBytes, then becomes events.jsonl.1 (one older file is kept) and a new one
// starts. The lines read back are this process's newest kKeptLines calls, kept in memory
// whether or not there is a file, so a long session stays flat.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

// Object keys keep their insertion order and floats stay single precision, so a value of
// 0.41 prints as 0.41 rather than as the nearest double.
using SdkJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                     std::uint64_t, float>;

class SdkEventLog : public EngineService {
public:
    static constexpr std::size_t kKeptLines = 10000;
    static constexpr std::uint64_t kRotateBytes = 1024 * 1024;

    // The events in memory only.
    SdkEventLog() = default;
    // The events also in `dataDir` (an empty one keeps them in memory only). A link under the
    // file's name is not followed: it is replaced by a new file, with a log line. A torn last
    // line left by a crash is ended before the first new line, so the two are never glued.
    explicit SdkEventLog(std::string dataDir);
    ~SdkEventLog() override;
    SdkEventLog(const SdkEventLog&) = delete;
    SdkEventLog& operator=(const SdkEventLog&) = delete;

    void append(const SdkJson& event);

    // This process's newest lines (at most kKeptLines) in call order, exactly as written to
    // the file (without the newline).
    std::vector<std::string> jsonLines() const;
    // How many lines this process has logged in all.
    std::size_t lineCount() const { return total_; }
    // How many of them are older than the lines kept.
    std::size_t dropped() const { return total_ - lines_.size(); }
    // The heap the kept lines hold: it grows with the session up to kKeptLines and then
    // stays, which a check of the session's memory must tell from growth without a bound.
    std::size_t keptBytes() const;
    // The kept calls as JSON objects (keys in written order).
    std::vector<nlohmann::ordered_json> events() const;
    // Where the lines go; empty when in memory only.
    const std::string& filePath() const { return path_; }

private:
    bool open();
    bool writeLine(const std::string& line);
    void rotate();
    void giveUpFile(const std::string& why);

    std::string path_;
    int fd_ = -1;
    std::uint64_t fileBytes_ = 0;
    bool rotationFailed_ = false;
    std::deque<std::string> lines_;
    std::size_t total_ = 0;
};

}  // namespace tz::quarn::platform
