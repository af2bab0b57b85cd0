/*
 * Creates and finds the tagged object behind the common audio source; the lookup creates nothing,
 * so a scene without that object needs ensureSharedSound first.
 */
#include "game/app/shared_sound.hpp"

#include "platform/core/game_object.hpp"

namespace tz::quarn::game {

void ensureSharedSound(platform::Scene& scene) {
    if (findSharedSound(scene)) return;
    platform::GameObject& sound = scene.createObject("Sound");
    sound.setTag(kSharedSoundTag);
    sound.addComponent<platform::AudioSource>();
}

platform::Ref<platform::AudioSource> findSharedSound(platform::Scene& scene) {
    platform::GameObject* sound = scene.findWithTag(kSharedSoundTag);
    // Without a tagged object the ref is empty.
    return sound ? sound->getRef<platform::AudioSource>() : platform::Ref<platform::AudioSource>();
}

}  // namespace tz::quarn::game
