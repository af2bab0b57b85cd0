#include "game/squad/player_trigger.hpp"

#include "game/app/effect_lift.hpp"
#include "game/squad/pickup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/layers.hpp"

namespace tz::quarn::game {

void PlayerTrigger::onTriggerEnter(platform::Collider& mine, platform::Collider& other) {
    (void)mine;
    platform::GameObject& object = other.gameObject();
    if (object.layer() == platform::layerNumber(_ballLayerName)) {
        // Under the volume, so the flash rides along with the running unit.
        const platform::Vec3 at = transform().position() + kEffectLift;
        if (platform::GameObject* flash = platform::spawnEffect(scene(), _hitParticle, at)) {
            flash->transform().setParent(&transform(), true);
        }
        OnBallEnter.invoke(other);
    }
    if (IPickup* money = object.getComponent<IPickup>()) {
        OnMoneyTrigger.invoke(money->MoneyCount());
        money->Collect();
    }
}

void PlayerTrigger::PrepareForRun(std::size_t squadSize) {
    platform::prepareEffect(scene(), _hitParticle);
    gameObject().reserveChildren(squadSize);  // a unit catches at most one ball of each other
}

}  // namespace tz::quarn::game
