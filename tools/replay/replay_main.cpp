#include "replay/replay_main.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "driver/answer.hpp"
#include "driver/driver.hpp"
#include "platform/app/stop_signal.hpp"
#include "driver/content_version.hpp"
#include "replay/replay_file.hpp"

namespace tz::quarn::tools {

namespace {

constexpr const char* kUsage = "usage: merge-squad replay FILE\n";

// The whole file, or nothing and why.
std::optional<std::string> readWhole(const std::string& path, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        why = "the replay " + path + " does not exist";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        why = "the replay " + path + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "the replay " + path + " cannot be read";
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestReplayBytes) {
            why = "the replay " + path + " is larger than " + std::to_string(kLargestReplayBytes >> 20) + " MiB";
            return std::nullopt;
        }
    }
    return text;
}

// A fresh folder of our own under the temporary folder, removed when this goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "merge-squad-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int runReplay(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string why;
    auto text = readWhole(path, why);
    if (!text) {
        err << "merge-squad replay: " << why << ".\n";
        return 2;
    }
    auto file = parseReplay(*text, why);
    if (!file) {
        err << "merge-squad replay: " << path << " " << why << ".\n";
        return 2;
    }
    TemporaryFolder folder;
    if (folder.path().empty()) {
        err << "merge-squad replay: no temporary data folder could be made.\n";
        return 2;
    }
    platform::HostConfig host;
    host.dataDir = folder.path();
    host.seed = file->seed;
    host.screenWidth = file->screen.width;
    host.screenHeight = file->screen.height;
    host.screenPixelRatio = file->screen.pixelRatio;
    Driver driver(host);
    applyReplayScreen(file->screen, driver.engine().screen());
    const std::string gameVersion = driver.engine().version();
    if (file->version != gameVersion) {
        err << "merge-squad replay: recorded by version " << file->version << ", played by version " << gameVersion
            << "; it may differ for that reason alone.\n";
    }
    const std::string gameContent = contentVersion();
    if (file->content != gameContent) {
        err << "merge-squad replay: made for other content ("
            << (file->content.empty() ? "recorded before replays named their content" : "content " + file->content)
            << "), played on content " << gameContent << "; it may differ for that reason alone.\n";
    }

    int expects = 0;
    Json firstMismatch;  // null until one
    std::string answer;
    for (const ReplayLine& line : file->lines) {
        if (platform::stopRequested() || driver.quitRequested()) break;
        if (line.screen) {
            applyReplayScreen(*line.screen, driver.engine().screen());
            continue;
        }
        answer = driver.execute(*line.command);
        if (line.command->name != "expect") continue;
        ++expects;
        Json result = Json::parse(answer, nullptr, false);
        if (result.is_discarded()) result = Json::object();
        result["line"] = line.number;
        if (result.value("match", false) == false && firstMismatch.is_null()) {
            firstMismatch = Json{{"line", line.number},
                                 {"expected", line.command->args[0]},
                                 {"digest", result.value("digest", std::string())}};
        }
        out << answerLine(result) << '\n';
    }
    if (platform::stopRequested()) {
        err << "merge-squad replay: stopped by a signal before the end.\n";
        return platform::exitStatusForSignal(platform::stopSignal());
    }
    Json summary;
    summary["ok"] = true;
    summary["replay"] = firstMismatch.is_null() ? "match" : "mismatch";
    summary["expects"] = expects;
    summary["version"] = file->version;
    if (file->version != gameVersion) summary["game_version"] = gameVersion;
    summary["content"] = file->content.empty() ? Json(nullptr) : Json(file->content);
    if (file->content != gameContent) summary["game_content"] = gameContent;
    summary["first_mismatch"] = firstMismatch;
    out << answerLine(summary) << '\n' << std::flush;
    return firstMismatch.is_null() ? 0 : 1;
}

int replayMain(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0].front() == '-') {
        std::cerr << "merge-squad replay: " << (args.empty() ? "a replay FILE is needed" : "one replay FILE is taken")
                  << "\n" << kUsage;
        return 2;
    }
    platform::installStopSignals();
    return runReplay(args[0], std::cout, std::cerr);
}

}  // namespace tz::quarn::tools
