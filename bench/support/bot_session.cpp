/*
 * Plays the bot in-process: sendTo turns each line the bot sends into a runLine call on the
 * caller's driver and hands back the answer. Both entry points build their own bot over that
 * driver, which must outlive the call.
 */
#include "bot_session.hpp"

#include <ostream>
#include <streambuf>
#include <string>

#include "bot/bot.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::bench {

namespace {
class ThrownAwayReport : public std::streambuf {
protected:
    // Returning the character counts as success; an end-of-file value would put the report stream
    // in a failed state.
    int overflow(int c) override { return c; }
};

tools::bot::SendLine sendTo(tools::Driver& driver) {
    return [&driver](const std::string& line) {
        std::string answer;
        driver.runLine(line, answer);
        return answer;
    };
}
}  // namespace

void playBotLevels(tools::Driver& driver, int levels) {
    ThrownAwayReport nothing;
    std::ostream report(&nothing);
    tools::bot::Bot bot(sendTo(driver), report);
    bot.run(levels);
}

bool playBotLevelsOneAtATime(tools::Driver& driver, int levels, std::string& why) {
    ThrownAwayReport nothing;
    std::ostream report(&nothing);
    tools::bot::Bot bot(sendTo(driver), report, tools::bot::BotLimits{}, tools::bot::RowMemory::CountsOnly);
    auto& log = driver.engine().log();
    for (int level = 1; level <= levels; ++level) {
        if (bot.run(1) != 0) {
            why = "level " + std::to_string(level) + ": " + bot.error();
            return false;
        }
        for (const auto& e : log.entries()) {
            if (e.level == platform::LogLevel::Error) {
                why = "level " + std::to_string(level) + ": " + e.text;
                return false;
            }
        }
        // Without this, old entries would be scanned again after each later level, and the log
        // would keep growing.
        log.clear();
    }
    return true;
}

}  // namespace tz::quarn::bench
