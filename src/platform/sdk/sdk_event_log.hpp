#pragma once
// The one record of every analytics and publisher SDK call: each call becomes one JSON line,
// appended and flushed to DATA_DIR/events.jsonl at once (so a crash loses nothing said
// before it). The file grows across launches; the lines read back are this process's calls
// only. With a file behind it the log keeps no lines in memory, so a long session does not
// grow with every call; without one, or once a write has failed, memory holds them.
#include <cstdint>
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
    // An empty `dataDir` keeps the events in memory only. One log writes to a folder at a
    // time: the lines of this process are found by where the file ended when it began.
    explicit SdkEventLog(std::string dataDir = {});

    void append(const SdkJson& event);

    // The lines in call order, exactly as written to the file (without the newline).
    std::vector<std::string> jsonLines() const;
    // How many lines this process has logged, without reading them back (jsonLines() gives
    // as many unless someone cut the file meanwhile).
    std::size_t lineCount() const { return path_.empty() || writeFailed_ ? lines_.size() : linesInFile_; }
    // The same calls as JSON objects (keys in written order).
    std::vector<nlohmann::ordered_json> events() const;
    // Where the lines go; empty when in memory only.
    const std::string& filePath() const { return path_; }

private:
    // This process's first `count` lines of the file, or fewer if someone cut the file.
    std::vector<std::string> readBack(std::size_t count) const;

    std::string path_;
    std::uintmax_t startOffset_ = 0;  // file size at launch: earlier launches' lines end there
    std::size_t linesInFile_ = 0;     // written by this process before any write failed
    bool writeFailed_ = false;
    // Every line when there is no file; after a write failure, every line of this process
    // (those already in the file are read back first, so `events` loses none).
    std::vector<std::string> lines_;
};

}  // namespace tz::quarn::platform
