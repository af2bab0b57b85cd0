#include "game/level/level.hpp"

#include "platform/core/game_object.hpp"

namespace tz::quarn::game {

void Level::SetIdMoney() {
    for (std::size_t i = 0; i < _moneyList.size(); ++i) {
        Money* money = _moneyList[i].get();
        if (!money) continue;
        money->SetID(static_cast<std::int32_t>(i));
        // Every flag is stored from the start, as 0 until taken (as a win leaves them), so
        // that taking a pickup during the run updates a stored value instead of adding one.
        if (!money->HasCollectMoney()) money->SetCollectMoney(0);
        if (money->CollectMoney() == 1) money->gameObject().setActive(false);
    }
}

void Level::ResetCollectMoney() {
    for (const platform::Ref<Money>& ref : _moneyList) {
        if (Money* money = ref.get()) money->SetCollectMoney(0);
    }
}

}  // namespace tz::quarn::game
