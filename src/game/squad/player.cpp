/*
 * Turns a unit's level into its look, health and damage on the first active frame, then adjusts
 * them as it takes hits and catches balls. setSceneRefs has to run before that frame, because
 * ApplyLevel reads the references and subscribes to the trigger through them. Trigger events come
 * back through the handlers, which upgrade the unit or pass the money on to its own listeners.
 * Health changes go through SetHealth, so Death and its listeners can run in the middle of a hit.
 */
#include "game/squad/player.hpp"

#include <string>

#include "game/app/balance_cache.hpp"
#include "game/squad/player_trigger.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tz::quarn::game {

namespace {

// Entry `level` − 1 of a list, or nullptr past either end (a template with short lists
// shows nothing there rather than reading out of bounds).
template <class T>
const T* entryForLevel(const std::vector<T>& list, std::int32_t level) {
    // Level 0 needs its own test: it would pass the size check and then index far out of bounds.
    // With 3 entries, level 3 gives index 2 and level 4 gives nullptr.
    if (level < 1 || static_cast<std::size_t>(level) > list.size()) return nullptr;
    return &list[static_cast<std::size_t>(level - 1)];
}

}  // namespace

void Player::setSceneRefs(const SceneRefs& refs) {
    _animator = refs.animators;
    _levelText = refs.levelText;
    _bodyParts = refs.bodyParts;
    _ballsList = refs.balls;
    _col = refs.col;
    _playerTrigger = refs.playerTrigger;
    _hitParticle = refs.hitParticle;
    _spriteOutlines = refs.spriteOutlines;
    _spriteInner = refs.spriteInner;
    _outlineImage = refs.outlineImage;
    _innerImage = refs.innerImage;
}

void Player::onFirstFrame() { ApplyLevel(); }

void Player::PrepareForRun(std::size_t squadSize) {
    platform::prepareEffect(scene(), _hitParticle);
    if (PlayerTrigger* trigger = _playerTrigger.get()) trigger->PrepareForRun(squadSize);
    // The balls of every other unit may end up on this one.
    gameObject().reserveChildren(_ballsList.size() * squadSize);
}

std::int32_t Player::* Player::gainMoneyField(HazardKind kind) {
    switch (kind) {
        case HazardKind::Enemy: return &Player::_gainMoneyEnemy;
        case HazardKind::Obstacle: return &Player::_gainMoneyObstacle;
        // Wall leaves the switch for the shared return below, which also answers for a value
        // outside the enumerators.
        case HazardKind::Wall: break;
    }
    return &Player::_gainMoneyWall;
}

void Player::ApplyBalance() {
    const Balance& balance = BalanceCache::of(engine()).current();
    applyBalance(balance.unit);
    for (const HazardKindRow& row : kHazardKinds) this->*gainMoneyField(row.kind) = hazardReward(balance.economy, row.kind);
    _run = balance.run;
}

void Player::ApplyLevel() {
    // Must come first: the ball tiers, health and damage worked out below all read the fields it
    // fills.
    ApplyBalance();
    const std::int32_t level = _level;
    ShowLevelText(level);

    if (const auto* body = entryForLevel(_bodyParts, level)) {
        if (platform::GameObject* part = body->get()) part->setActive(true);
    }
    // With tiers of {3, 6}, level 3 shows entry 0, level 4 entry 1 and level 7 entry 2. The size
    // check covers a template with fewer balls.
    const std::size_t ball = BallEntryForLevel(level);
    if (ball < _ballsList.size()) {
        if (platform::GameObject* b = _ballsList[ball].get()) b->setActive(true);
    }
    ShowBadge(level);

    if (PlayerTrigger* trigger = _playerTrigger.get()) {
        // The callbacks capture this unit, so their ids are kept for onDestroy to remove them
        // before the unit is gone.
        _ballEnterId = trigger->OnBallEnter.add([this](platform::Collider& cld) { OnBallEnterHandler(cld); });
        _moneyTriggerId = trigger->OnMoneyTrigger.add([this](std::int32_t money) { OnMoneyTriggerHandler(money); });
    }

    // Set before SetHealth, which can call Death at once; a listener then already sees the level
    // as applied.
    _levelApplied = true;
    SetHealth(HealthAtLevel(level));
    _damage = DamageAtLevel(level);

    if (const auto* body = entryForLevel(_bodyParts, level)) {
        if (platform::GameObject* part = body->get()) {
            if (auto* skin = part->getComponentInChildren<platform::SkinnedMeshRenderer>(true)) {
                // Level 1 gives an offset of 1.0 and level 3 gives 0.87.
                skin->material().setTextureOffset(platform::kBaseMap, platform::Vec2(0.0f, TextureOffsetForLevel(level)));
            }
        }
    }
}

void Player::ShowLevelText(std::int32_t shownLevel) {
    if (platform::WorldLabel* label = _levelText.get()) label->setText(std::to_string(shownLevel));
}

void Player::ShowBadge(std::int32_t shownLevel) {
    if (platform::ImageGraphic* inner = _innerImage.get()) {
        if (const auto* sprite = entryForLevel(_spriteInner, shownLevel)) inner->setSprite(*sprite);
    }
    if (platform::ImageGraphic* outline = _outlineImage.get()) {
        if (const auto* sprite = entryForLevel(_spriteOutlines, shownLevel)) outline->setSprite(*sprite);
    }
}

void Player::onDestroy() {
    if (PlayerTrigger* trigger = _playerTrigger.get()) {
        trigger->OnBallEnter.remove(_ballEnterId);
        trigger->OnMoneyTrigger.remove(_moneyTriggerId);
    }
    _ballEnterId = _moneyTriggerId = 0;
}

void Player::PlayAnimation(const std::string& animationName) {
    for (const auto& animator : _animator) {
        if (platform::Animator* a = animator.get()) a->setTrigger(animationName);
    }
}

void Player::SetDefaultPosition() { transform().setPosition(_startPosition); }

void Player::UpdateHealth(std::int32_t damage) {
    SetHealth(_health - damage);
    if (platform::ImageGraphic* inner = _innerImage.get()) {
        const float bought = static_cast<float>(HealthAtLevel(_level));
        // The fill grows as health drops: 75 left of a bought 100 fills 0.25.
        inner->setFillAmount(1.0f - static_cast<float>(_health) / bought);
    }
}

void Player::UpgradePlayer(platform::Collider& ballCollider) {
    platform::GameObject& ball = ballCollider.gameObject();
    for (const auto& own : _ballsList) {
        // The unit's own balls are recognised by identity and ignored, so touching one neither
        // destroys it nor raises the level.
        if (own.get() == &ball) return;
    }
    ++_catchBall;
    scene().destroy(ball);
    // Adds to the current health, so damage already taken remains: 40 with an increase of 10
    // becomes 50. _level stays as bought, and only the label and badge count the catch.
    SetHealth(_health + _healthIncrease);
    _damage += _damageIncrease;
    ShowLevelText(ShownLevel());
    ShowBadge(ShownLevel());
}

void Player::OnBallEnterHandler(platform::Collider& cld) { UpgradePlayer(cld); }

void Player::OnMoneyTriggerHandler(std::int32_t money) { OnMoneyTrigger.invoke(money); }

void Player::OnLevelEndHandler() { OnLevelEnd.invoke(); }

void Player::Death() {
    // Both tweens stop before listeners hear of the fall, so neither keeps moving the unit
    // meanwhile.
    KillMoveTween();
    KillBackStepTween();
    OnDestroy.invoke(*this, false);
}

}  // namespace tz::quarn::game
