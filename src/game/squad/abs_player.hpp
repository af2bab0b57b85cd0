#pragma once
// What every squad unit has whatever it looks like: its level, the slot it belongs to, and
// the health and damage that follow from the level. Health is only ever changed through
// SetHealth, so that reaching zero always ends in Death().
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/app/abs_grid.hpp"
#include "game/app/balance.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::game {

class AbsPlayer : public platform::Component {
public:
    // The same for every unit and not tunable in the scene: the level application takes
    // them from the balance the engine plays (applyBalance).
    std::int32_t _baseHealth = UnitBalance{}.baseHealth;
    std::int32_t _baseDamage = UnitBalance{}.baseDamage;
    std::int32_t _healthIncrease = UnitBalance{}.healthIncrease;
    std::int32_t _damageIncrease = UnitBalance{}.damageIncrease;
    // The highest level that shows ball 0, and ball 1.
    std::array<std::int32_t, 2> _ballTiers = UnitBalance{}.ballTiers;

    std::int32_t Level() const { return _level; }
    // 0 is stored as 1: a slot saved before it held a unit reads 0.
    void SetLevel(std::int32_t level) { _level = level == 0 ? 1 : level; }

    std::int32_t Health() const { return _health; }
    // Stores the value; 0 or less calls Death(), every time.
    void SetHealth(std::int32_t health);

    std::int32_t Damage() const { return _damage; }
    void SetDamage(std::int32_t damage) { _damage = damage; }

    const std::vector<platform::Ref<platform::Animator>>& Animators() const { return _animator; }
    void SetAnimators(std::vector<platform::Ref<platform::Animator>> animators) { _animator = std::move(animators); }

    const platform::Vec3& StartPosition() const { return _startPosition; }
    void SetStartPosition(const platform::Vec3& position) { _startPosition = position; }

    const platform::Ref<AbsGrid>& Grid() const { return _grid; }
    void SetGrid(platform::Ref<AbsGrid> grid) { _grid = std::move(grid); }

    std::int32_t Column() const { return _column; }
    void SetColumn(std::int32_t column) { _column = column; }

    const platform::Ref<platform::WorldLabel>& LevelText() const { return _levelText; }
    void SetLevelText(platform::Ref<platform::WorldLabel> label) { _levelText = std::move(label); }

    bool IsStepBack() const { return _isStepBack; }
    void SetIsStepBack(bool on) { _isStepBack = on; }

    // Health at `level` as bought or merged (caught balls not counted).
    std::int32_t HealthAtLevel(std::int32_t level) const { return _baseHealth + _healthIncrease * (level - 1); }
    std::int32_t DamageAtLevel(std::int32_t level) const { return _baseDamage + _damageIncrease * (level - 1); }
    // Entry of the ball list shown at `level`.
    std::size_t BallEntryForLevel(std::int32_t level) const {
        return level <= _ballTiers[0] ? 0 : level <= _ballTiers[1] ? 1 : 2;
    }
    // Takes the unit's numbers from `balance`.
    void applyBalance(const UnitBalance& balance);

    virtual void Death() = 0;

protected:
    std::int32_t _level = 1;
    std::vector<platform::Ref<platform::Animator>> _animator;
    platform::Vec3 _startPosition{0.0f};
    platform::Ref<AbsGrid> _grid;
    std::int32_t _column = 0;
    platform::Ref<platform::WorldLabel> _levelText;
    std::int32_t _health = 0;
    std::int32_t _damage = 0;
    bool _isStepBack = false;
};

}  // namespace tz::quarn::game
