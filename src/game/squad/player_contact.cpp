// What happens when a running unit bumps into something solid: a hazard and the unit trade
// their damage in one go, and a teammate in the way makes the unit step back. The hazard
// tells the rest of the bump (IHazard), whatever its kind.
#include "game/squad/hazard.hpp"
#include "game/squad/player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/physics/layers.hpp"

namespace tz::quarn::game {

void Player::onContactEnter(platform::Collider& mine, platform::Collider& other) {
    // Only the unit's own body fights; any other collider on its object does not.
    if (const platform::Collider* body = _col.get(); body && body != &mine) return;
    platform::GameObject& object = other.gameObject();
    if (object.layer() == platform::layerNumber(_enemyLayerName)) {
        if (IHazard* hazard = object.getComponent<IHazard>()) ExchangeHits(*hazard);
        _isHitEnemy = true;
    }
    // A unit held up by a hazard does not also step back from the teammates behind it.
    if (object.layer() == platform::layerNumber(_playerLayerName) && !IsStepBack() && !_isHitEnemy) BackStepMove();
}

// Both sides lose the other's damage; the hazard's damage is read after its own hit. A
// unit that falls in the trade has already been let go by the player manager, so a hazard
// it brings down with it earns nothing; if the hazard stands, the step back runs on the
// fallen unit until its object goes at the end of the frame.
void Player::ExchangeHits(IHazard& hazard) {
    hazard.UpdateHealth(Damage());
    UpdateHealth(hazard.Damage());
    if (platform::Haptics* haptics = engine().find<platform::Haptics>()) {
        haptics->play(platform::HapticPreset::LightImpact);
    }
    if (hazard.Health() > 0) {
        hazard.ShowHit(*this);
        BackStepMove();
    } else {
        OnMoneyTrigger.invoke(GainMoney(hazard.Kind()));
    }
}

void Player::CheckEnemyCollision(IHazard& enemy) { ExchangeHits(enemy); }

void Player::CheckWallCollision(IHazard& wall) { ExchangeHits(wall); }

void Player::CheckObstacleCollision(IHazard& obstacle) { ExchangeHits(obstacle); }

}  // namespace tz::quarn::game
