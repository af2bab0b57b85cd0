#include "level/pacing_columns.hpp"

#include <cmath>
#include <cstdio>

namespace tz::quarn::tools::level {

namespace {

// A figure in a cell of `width`, '!' after it when it is above `most` or missing.
std::string cell(double seconds, double most, int width) {
    char buf[32];
    if (seconds < 0) std::snprintf(buf, sizeof buf, "%*s", width, "-!");
    else std::snprintf(buf, sizeof buf, "%*.2f%s", width - 1, seconds, seconds > most ? "!" : " ");
    return buf;
}

// To a millisecond, so that the sum of frames shows no float noise.
nlohmann::json figure(double seconds) {
    return seconds < 0 ? nlohmann::json(nullptr) : nlohmann::json(std::round(seconds * 1000.0) / 1000.0);
}

}  // namespace

// Each cell as wide as its heading.
constexpr int kFirstWidth = 7, kGapWidth = 6, kFinishWidth = 8;

std::string pacingHeading() { return "first_s   gap_s  finish_s"; }

std::string pacingLegend() {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "pacing of that run, in seconds of game time from the start button: the first hit or coin "
                  "(at most %g), the longest stretch without one (at most %g), the finish (at most %g); ! marks a "
                  "figure above its rule",
                  kFirstEventAtMost, kLongestGapAtMost, kFinishAtMost);
    return buf;
}

std::string pacingCells(const RunPacing* pacing) {
    if (!pacing) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%*s  %*s  %*s", kFirstWidth, "-", kGapWidth, "-", kFinishWidth, "-");
        return buf;
    }
    return cell(pacing->firstEvent, kFirstEventAtMost, kFirstWidth) + "  " +
           cell(pacing->reachedFinish() ? pacing->longestGap : -1, kLongestGapAtMost, kGapWidth) + "  " +
           cell(pacing->finish, kFinishAtMost, kFinishWidth);
}

nlohmann::json pacingJson(const RunPacing& pacing) {
    return {{"first_event", figure(pacing.firstEvent)},
            {"longest_gap", figure(pacing.reachedFinish() ? pacing.longestGap : -1)},
            {"finish", figure(pacing.finish)},
            {"keeps_pace", pacing.keepsPace()}};
}

}  // namespace tz::quarn::tools::level
