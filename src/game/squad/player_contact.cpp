// What happens when a running unit bumps into something solid: a hazard and the unit trade
// their damage in one go, and a teammate in the way makes the unit step back.
#include "game/level/enemy.hpp"
#include "game/level/obstacle.hpp"
#include "game/level/wall_obstacle.hpp"
#include "game/squad/player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/layers.hpp"

namespace tz::quarn::game {

namespace {

const platform::Vec3 kEffectLift{0.0f, 0.5f, 0.0f};

// Both sides lose the other's damage; the hazard's damage is read after its own hit. True
// when the hazard is still standing.
bool trade(Player& unit, AbsEnemy& hazard) {
    hazard.UpdateHealth(unit.Damage());
    unit.UpdateHealth(hazard.Damage());
    if (platform::Haptics* haptics = unit.engine().find<platform::Haptics>()) {
        haptics->play(platform::HapticPreset::LightImpact);
    }
    return hazard.Health() > 0;
}

void spawnHit(Player& unit, AbsEnemy& hazard) {
    platform::spawnEffect(unit.scene(), unit.HitParticle(), hazard.transform().position() + kEffectLift);
}

}  // namespace

void Player::onContactEnter(platform::Collider& mine, platform::Collider& other) {
    // Only the unit's own body fights; any other collider on its object does not.
    if (const platform::Collider* body = _col.get(); body && body != &mine) return;
    platform::GameObject& object = other.gameObject();
    if (object.layer() == platform::layerNumber(_enemyLayerName)) {
        if (Enemy* enemy = object.getComponent<Enemy>()) {
            CheckEnemyCollision(*enemy);
        } else if (WallObstacle* wall = object.getComponent<WallObstacle>()) {
            CheckWallCollision(*wall);
        } else if (Obstacle* obstacle = object.getComponent<Obstacle>()) {
            CheckObstacleCollision(*obstacle);
        }
        _isHitEnemy = true;
    }
    // A unit held up by a hazard does not also step back from the teammates behind it.
    if (object.layer() == platform::layerNumber(_playerLayerName) && !IsStepBack() && !_isHitEnemy) BackStepMove();
}

// A unit that falls in the trade has already been let go by the player manager, so a
// hazard it brings down with it earns nothing; if the hazard stands, the step back runs on
// the fallen unit until its object goes at the end of the frame.
void Player::CheckEnemyCollision(Enemy& enemy) {
    if (trade(*this, enemy)) {
        enemy.PlayHitAnim("Hit");
        spawnHit(*this, enemy);
        BackStepMove();
    } else {
        OnMoneyTrigger.invoke(_gainMoneyEnemy);
    }
}

void Player::CheckWallCollision(WallObstacle& wall) {
    if (trade(*this, wall)) {
        spawnHit(*this, wall);
        BackStepMove();
    } else {
        OnMoneyTrigger.invoke(_gainMoneyWall);
    }
}

void Player::CheckObstacleCollision(Obstacle& obstacle) {
    if (trade(*this, obstacle)) {
        spawnHit(*this, obstacle);
        obstacle.PlayHitAnim();
        BackStepMove();
    } else {
        OnMoneyTrigger.invoke(_gainMoneyObstacle);
    }
}

}  // namespace tz::quarn::game
