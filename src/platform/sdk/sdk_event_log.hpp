#pragma once
// The one record of every analytics and publisher SDK call: each call becomes one JSON line,
// appended and flushed to DATA_DIR/events.jsonl at once (so a crash loses nothing said
// before it) and kept in memory for the driver's `events`. The file grows across launches;
// the memory list holds this process's calls only.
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
    // An empty `dataDir` keeps the events in memory only.
    explicit SdkEventLog(std::string dataDir = {});

    void append(const SdkJson& event);

    // The lines in call order, exactly as written to the file (without the newline).
    const std::vector<std::string>& jsonLines() const { return lines_; }
    // The same calls as JSON objects (keys in written order).
    std::vector<nlohmann::ordered_json> events() const;
    // Where the lines go; empty when in memory only.
    const std::string& filePath() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> lines_;
    bool writeFailed_ = false;
};

}  // namespace tz::quarn::platform
