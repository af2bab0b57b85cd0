/*
 * Checks which URLs a WebRequest serves and what it reports for the rest. A request is finished as
 * soon as it is constructed, so the tests read its result at once without running a frame. The
 * fixture lays out an asset folder with a file beside it and keeps an engine alive, whose log
 * receives one error line for each failed request. The last test does without an engine.
 */
#include "platform/net/web_request.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/store/fresh_folder.hpp"

namespace tz::quarn::platform {
namespace {

using testing::FreshFolder;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeBytes(folder / "assets/LevelDatas/LevelData_0001.json", level);
        testing::writeBytes(folder / "assets/with space.txt", "spaced");
        // This lies beside the asset folder, not in it: file URLs may reach it, asset URLs may
        // not.
        testing::writeBytes(folder / "secret.txt", "outside");
        setAssetFolder(folder / "assets");
    }
    void TearDown() override { setAssetFolder(""); }

    FreshFolder folder;
    Engine engine;
    const std::string level = R"({"LevelData":[1,2,3]})";
};

TEST_F(WebRequestTest, ServesLocalFilesAndTheAssetFolder) {
    struct Case {
        std::string url;
        std::string data;
    };
    // The slash operator binds tighter than plus, so the folder path is joined first and then put
    // behind the scheme.
    const Case cases[] = {
        {"file://" + folder / "assets/LevelDatas/LevelData_0001.json", level},
        {"file://localhost" + folder / "secret.txt", "outside"},
        {"FILE://" + folder / "secret.txt", "outside"},
        {"asset:///LevelDatas/LevelData_0001.json", level},
        {"asset:///with%20space.txt", "spaced"},
    };
    for (const Case& c : cases) {
        WebRequest request(c.url);
        EXPECT_TRUE(request.isDone()) << c.url;
        EXPECT_FALSE(request.failed()) << c.url << ": " << request.error();
        EXPECT_EQ(request.data(), c.data) << c.url;
        // The URL is kept as written, with "FILE" in capitals and "%20" not decoded.
        EXPECT_EQ(request.url(), c.url);
    }
    EXPECT_EQ(engine.log().entries().size(), 0u);
}

TEST_F(WebRequestTest, EverythingElseDeliversNothingAndLogsOneErrorLine) {
    struct Case {
        std::string url;
        const char* line;
    };
    // "%2e%2e" decodes to "..", so the path has to be checked after decoding. With two slashes
    // instead of three, "LevelDatas" is read as a host. Lines starting "refused" are decided by
    // the URL itself, those starting "failed" by reading the file, as with the folder in the last
    // case.
    const Case cases[] = {
        {"jar:file:///base.apk!/assets/LevelDatas/LevelData_0001.json", "Web request refused: scheme not served: "},
        {"http://example.invalid/LevelData_0001.json", "Web request refused: scheme not served: "},
        {"https://example.invalid/a.json", "Web request refused: scheme not served: "},
        {"asset:///../secret.txt", "Web request refused: path leaves the asset folder: "},
        {"asset:///%2e%2e/secret.txt", "Web request refused: path leaves the asset folder: "},
        {"asset://LevelDatas/LevelData_0001.json", "Web request refused: asset URLs take no host"},
        {"file://otherhost/etc/hostname", "Web request refused: file URL names another host: "},
        {"file:///bad%zzescape", "Web request refused: malformed URL: "},
        {"no scheme at all", "Web request refused: not a URL: "},
        {"file://" + folder / "missing.json", "Web request failed: "},
        {"asset:///LevelDatas/LevelData_0099.json", "Web request failed: "},
        {"asset:///LevelDatas", "Web request failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Clearing first makes the count of one below apply to this URL alone.
        engine.log().clear();
        WebRequest request(c.url);
        EXPECT_TRUE(request.isDone());
        EXPECT_TRUE(request.failed());
        EXPECT_FALSE(request.error().empty());
        EXPECT_TRUE(request.data().empty());
        ASSERT_EQ(engine.log().entries().size(), 1u);
        const LogEntry& line = engine.log().entries().front();
        EXPECT_EQ(line.level, LogLevel::Error);
        // rfind with position 0 can only match at the start, so this tests for a prefix.
        EXPECT_EQ(line.text.rfind(c.line, 0), 0u) << line.text;
        EXPECT_NE(line.text.find(c.url), std::string::npos) << "the line names the URL: " << line.text;
    }
}

TEST(WebRequestWithoutEngine, StillReportsTheFailure) {
    // Makes sure no engine from an earlier test is still current, or the request would not be
    // running without one.
    ASSERT_EQ(Engine::current(), nullptr);
    WebRequest request("http://example.invalid/");
    EXPECT_TRUE(request.isDone());
    // With no engine to log to, the error string carries the reason, here without the prefix and
    // URL of a log line.
    EXPECT_EQ(request.error(), "scheme not served");
}

}  // namespace
}  // namespace tz::quarn::platform
