/*
 * Judges level templates by letting a bot play them. A judgement tallies what the template holds,
 * adds up the money of a perfect run and then searches for a small winning squad, one trial per
 * squad size. Templates from files are read and parsed first, and a refusal takes the place of the
 * search. The batch functions hand out templates by index to several threads; each judgement
 * builds trials of its own and each result goes to its own slot, so the output keeps the input
 * order.
 */
#include "level/level_verdict.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#include "game/app/asset_text.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/hazard_kinds.hpp"
#include "game/level/hazard_stats.hpp"
#include "level/squad_trials.hpp"

namespace tz::quarn::tools::level {

std::int64_t perfectRunMoney(const game::LevelTemplate& level, const game::Balance& balance) {
    const game::EconomyBalance& e = balance.economy;
    std::int64_t money = 0;
    for (const game::PickupSpec& p : level.pickups) money += p.value.value_or(e.pickupValue);
    for (const game::HazardSpec& h : level.hazards) money += game::hazardReward(e, h.kind);
    std::int64_t slots = 0;
    for (const game::StopRowSpec& row : level.levelEnd.rows) slots += static_cast<std::int64_t>(row.slots.size());
    // The slots of all rows are summed before the cap: three rows of six make 18, but a board of
    // 15 units is paid for 15.
    money += std::min<std::int64_t>(slots, game::kBoardSlots) * e.stopSlotReward;
    return money;
}

namespace {
// Gaps up to this many numbers are tried in full; wider ones are halved.
constexpr std::int64_t kGapTriedInFull = 128;
}  // namespace

LevelVerdict judgeTemplate(const game::LevelTemplate& level, const game::Balance& balance, int levelNumber) {
    LevelVerdict v;
    v.file = level.name;
    v.level = levelNumber;
    for (const game::HazardSpec& h : level.hazards) {
        // Counted under the level the hazard is played at, so one template can give other tallies
        // at another level number.
        ++v.hazards[game::hazardKind(h.kind).name][game::RaisedHazardLevel(h.level, levelNumber, balance.hazard)];
    }
    for (const game::PickupSpec& p : level.pickups) ++v.pickups[p.value.value_or(balance.economy.pickupValue)];
    v.perfectMoney = perfectRunMoney(level, balance);

    SquadTrials trials(level, balance, levelNumber);
    const std::int64_t most = mostBoughtOnTheBoard();
    std::int64_t lost = 0;  // the largest number known to lose
    std::int64_t won = 0;   // the smallest number known to win
    Trial best;
    // Plays 1, 2, 4 and so on, with the last step cut to the board's limit: after 16384 comes
    // 32767, not 32768. If that loses too, the next n equals `lost` and the loop ends with `won`
    // still 0.
    for (std::int64_t n = 1; n > lost; n = std::min(n * 2, most)) {
        Trial t = trials.play(n);
        if (t.won()) {
            won = n;
            best = t;
            break;
        }
        lost = n;
    }
    // A squad of more units does not always do better (a unit more in another lane can lose
    // a fight a lone strong unit wins), so a narrow gap is tried number by number.
    if (won && won - lost <= kGapTriedInFull) {
        // Losing at 64 and winning at 128 leaves 65 to 127 to try. Going upwards, the first win is
        // the smallest of the gap, so the scan can stop there.
        for (std::int64_t n = lost + 1; n < won; ++n) {
            Trial t = trials.play(n);
            if (t.won()) {
                won = n;
                best = t;
                break;
            }
        }
        // Closes the gap, so the halving loop below does not run after a full scan.
        lost = won - 1;
    }
    // Keeps `lost` losing and `won` winning while the gap shrinks: from 256 and 512 it plays 384,
    // and after a win there 320. With a gap above 1 the middle lies strictly between both, so the
    // loop ends. `best` must change together with `won`, since its figures are reported for that
    // squad.
    while (won && won - lost > 1) {
        const std::int64_t middle = lost + (won - lost) / 2;
        Trial t = trials.play(middle);
        if (t.won()) {
            won = middle;
            best = t;
        } else {
            lost = middle;
        }
    }
    if (won) v.smallest = SmallestSquad{won, mergedSquad(won), best.earned, best.runSeconds, best.pacing};
    v.attempts = trials.attempts();
    return v;
}

std::optional<game::LevelTemplate> readTemplateFile(const std::string& path, std::string& refusal) {
    std::string reason;
    std::optional<std::string> text = game::readEditedFile(path, game::LevelTemplateLimits::kFileBytes, reason);
    if (!text) {
        refusal = "(file): cannot be read (" + reason + ")";
        return std::nullopt;
    }
    // A template that does not parse comes back empty, with the refusal filled in by the parser.
    std::optional<game::LevelTemplate> level = game::parseLevelTemplate(*text, refusal);
    if (level) level->name = path;
    return level;
}

namespace {

// Runs job(i) for every i below `count`, on up to `threads` threads that take the next i.
template <class Job>
void sideBySide(std::size_t count, unsigned threads, const Job& job) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    // The calling thread counts as one of the helpers, so `threads` of 0 or 1 starts no other
    // thread, and no more run than there are jobs.
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), count));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < helpers; ++t) pool.emplace_back(worker);
    worker();
    // The threads use `next` and `job` by reference, so they must end before this function
    // returns.
    for (std::thread& t : pool) t.join();
}

}  // namespace

std::vector<LevelVerdict> judgeTemplates(const std::vector<std::pair<std::string, game::LevelTemplate>>& templates,
                                         const game::Balance& balance, const std::vector<int>& levelNumbers,
                                         unsigned threads) {
    // Sized beforehand, so that threads write to different elements and the vector never moves
    // under them. `levelNumbers` needs an entry for each template.
    std::vector<LevelVerdict> out(templates.size());
    sideBySide(templates.size(), threads, [&](std::size_t i) {
        out[i] = judgeTemplate(templates[i].second, balance, levelNumbers[i]);
        out[i].file = templates[i].first;
    });
    return out;
}

std::vector<LevelVerdict> judgeFiles(const std::vector<std::string>& files, const game::Balance& balance,
                                     int levelNumber, unsigned threads) {
    std::vector<LevelVerdict> out(files.size());
    sideBySide(files.size(), threads, [&](std::size_t i) {
        std::string refusal;
        std::optional<game::LevelTemplate> level = readTemplateFile(files[i], refusal);
        if (level) {
            out[i] = judgeTemplate(*level, balance, levelNumber);
        } else {
            out[i].level = levelNumber;
            out[i].refusal = refusal;
        }
        out[i].file = files[i];
    });
    return out;
}

}  // namespace tz::quarn::tools::level
