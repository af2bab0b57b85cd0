#pragma once
#include "game/app/saved_keys.hpp"
// The book-keeping that must hold after every command of a session, read from the driver's
// `state` and `prefs` answers only: the wallet is the starting money minus the purchases plus
// the earnings, the stored squad is the board, and slots and units pair one to one.
//
// A purchase is seen as the stored squad growing: a new unit adds one level-1 unit's worth
// (2^(level-1) per unit), a merge turns two of level n into one of n+1 and keeps the worth,
// moves and swaps keep it too. Earnings are seen as the money of the level growing, which
// every positive money update raises together with the wallet.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tz::quarn::testing {

class GameLedger {
public:
    // Empty when the state and the store agree with the ledger, else what is wrong. The
    // first call only opens the books.
    std::string check(const nlohmann::json& state, const nlohmann::json& prefs) {
        const auto& p = prefs.at("prefs");
        const std::int64_t worth = squadWorth(p);
        const std::int64_t wallet = state.at("total_money").get<std::int64_t>();
        const std::int64_t money = state.at("money").get<std::int64_t>();
        const int loads = state.at("scene_loads").get<int>();
        if (!open_) {
            open_ = true;
            start_ = wallet;
        } else if (loads == loads_) {
            purchases_ += worth - worth_;
            if (money > money_) earnings_ += money - money_;
        } else if (worth != worth_) {
            return "the stored squad changed across a scene load";
        }
        worth_ = worth;
        money_ = money;
        loads_ = loads;
        if (wallet < 0) return "the wallet is negative: " + std::to_string(wallet);
        if (p.value(game::saved_keys::kTotalMoney, std::int64_t{100}) != wallet) return "the wallet shown is not the wallet stored";
        const std::int64_t expected = start_ - 100 * purchases_ + earnings_;
        if (wallet != expected) {
            return "the wallet is " + std::to_string(wallet) + ", but start " + std::to_string(start_) + " - 100 x " +
                   std::to_string(purchases_) + " purchases + " + std::to_string(earnings_) + " earned is " +
                   std::to_string(expected);
        }
        return checkBoard(state, p);
    }

    std::int64_t purchases() const { return purchases_; }
    std::int64_t earnings() const { return earnings_; }

private:
    static std::int32_t storedLevel(const nlohmann::json& prefs, int slot) {
        return prefs.value(game::saved_keys::playerLevel(slot), 0);
    }

    static std::int64_t squadWorth(const nlohmann::json& prefs) {
        std::int64_t worth = 0;
        for (int slot = 0; slot < 15; ++slot) {
            const std::int32_t level = storedLevel(prefs, slot);
            if (level > 0 && level <= 30) worth += std::int64_t{1} << (level - 1);
        }
        return worth;
    }

    static std::string checkBoard(const nlohmann::json& state, const nlohmann::json& prefs) {
        const auto& slots = state.at("slots");
        const auto& squad = state.at("squad");
        std::map<int, int> unitsOnSlot;
        std::map<int, int> levelOnSlot;
        for (const auto& unit : squad) {
            const int slot = unit.at("slot").get<int>();
            if (++unitsOnSlot[slot] > 1) return "two units stand on slot " + std::to_string(slot);
            levelOnSlot[slot] = unit.at("level").get<int>();
        }
        for (const auto& slot : slots) {
            const int id = slot.at("id").get<int>();
            const int stored = slot.at("stored_level").get<int>();
            if (stored != storedLevel(prefs, id)) return "slot " + std::to_string(id) + " shows a level the store does not hold";
            if (stored < 0 || stored > 15) return "slot " + std::to_string(id) + " holds level " + std::to_string(stored);
            if (state.at("phase") != "board") continue;
            // On the board every stored unit stands on its own slot with its own level.
            const bool full = slot.at("full").get<bool>();
            if (full != (stored != 0)) return "slot " + std::to_string(id) + " is marked full against its stored level";
            if (full && unitsOnSlot[id] != 1) return "slot " + std::to_string(id) + " is full but has no unit";
            if (full && levelOnSlot[id] != stored) return "the unit on slot " + std::to_string(id) + " is not the stored level";
            if (!full && unitsOnSlot[id] != 0) return "a unit stands on the empty slot " + std::to_string(id);
        }
        return {};
    }

    bool open_ = false;
    std::int64_t start_ = 0;
    std::int64_t purchases_ = 0;
    std::int64_t earnings_ = 0;
    std::int64_t worth_ = 0;
    std::int64_t money_ = 0;
    int loads_ = 0;
};

}  // namespace tz::quarn::testing
