#pragma once
// The root of a placed level template: it knows the level's money pickups in their fixed
// order, and which template it was made from.
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/money.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"

namespace tz::quarn::game {

struct LevelParts {
    std::vector<platform::Ref<Money>> _moneyList;
    std::int32_t _templateIndex = 0;  // position of the template in the level list
    std::string _templateName;        // its file, for messages and tools
};

class Level : public platform::Component, public platform::WithParts<LevelParts> {
public:

    // Numbers the pickups in list order and hides the ones already collected.
    void SetIdMoney();
    // Every pickup of the list counts as present again from the next scene load on.
    void ResetCollectMoney();

};

}  // namespace tz::quarn::game
