// Every input the fuzzers start from or ever stopped on, replayed through the same checks in
// the ordinary test build: a fault found once by fuzzing stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/checks/balance_reader_check.hpp"
#include "../../fuzz/checks/command_line_check.hpp"
#include "../../fuzz/checks/level_document_check.hpp"
#include "../../fuzz/checks/level_template_check.hpp"
#include "../../fuzz/checks/prefs_reader_check.hpp"
#include "../../fuzz/checks/replay_file_check.hpp"
#include "../../fuzz/checks/ui_font_check.hpp"
#include "platform/net/asset_folder.hpp"

namespace tz::quarn::fuzz {
namespace {

namespace fs = std::filesystem;

// One reader to test with the files that feed it. The check gets a file's raw bytes and returns a
// message, and an empty message means the bytes passed. The name also serves as the folder name
// under fuzz/seeds and fuzz/regressions and as the test's suffix, so changing it means moving
// those folders too.
struct Target {
    const char* name;
    std::function<std::string(std::string_view)> check;
    const char* shipped;  // the content folder the game reads with it, or nullptr
    const char* built;    // a folder of the built asset folder the game reads with it, or nullptr
};

const std::vector<Target>& targets() {
    // A function-local static is built on first use, so the list is ready whenever the suite
    // instantiation below asks for it.
    static const std::vector<Target> all = {
        {"prefs_reader", checkPrefsReader, nullptr, nullptr},
        {"level_template", checkLevelTemplate, "content/Levels", nullptr},
        {"level_document", checkLevelDocument, "content/LevelDatas", nullptr},
        {"command_line", checkCommandLine, nullptr, nullptr},
        {"ui_font", checkUiFont, nullptr, "fonts"},
        {"replay_file", checkReplayFile, nullptr, nullptr},
        {"balance_reader", checkBalanceReader, nullptr, nullptr},
    };
    return all;
}

// Gathers a target's files from up to four folders: its seeds, its earlier findings, and the
// shipped and built content where the target names them.
std::vector<fs::path> inputsOf(const Target& t) {
    std::vector<fs::path> folders = {fs::path(MS_SOURCE_DIR) / "fuzz/seeds" / t.name,
                                     fs::path(MS_SOURCE_DIR) / "fuzz/regressions" / t.name};
    if (t.shipped) folders.push_back(fs::path(MS_SOURCE_DIR) / t.shipped);
    // Built assets are looked up through the platform's asset folder, not the source tree as the
    // other three are.
    if (t.built) folders.push_back(fs::path(platform::assetFolder()) / t.built);
    std::vector<fs::path> files;
    for (const fs::path& dir : folders) {
        // A folder that does not exist adds nothing, so a target needs no regressions folder until
        // it has a finding to keep.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // Only files directly in the folder count, as the iterator does not descend. Names
            // starting with a dot are skipped, so a placeholder such as .gitkeep is not fed to a
            // reader.
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the replay order the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& file) {
    // Binary mode keeps line endings and control bytes as they are on disk. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, EverySeedAndEveryEarlierFindingPassesTheChecks) {
    const Target& t = GetParam();
    const auto files = inputsOf(t);
    // Without this a target with no files would loop zero times and pass.
    ASSERT_FALSE(files.empty()) << "no inputs for " << t.name;
    // EXPECT rather than ASSERT, so one run reports every failing file.
    for (const fs::path& file : files) EXPECT_EQ(t.check(bytesOf(file)), "") << file;
}

// GoogleTest takes only letters, digits and underscores in these suffixes, and no two may be
// equal; target names must keep to that.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(targets()),
                         [](const auto& param) { return std::string(param.param.name); });

// Inputs at the edges the readers must refuse or take without harm, kept here because each
// once needed a decision about what the reader does with it.
TEST(FuzzEdges, HandWrittenInputsPassTheChecks) {
    struct Case {
        const char* what;
        std::function<std::string(std::string_view)> check;
        std::string input;
    };
    // Inputs holding a real NUL are built with an explicit length: "step\0 1" is 7 bytes, and
    // without the 7 the string would end after "step". The numbers sit just past a limit:
    // 2147483648 is one above the largest signed 32-bit value, -2147483649 one below the smallest,
    // 18446744073709551616 is 2 to the 64th, and 1e400 exceeds what a double holds.
    const std::vector<Case> cases = {
        {"prefs: nested object", checkPrefsReader, R"({"a":{"b":1}})"},
        {"prefs: duplicate key", checkPrefsReader, R"({"a":1,"a":2})"},
        {"prefs: value past 32 bits", checkPrefsReader, R"({"a":2147483648})"},
        {"prefs: escaped surrogate pair key", checkPrefsReader, R"({"\ud83d\ude00":1})"},
        {"prefs: lone surrogate key", checkPrefsReader, R"({"\ud800":1})"},
        {"prefs: NUL in key", checkPrefsReader, std::string("{\"a\\u0000b\":1}")},
        {"prefs: trailing bytes", checkPrefsReader, "{} {}"},
        {"template: deep nesting", checkLevelTemplate, std::string(5000, '[') + std::string(5000, ']')},
        {"template: huge coordinate", checkLevelTemplate,
         R"({"level_end":{"finish_line":{"position":[0,0,1e300],"size":[1,1,1]},"rows":[],"celebration":{"position":[0,0,0],"size":[1,1,1]}}})"},
        {"template: index of non-strings", checkLevelTemplate, R"({"templates":[1,"",null]})"},
        {"document: byte order mark only", checkLevelDocument, "\xEF\xBB\xBF"},
        {"document: unsigned past 64 bits", checkLevelDocument, R"({"LevelData":[18446744073709551616]})"},
        {"document: negative edge", checkLevelDocument, R"({"LevelData":[-2147483648,-2147483649]})"},
        {"command: NUL inside", checkCommandLine, std::string("step\0 1", 7)},
        {"command: only spaces", checkCommandLine, " \t\r\n"},
        {"command: huge number", checkCommandLine, "step 1e400"},
        {"command: hexadecimal", checkCommandLine, "step 0x10"},
        {"command: bytes that are not UTF-8", checkCommandLine, "tap \xff\xfe \xc3"},
        {"command: a long unknown name", checkCommandLine, std::string(100000, '\x80')},
        {"replay: a line without an end", checkReplayFile, "# merge-squad replay 1\n# version 1\n# seed 1\nexpect " + std::string(70000, '0')},
        {"replay: a day of steps and more", checkReplayFile, "# merge-squad replay 1\n# version 1\n# seed 1\nstep 86400\nstep 86400\nexpect 0\n"},
        {"replay: a long version", checkReplayFile, "# merge-squad replay 1\n# version " + std::string(5000, '\xe4') + "\n# seed 1\nexpect 0\n"},
        {"replay: nothing to check", checkReplayFile, "# merge-squad replay 1\n# version 1\n# seed 1\nstep 1\n"},
        {"font: nothing", checkUiFont, ""},
        {"font: a header only", checkUiFont, std::string("\x00\x01\x00\x00\x00\x07", 6)},
    };
    // Only the check's message is compared, so a case does not itself say whether the reader took
    // or refused the input.
    for (const Case& c : cases) EXPECT_EQ(c.check(c.input), "") << c.what;
}

}  // namespace
}  // namespace tz::quarn::fuzz
