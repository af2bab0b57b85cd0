#pragma once
// The approach volume in front of an enemy: a unit that runs in gets ready for the fight
// (its hit animation) and may again step back from teammates it bumps into.
#include "platform/core/component.hpp"

namespace tz::quarn::game {

class EnemyTrigger : public platform::Component {
public:
    void onTriggerEnter(platform::Collider& mine, platform::Collider& other) override;
};

}  // namespace tz::quarn::game
