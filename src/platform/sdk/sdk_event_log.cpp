#include "platform/sdk/sdk_event_log.hpp"

#include <filesystem>
#include <fstream>

namespace tz::quarn::platform {

SdkEventLog::SdkEventLog(std::string dataDir) {
    if (!dataDir.empty()) path_ = (std::filesystem::path(dataDir) / "events.jsonl").string();
}

void SdkEventLog::append(const SdkJson& event) {
    std::string line = event.dump();
    lines_.push_back(line);
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    bool ok = static_cast<bool>(out);
    if (!ok && !writeFailed_) {
        // Said once: a full or read-only disk would otherwise repeat it on every call.
        if (Engine* engine = Engine::current()) {
            engine->log().error("SDK events could not be written to " + path_ + "; keeping them in memory");
        }
    }
    writeFailed_ = writeFailed_ || !ok;
}

std::vector<nlohmann::ordered_json> SdkEventLog::events() const {
    std::vector<nlohmann::ordered_json> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

}  // namespace tz::quarn::platform
