#pragma once
// The bot's session as one page a designer opens in a browser: the difficulty curve level
// by level as charts, a row per level with the map of its track, and the balance that was
// played. The page stands alone: its charts are inline SVG and its pictures data: URLs, so
// it opens from a folder, a mail or an archive with no network.
#include <cstdint>
#include <string>
#include <vector>

namespace tz::quarn::tools::bot {

struct ReportLevel {
    int level = 0;
    std::string templateName;      // the file the level played ("Levels/Level_03.json")
    int attempts = 0;
    int fails = 0;                 // attempts that ended on the fail panel (timeouts apart)
    bool won = false;
    std::vector<int> squad;        // the bot's squad at its last attempt, front slot first
    int earned = 0;                // money of the winning attempt (or the last one)
    double runSeconds = 0;         // of the winning attempt (or the last one)
    std::int64_t smallestBought = 0;  // 0: no squad the board holds wins
    std::vector<int> smallestSquad;
    std::int64_t perfectMoney = 0;
    std::vector<std::uint8_t> mapPng;  // empty: no picture could be drawn
    // The replay of the level's attempt (the winning one, or the last) and its picture
    // strip, as paths relative to the page; empty: none was written.
    std::string replayLink;
    std::string stripLink;
};

struct ReportPage {
    std::string title;
    std::string summary;      // the bot's summary lines
    std::string balanceFrom;  // where the balance came from
    std::string balanceText;  // the balance file as played
    std::vector<ReportLevel> levels;
};

// The measures the page charts, one chart each, in order.
inline constexpr const char* kReportMeasures[] = {"smallest-squad", "money", "run-time", "attempts"};

std::string reportHtml(const ReportPage& page);

// RFC 4648 base64, for data: URLs.
std::string base64(const std::vector<std::uint8_t>& bytes);

}  // namespace tz::quarn::tools::bot
