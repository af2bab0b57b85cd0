/*
 * Runs two command-line modes on level templates: one judges a list of files and prints a table or
 * JSON, the other draws a single template as a PNG. The first argument picks the mode, the rest
 * become one set of options, and the balance is loaded next. A bad command line or a refused
 * balance therefore ends the run before any template is judged or drawn. Results go to stdout and
 * reasons for failure to stderr.
 */
#include "level/level_main.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "driver/command.hpp"
#include "game/app/asset_text.hpp"
#include "game/app/balance_file.hpp"
#include "level/level_map.hpp"
#include "level/level_verdict.hpp"
#include "level/pacing_columns.hpp"
#include "level/verdict_table.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/store/output_file.hpp"

namespace tz::quarn::tools::level {

namespace {

constexpr const char* kUsage =
    "usage: merge-squad level check [--json] [--level N] [--balance FILE] FILE...\n"
    "       merge-squad level map FILE --png OUT [--size WxH] [--level N] [--balance FILE]\n";

// Levels 1 to 16 play the authored levels as written; from 17 on hazards stand higher.
constexpr int kDefaultLevel = 1;
constexpr int kMaxLevel = 1000000;

struct Options {
    bool json = false;
    int level = kDefaultLevel;
    std::string balance;
    std::string png;
    // Both stay 0 unless --size is given, which map() takes as a request for the default size.
    int width = 0, height = 0;
    std::vector<std::string> files;
};

// Returns nothing, with the reason in `error`, at the first problem. `map` decides which options
// exist: --json is known to check alone, --png and --size to map alone, and in the other mode they
// end as unknown options.
std::optional<Options> parse(const std::vector<std::string>& args, bool map, std::string& error) {
    Options o;
    OptionsSeen seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) == 0 && !seen.first(a, error)) return std::nullopt;
        if (a == "--json" && !map) {
            o.json = true;
            continue;
        }
        const bool takesValue = a == "--level" || a == "--balance" || (map && (a == "--png" || a == "--size"));
        if (!takesValue) {
            // Only a double dash marks an option, so a word such as "-x" is taken as a file name.
            if (a.rfind("--", 0) == 0) {
                error = "unknown option " + a;
                return std::nullopt;
            }
            o.files.push_back(a);
            continue;
        }
        // An empty value is refused because an empty `balance` or `png` means later on that the
        // option was not given.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Moving `i` on keeps the value from being read again as a file or an option. The value is
        // taken whatever it looks like, so `--level --json` fails as a bad number.
        const std::string& value = args[++i];
        if (a == "--level") {
            auto n = parseInt32(value);
            if (!n || *n < 1 || *n > kMaxLevel) {
                error = "--level needs a whole number from 1 to " + std::to_string(kMaxLevel);
                return std::nullopt;
            }
            o.level = *n;
        } else if (a == "--balance") {
            o.balance = value;
        } else if (a == "--png") {
            o.png = value;
        } else {
            const auto x = value.find('x');
            // Without an 'x' both halves must be nothing: npos + 1 wraps to 0, so "800" would
            // otherwise be read as 800 for each side. With one, "800x600" splits into 800 and 600.
            auto w = x == std::string::npos ? std::nullopt : parseInt32(value.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : parseInt32(value.substr(x + 1));
            if (!w || !h || *w < kMinMapSide || *h < kMinMapSide || *w > kMaxMapSide || *h > kMaxMapSide) {
                error = "--size needs WxH, each from " + std::to_string(kMinMapSide) + " to " + std::to_string(kMaxMapSide);
                return std::nullopt;
            }
            o.width = *w;
            o.height = *h;
        }
    }
    // These checks wait for the end of the loop because files and options may come in any order.
    if (o.files.empty()) {
        error = map ? "level map needs a template file" : "level check needs at least one template file";
        return std::nullopt;
    }
    if (map && o.files.size() > 1) {
        error = "level map draws one template";
        return std::nullopt;
    }
    if (map && o.png.empty()) {
        error = "level map needs --png OUT";
        return std::nullopt;
    }
    if (map) {
        // The guard names the files this run reads, so the picture's path is checked against them
        // before any drawing starts. The balance entry is empty when --balance was not given.
        platform::OutputGuard guard{{o.files.front(), o.balance}, {}};
        if (std::string problem = platform::outputPathProblem(o.png, guard); !problem.empty()) {
            error = "--png cannot write " + o.png + ": " + problem;
            return std::nullopt;
        }
    }
    return o;
}

int check(const Options& o, const game::Balance& balance, const std::string& source) {
    const auto start = std::chrono::steady_clock::now();
    // hardware_concurrency() may return 0 when the count is unknown, so at least one thread is
    // asked for.
    std::vector<LevelVerdict> verdicts =
        judgeFiles(o.files, balance, o.level, std::max(1u, std::thread::hardware_concurrency()));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The two counts are kept apart because only `won` decides the result: with three files, all
    // valid and two won, "ok" is false and the exit code is 1.
    std::size_t valid = 0, won = 0;
    for (const LevelVerdict& v : verdicts) {
        valid += v.valid() ? 1 : 0;
        won += v.passes() ? 1 : 0;
    }
    if (o.json) {
        nlohmann::json j;
        j["ok"] = won == verdicts.size();
        j["level"] = o.level;
        j["balance"] = source;
        j["seconds"] = seconds;
        j["templates"] = nlohmann::json::array();
        for (const LevelVerdict& v : verdicts) j["templates"].push_back(verdictJson(v));
        // A file name or path is any bytes: one that is not UTF-8 is written with U+FFFD for
        // each stray byte, as the driver writes its answers, instead of stopping the dump.
        std::cout << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        std::cout << "Checked as level " << o.level
                  << (o.level <= 16 ? " (levels 1 to 16 play the authored hazard levels; --level N plays another)"
                                    : " (hazards raised as that level plays them)")
                  << ", with the balance of " << source << ".\n"
                  << "squad: the smallest the bot wins with (units bought, merged as far as they go, strongest on the "
                     "front slots)\n"
                  << pacingLegend() << "\n\n";
        writeVerdictTable(std::cout, verdicts);
        char line[160];
        // snprintf cuts the text at the buffer's size instead of running past it.
        std::snprintf(line, sizeof line, "\n%zu template%s checked in %.2f s: %zu valid, %zu won by a squad the board holds\n",
                      verdicts.size(), verdicts.size() == 1 ? "" : "s", seconds, valid, won);
        std::cout << line;
    }
    return won == verdicts.size() ? 0 : 1;
}

int map(const Options& o, const game::Balance& balance) {
    std::string refusal;
    std::optional<game::LevelTemplate> level = readTemplateFile(o.files.front(), refusal);
    if (!level) {
        std::cerr << "merge-squad level map: " << o.files.front() << " refused: " << refusal << "\n";
        return 1;
    }
    // Made only once the template has been read, since building the mapper sets up a whole
    // headless host.
    LevelMapper mapper(balance);
    MapSize size{o.width, o.height};
    if (!size.width) size = defaultMapSize(*level);
    std::string error;
    // `error` may come from rendering the scene or from writing the file; both end the same way.
    if (!mapper.writePng(*level, o.level, size, o.png, error)) {
        std::cerr << "merge-squad level map: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// `source` is filled in before anything is read, so that a refusal can begin with the name of what
// was refused.
std::optional<game::Balance> toolBalance(const std::string& file, std::string& source, std::string& error) {
    std::string reason;
    std::optional<std::string> text;
    if (!file.empty()) {
        source = file;
        text = game::readEditedFile(file, game::BalanceLimits::kFileBytes, reason);
    } else {
        source = platform::assetFolder() + "/" + game::kBalanceFile;
        std::error_code ec;
        // Only a missing asset file falls back to the built-in values. One that exists but cannot
        // be read or parsed is refused, and a file named by the caller has no fallback at all. The
        // error_code overload reports a failed lookup without throwing.
        if (!std::filesystem::exists(source, ec)) {
            source = "the built-in values (the asset folder has no " + std::string(game::kBalanceFile) + ")";
            return game::Balance{};
        }
        text = game::readAssetText(game::kBalanceFile, game::BalanceLimits::kFileBytes, reason);
    }
    if (!text) {
        error = source + " refused: (file): cannot be read (" + reason + ")";
        return std::nullopt;
    }
    std::optional<game::Balance> balance = game::parseBalance(*text, reason);
    // On failure the empty optional is returned as it is, with `error` saying why.
    if (!balance) error = source + " refused: " + reason;
    return balance;
}

int levelMain(const std::vector<std::string>& args) {
    // An empty list gives an empty mode, which the next test turns away, so args.begin() + 1
    // further down is always within the list.
    const std::string mode = args.empty() ? "" : args.front();
    if (mode != "check" && mode != "map") {
        std::cerr << "merge-squad level: say check or map\n" << kUsage;
        return 2;
    }
    std::string error;
    std::optional<Options> o = parse(std::vector<std::string>(args.begin() + 1, args.end()), mode == "map", error);
    if (!o) {
        std::cerr << "merge-squad level " << mode << ": " << error << "\n" << kUsage;
        return 2;
    }
    std::string source;
    std::optional<game::Balance> balance = toolBalance(o->balance, source, error);
    if (!balance) {
        // The usage text is left out here and the code is 1, not 2: the command line was well
        // formed, and the balance is what was refused.
        std::cerr << "merge-squad level " << mode << ": the balance " << error << "\n";
        return 1;
    }
    // Only check reports where the balance came from, so `source` is not passed on to map.
    return mode == "check" ? check(*o, *balance, source) : map(*o, *balance);
}

}  // namespace tz::quarn::tools::level
