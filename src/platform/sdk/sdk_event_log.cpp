#include "platform/sdk/sdk_event_log.hpp"

#include <filesystem>
#include <fstream>

namespace tz::quarn::platform {

namespace {
void reportError(const std::string& text) {
    if (Engine* engine = Engine::current()) engine->log().error(text);
}
}  // namespace

SdkEventLog::SdkEventLog(std::string dataDir) {
    if (dataDir.empty()) return;
    path_ = (std::filesystem::path(dataDir) / "events.jsonl").string();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (!ec) startOffset_ = size;
}

void SdkEventLog::append(const SdkJson& event) {
    std::string line = event.dump();
    if (path_.empty()) {
        lines_.push_back(std::move(line));
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    const bool ok = static_cast<bool>(out);
    if (!writeFailed_ && ok) {
        ++linesInFile_;
        return;
    }
    if (!writeFailed_) {
        // Said once: a full or read-only disk would otherwise repeat it on every call.
        reportError("SDK events could not be written to " + path_ + "; keeping them in memory");
        lines_ = readBack(linesInFile_);
        writeFailed_ = true;
    }
    lines_.push_back(std::move(line));
}

std::vector<std::string> SdkEventLog::readBack(std::size_t count) const {
    std::vector<std::string> lines;
    if (count == 0) return lines;
    lines.reserve(count);
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(startOffset_));
    std::string line;
    while (lines.size() < count && std::getline(in, line)) lines.push_back(line);
    if (lines.size() < count) {
        reportError("SDK events file " + path_ + " lost " + std::to_string(count - lines.size()) +
                    " of this session's lines");
    }
    return lines;
}

std::vector<std::string> SdkEventLog::jsonLines() const {
    if (path_.empty() || writeFailed_) return lines_;
    return readBack(linesInFile_);
}

std::vector<nlohmann::ordered_json> SdkEventLog::events() const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& line : jsonLines()) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

}  // namespace tz::quarn::platform
