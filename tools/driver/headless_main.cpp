#include "driver/headless_main.hpp"

#include <fstream>
#include <iostream>

#include "driver/command.hpp"
#include "driver/driver.hpp"
#include "platform/store/data_directory.hpp"

namespace tz::quarn::tools {

std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error) {
    HeadlessOptions o;
    bool haveDataDir = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.host.dataDir = *v;
            haveDataDir = true;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            auto seed = parseInt32(*v);
            if (!seed || *seed < 0) {
                error = "--seed needs a non-negative integer";
                return std::nullopt;
            }
            o.host.seed = static_cast<std::uint64_t>(*seed);
        } else if (a == "--script") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (!haveDataDir) o.host.dataDir = platform::defaultDataDirectory();
    // Whoever starts the driver by hand plays a game of their own: without a folder, say so.
    o.host.expectsSaving = true;
    return o;
}

int runHeadless(const HeadlessOptions& options, std::istream& in, std::ostream& out) {
    Driver driver(options.host);
    const platform::DataFolderStatus& folder = driver.dataFolder();
    if (!folder.sentence.empty()) std::cerr << "merge-squad headless: " << folder.sentence << "\n";
    if (folder.kind == platform::DataFolderStatus::Kind::InUse) return kExitFolderInUse;
    std::string line;
    std::string answer;
    while (!driver.quitRequested() && std::getline(in, line)) {
        if (driver.runLine(line, answer)) out << answer << '\n' << std::flush;
    }
    return 0;
}

int headlessMain(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseHeadlessOptions(args, error);
    if (!options) {
        std::cerr << "merge-squad headless: " << error << "\n"
                  << "usage: merge-squad headless [--data-dir DIR] [--seed N] [--script FILE]\n";
        return 2;
    }
    if (options->script.empty()) return runHeadless(*options, std::cin, std::cout);
    std::ifstream script(options->script);
    if (!script) {
        std::cerr << "merge-squad headless: cannot read script " << options->script << "\n";
        return 2;
    }
    return runHeadless(*options, script, std::cout);
}

}  // namespace tz::quarn::tools
