/*
 * Runs the bot for a number of levels, passing each of its command lines to the driver and
 * returning the answer, while its report is discarded.
 */
#include "bot_session.hpp"

#include <ostream>
#include <streambuf>
#include <string>

#include "bot/bot.hpp"

namespace tz::quarn::bench {

namespace {
class ThrownAwayReport : public std::streambuf {
protected:
    // Returning the character signals success, so the stream stays good.
    int overflow(int c) override { return c; }
};
}  // namespace

void playBotLevels(tools::Driver& driver, int levels) {
    ThrownAwayReport nothing;
    std::ostream report(&nothing);
    tools::bot::Bot bot(
        [&driver](const std::string& line) {
            std::string answer;
            driver.runLine(line, answer);
            return answer;
        },
        report);
    bot.run(levels);
}

}  // namespace tz::quarn::bench
