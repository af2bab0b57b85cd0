/*
 * Checks the notice panel and its word wrapping. The panel is shown over a game button and the
 * same point is tapped twice: the first tap dismisses the notice, the second reaches the button.
 */
#include "platform/ui/notice_panel.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "ui_fixture.hpp"

namespace tz::quarn::platform {
namespace {

class NoticePanelTest : public UiFixture {};

TEST_F(NoticePanelTest, CoversTheGameUntilATapPutsItAway) {
    int gameClicks = 0;
    element("game button", at({100, 100}, {200, 100})).addComponent<Button>().onClick().add([&] { ++gameClicks; });
    int dismissed = 0;
    showNoticePanel(*scene, "The data folder is in use by another running game. This window plays without saving.",
                    [&] { ++dismissed; });
    const Vec2 onTheGameButton{200, 150};

    ASSERT_TRUE(ui->claimPress(0, onTheGameButton));
    ui->releasePress(0, onTheGameButton);
    EXPECT_EQ(gameClicks, 0) << "the notice takes the tap, not what is under it";
    EXPECT_EQ(dismissed, 1);
    // The panel leaves the scene by the end of this frame, so the second tap has to come after it.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(scene->find("HostNotice"), nullptr);

    ASSERT_TRUE(ui->claimPress(0, onTheGameButton));
    ui->releasePress(0, onTheGameButton);
    EXPECT_EQ(gameClicks, 1);
}

// "one two" is exactly 7 wide and stays together; runs of spaces shrink to one, and a word longer
// than the width gets its own line uncut.
TEST(WrapWords, BreaksAtSpacesWithinTheWidth) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* lines;
    };
    const Case cases[] = {
        {"one two three", 7, "one two\nthree"},
        {"  spaced   out  ", 20, "spaced out"},
        {"a verylongwordindeed b", 5, "a\nverylongwordindeed\nb"},
        {"", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapWords(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace tz::quarn::platform
