#pragma once
// The object tagged "Sound": its audio source plays the shared sound effects of the
// hazards, the pickups, the level end and the screens, so that the sound switch silences
// them all at once.
#include "platform/audio/audio_source.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

inline constexpr const char* kSharedSoundTag = "Sound";

// Makes the object with its audio source unless the scene has one already.
void ensureSharedSound(platform::Scene& scene);
// Its audio source, or empty.
platform::Ref<platform::AudioSource> findSharedSound(platform::Scene& scene);

}  // namespace tz::quarn::game
