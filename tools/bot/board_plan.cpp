#include "bot/board_plan.hpp"

#include <algorithm>

namespace tz::quarn::tools::bot {

namespace {

bool isRefused(const BoardAction& a, const std::vector<BoardAction>& refused) {
    return std::find(refused.begin(), refused.end(), a) != refused.end();
}

BoardAction drag(int from, int to) {
    BoardAction a;
    a.kind = BoardAction::Kind::Drag;
    a.from = from;
    a.to = to;
    return a;
}

// Equal pairs, lowest level first: the carries of the low levels are what make the higher
// pairs. Within a level the unit further back is dropped on the one further front, so the
// merged unit keeps the front slot.
std::vector<BoardAction> mergeCandidates(const GameView& view) {
    std::vector<BoardAction> out;
    for (int level = 1; level < kTopUnitLevel; ++level) {
        std::vector<int> ids;
        for (const SlotView& s : view.slots) {
            if (s.full && s.level == level) ids.push_back(s.id);
        }
        for (std::size_t i = 0; i + 1 < ids.size(); i += 2) out.push_back(drag(ids[i + 1], ids[i]));
    }
    return out;
}

bool canBuy(const GameView& view, int unitPrice) {
    return view.buy.reacts() && view.totalMoney >= unitPrice && view.hasFreeSlot();
}

// One step of sorting the squad strongest-first onto the front slots: the first slot that
// does not yet hold the strongest unit of the slots from it onwards gets that unit (a move
// onto an empty slot, or a swap with a weaker unit; never a drop on an equal level, which
// would be a merge request).
std::vector<BoardAction> arrangeCandidates(const GameView& view) {
    const auto& slots = view.slots;
    for (std::size_t p = 0; p < slots.size(); ++p) {
        std::size_t best = p;
        for (std::size_t k = p + 1; k < slots.size(); ++k) {
            if (slots[k].full && (!slots[best].full || slots[k].level > slots[best].level)) best = k;
        }
        if (!slots[best].full) break;  // nothing stands behind p
        if (best == p) continue;
        return {drag(slots[best].id, slots[p].id)};
    }
    return {};
}

}  // namespace

std::string BoardAction::line() const {
    switch (kind) {
    case Kind::Buy: return "tap buy";
    case Kind::Drag: return "drag " + std::to_string(from) + " " + std::to_string(to);
    case Kind::Start: break;
    }
    return "tap start";
}

BoardAction nextBoardAction(const GameView& view, const std::vector<BoardAction>& refused, int unitPrice) {
    for (const BoardAction& a : mergeCandidates(view)) {
        if (!isRefused(a, refused)) return a;
    }
    BoardAction buy;
    buy.kind = BoardAction::Kind::Buy;
    if (canBuy(view, unitPrice) && !isRefused(buy, refused)) return buy;
    for (const BoardAction& a : arrangeCandidates(view)) {
        if (!isRefused(a, refused)) return a;
    }
    return BoardAction{};
}

}  // namespace tz::quarn::tools::bot
