#pragma once
// The root of a placed level template: it knows the level's money pickups in their fixed
// order, and which template it was made from.
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/money.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class Level : public platform::Component {
public:
    struct Content {
        std::vector<platform::Ref<Money>> moneyList;
        std::int32_t templateIndex = 0;  // position of the template in the level list
        std::string templateName;        // its file, for messages and tools
    };
    void setContent(Content content);

    // Numbers the pickups in list order and hides the ones already collected.
    void SetIdMoney();
    // Every pickup of the list counts as present again from the next scene load on.
    void ResetCollectMoney();

    const std::vector<platform::Ref<Money>>& MoneyList() const { return _moneyList; }
    std::int32_t TemplateIndex() const { return _templateIndex; }
    const std::string& TemplateName() const { return _templateName; }

private:
    std::vector<platform::Ref<Money>> _moneyList;
    std::int32_t _templateIndex = 0;
    std::string _templateName;
};

}  // namespace tz::quarn::game
