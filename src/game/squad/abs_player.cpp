/*
 * Stores a unit's health and the numbers it scales by; applyBalance replaces only those numbers,
 * so health and damage already set stay unchanged.
 */
#include "game/squad/abs_player.hpp"

namespace tz::quarn::game {

void AbsPlayer::SetHealth(std::int32_t health) {
    _health = health;
    if (_health <= 0) Death();
}

void AbsPlayer::applyBalance(const UnitBalance& balance) {
    _baseHealth = balance.baseHealth;
    _baseDamage = balance.baseDamage;
    _healthIncrease = balance.healthIncrease;
    _damageIncrease = balance.damageIncrease;
    _ballTiers = balance.ballTiers;
}

}  // namespace tz::quarn::game
