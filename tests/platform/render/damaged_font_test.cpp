// A UI font cut short or with bytes changed on its way to the device: the baker used to read
// past the end of the file (a heap overflow under ASan, SIGSEGV in release) while the window
// and the page started. Now such a font is refused with a reason, as a missing one is, and the
// game starts without text.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/offscreen/screenshot.hpp"
#include "platform/core/log.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/text_font.hpp"
#include "platform/store/fresh_folder.hpp"
#include "render_fixture.hpp"

namespace tz::quarn::platform {
namespace {

const std::string& shippedFont() {
    static const std::string bytes = [] {
        Log log;
        return loadUiFont(log);
    }();
    return bytes;
}

std::uint32_t u32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Where the table directory lists a table of the font.
std::size_t recordOf(const std::string& font, const char* tag) {
    const std::size_t count = static_cast<std::size_t>(static_cast<unsigned char>(font[4])) << 8 |
                              static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < count; ++i) {
        if (font.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// Where a table of the font starts.
std::size_t tableAt(const std::string& font, const char* tag) { return u32(font, recordOf(font, tag) + 8); }

void put16(std::string& font, std::size_t at, std::uint16_t value) {
    font[at] = static_cast<char>(value >> 8);
    font[at + 1] = static_cast<char>(value & 0xff);
}

// Bakes `font` into a fresh atlas; the reason when it is refused.
bool bakes(const std::string& font, std::string& error) {
    AlphaImage image(1024, 1024);
    TextFont baked;
    // A copy of exactly the file's size, so that a read past its end reaches the heap's redzone.
    const std::string exact(font.data(), font.size());
    return baked.bake(exact, image, 0, error);
}

TEST(DamagedFont, TheShippedFontPassesTheCheck) {
    ASSERT_FALSE(shippedFont().empty());
    std::string error;
    EXPECT_TRUE(bakes(shippedFont(), error)) << error;
}

TEST(DamagedFont, CutShortOrChangedFontsAreRefusedWithAReason) {
    const std::string& good = shippedFont();
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        std::string what;
        std::function<void(std::string&)> damage;
    };
    std::vector<Case> cases;
    for (int percent : {20, 30, 40, 50, 60, 70, 80, 90, 99}) {
        cases.push_back({"cut to " + std::to_string(percent) + " %",
                         [percent](std::string& f) { f.resize(f.size() * static_cast<std::size_t>(percent) / 100); }});
    }
    cases.push_back({"a table past the end", [](std::string& f) { put16(f, 12 + 8, 0xffff); }});
    cases.push_back({"no horizontal metrics", [](std::string& f) { put16(f, tableAt(f, "hhea") + 34, 0); }});
    cases.push_back({"more glyphs than the tables hold", [](std::string& f) { put16(f, tableAt(f, "maxp") + 4, 0xffff); }});
    // The baker takes a table at offset 0 for a missing one and then trusts 65535 glyphs.
    cases.push_back({"the glyph count's table at offset 0", [](std::string& f) {
                         put16(f, recordOf(f, "maxp") + 8, 0);
                         put16(f, recordOf(f, "maxp") + 10, 0);
                     }});
    cases.push_back({"a glyph offset past the glyphs", [](std::string& f) { put16(f, tableAt(f, "loca") + 8, 0xffff); }});
    cases.push_back({"a glyph with countless contours",
                     [](std::string& f) { put16(f, tableAt(f, "glyf") + 0, 0x7fff); }});
    cases.push_back({"a glyph made of itself", [](std::string& f) { put16(f, tableAt(f, "glyf") + 0, 0xffff); }});
    cases.push_back({"no line height", [](std::string& f) {
                         put16(f, tableAt(f, "hhea") + 4, 0);
                         put16(f, tableAt(f, "hhea") + 6, 0);
                     }});
    cases.push_back({"an unknown character map format", [](std::string& f) {
                         const std::size_t cmap = tableAt(f, "cmap");
                         for (std::size_t i = 0; i < 2; ++i) put16(f, cmap + u32(f, cmap + 4 + 8 * i + 4), 2);
                     }});
    cases.push_back({"a character map with countless segments", [](std::string& f) {
                         const std::size_t cmap = tableAt(f, "cmap");
                         for (std::size_t i = 0; i < 2; ++i) put16(f, cmap + u32(f, cmap + 4 + 8 * i + 4) + 6, 0xfffe);
                     }});
    cases.push_back({"a broken search of the character map", [](std::string& f) {
                         const std::size_t cmap = tableAt(f, "cmap");
                         for (std::size_t i = 0; i < 2; ++i) put16(f, cmap + u32(f, cmap + 4 + 8 * i + 4) + 10, 0xffff);
                     }});
    for (const Case& c : cases) {
        std::string font = good;
        c.damage(font);
        std::string error;
        EXPECT_FALSE(bakes(font, error)) << c.what;
        EXPECT_NE(error.find("the font file cannot be used: "), std::string::npos) << c.what << ": " << error;
    }
}

// Bytes changed anywhere: the font either still bakes or is refused with a reason, and the
// baker never reads outside the file (the sanitizer build would stop here).
TEST(DamagedFont, ABadByteAnywhereNeverBreaksTheBaker) {
    const std::string& good = shippedFont();
    for (std::size_t at = 0; at < good.size(); at += 53) {
        for (char value : {'\x00', '\x7f', '\xff'}) {
            std::string font = good;
            font[at] = value;
            std::string error;
            if (!bakes(font, error)) {
                EXPECT_FALSE(error.empty()) << "byte " << at;
            }
        }
    }
}

// The renderer starts on a damaged font as it does without one: it says so and draws the
// frame without text.
TEST(DamagedFont, TheRendererStartsWithoutTextOnADamagedFont) {
    std::string reason;
    if (!offscreenAvailable(reason)) GTEST_SKIP() << "no offscreen GL here: " << reason;
    testing::FreshFolder folder;
    std::string font = shippedFont();
    font.resize(font.size() / 2);
    testing::writeBytes(folder / "fonts/ui.ttf", font);
    setAssetFolder(folder.path());
    auto engine = testing::demoEngine(64, 96, 1);
    RgbaPicture picture;
    std::string error;
    EXPECT_TRUE(renderOffscreen(*engine, picture, error)) << error;
    setAssetFolder("");
    EXPECT_TRUE(engine->log().contains("The UI font could not be used (the font file cannot be used: "));
    EXPECT_EQ(picture.width, 64);
}

}  // namespace
}  // namespace tz::quarn::platform
