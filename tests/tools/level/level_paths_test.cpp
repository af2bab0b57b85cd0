// The level tools read every path they are given (plain or file://) as the game reads its
// assets: regular files of a bounded size only. A name that is not UTF-8 is written into
// the JSON with U+FFFD for each stray byte instead of stopping the command.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

namespace fs = std::filesystem;

const std::string kTemplate = std::string(MS_SOURCE_DIR) + "/content/Levels/Level_01.json";

TEST(LevelPaths, EveryPathIsReadAsTheGameReadsItsAssets) {
    const std::string dir = freshDirectory("paths");
    // 2 GB that take no disk: once read whole into memory and called "empty".
    { std::ofstream(dir + "/sparse.json"); }
    fs::resize_file(dir + "/sparse.json", 2ull << 30);
    ::mkfifo((dir + "/fifo.json").c_str(), 0600);
    fs::create_directory(dir + "/folder.json");
    const std::string odd = dir + "/level\xff\xfe.json";
    fs::copy_file(kTemplate, odd);
    const std::string oddBalance = dir + "/balance\xff.json";
    fs::copy_file(std::string(MS_SOURCE_DIR) + "/content/balance.json", oddBalance);

    struct Case {
        std::string args;
        int exitCode;
        std::string said;  // in the output (the JSON line or the error)
    };
    const Case cases[] = {
        {"--json " + dir + "/sparse.json", 1, "larger than 1048576 bytes"},
        {"--json file://" + dir + "/sparse.json file://" + dir + "/sparse.json", 1, "larger than 1048576 bytes"},
        {"--json file://" + dir + "/fifo.json", 1, "FIFO"},
        {"--json " + dir + "/folder.json", 1, "folder"},
        {"--json '" + odd + "'", 0, "level\xEF\xBF\xBD\xEF\xBF\xBD.json"},
        {"--json --balance file://" + dir + "/sparse.json " + kTemplate, 1, "larger than 65536 bytes"},
        {"--json --balance '" + oddBalance + "' " + kTemplate, 0, "balance\xEF\xBF\xBD.json"},
    };
    for (const Case& c : cases) {
        const RunResult r = runMergeSquad("level check " + c.args, "");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << c.args << "\n" << r.out << r.err;
        if (!r.out.empty()) {
            EXPECT_FALSE(nlohmann::json::parse(r.out, nullptr, false).is_discarded()) << r.out;
        }
    }
}

}  // namespace
}  // namespace tz::quarn::testing
