/*
 * Checks that a notice shown over a game closes at the next press without taking that press from
 * the controls below, and that text wraps at spaces. Presses go straight to the canvas, while two
 * counters record button clicks and dismissals. A frame runs after each notice is shown and again
 * before the scene is searched to confirm it has gone.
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

TEST_F(NoticePanelTest, TheNextTapPutsItAwayAndStillReachesTheControlUnderIt) {
    int gameClicks = 0;
    element("game button", at({100, 100}, {200, 100})).addComponent<Button>().onClick().add([&] { ++gameClicks; });
    int dismissed = 0;
    showNoticePanel(*scene, "The data folder is in use by another running game. This window plays without saving.",
                    [&] { ++dismissed; });
    engine.frame(1.0 / 60.0);
    ASSERT_NE(scene->find("HostNotice"), nullptr);
    const Vec2 onTheGameButton{200, 150};

    ASSERT_TRUE(ui->claimPress(0, onTheGameButton));
    ui->releasePress(0, onTheGameButton);
    EXPECT_EQ(gameClicks, 1) << "the tap meant for the button reaches it through the notice";
    EXPECT_EQ(dismissed, 1);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(scene->find("HostNotice"), nullptr);

    // A tap on nothing puts a notice away too, once.
    showNoticePanel(*scene, "Another notice.", [&] { ++dismissed; });
    engine.frame(1.0 / 60.0);
    // Neither press hits a control, so both go unclaimed, yet the first raises dismissed from 1 to
    // 2. The second comes before another frame has run and must not call the callback again.
    EXPECT_FALSE(ui->claimPress(1, Vec2(600, 600)));
    EXPECT_FALSE(ui->claimPress(2, Vec2(610, 600)));
    EXPECT_EQ(dismissed, 2);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(scene->find("HostNotice"), nullptr);
    ASSERT_TRUE(ui->claimPress(0, onTheGameButton));
    ui->releasePress(0, onTheGameButton);
    EXPECT_EQ(gameClicks, 2);
}

TEST(WrapWords, BreaksAtSpacesWithinTheWidth) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* lines;
    };
    // "one two" is exactly 7 characters, so a line may fill the width; the 18-letter word at width
    // 5 stays uncut on its own line.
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
