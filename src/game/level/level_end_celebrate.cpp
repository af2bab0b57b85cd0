/*
 * Starts the confetti and the clap once, when the first collider whose object carries a Player
 * enters the trigger.
 */
#include "game/level/level_end_celebrate.hpp"

#include "game/app/shared_sound.hpp"
#include "game/squad/player.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"

namespace tz::quarn::game {

void LevelEndCelebrate::onFirstFrame() {
    _audioSource = findSharedSound(scene());
}

void LevelEndCelebrate::onTriggerEnter(platform::Collider& mine, platform::Collider& other) {
    (void)mine;
    // Other objects are turned away before the flag is set, so they cannot use up the one
    // celebration.
    if (_isConfettiPlay || !other.gameObject().getComponent<Player>()) return;
    _isConfettiPlay = true;
    for (const auto& confetti : _confettiParticle) {
        if (auto* c = confetti.get()) c->play();
    }
    if (auto* source = _audioSource.get(); source && _clapSound.valid()) source->playOneShot(_clapSound);
}

}  // namespace tz::quarn::game
