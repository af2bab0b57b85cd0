/*
 * Runs all registrations inside the initialiser of a function-local static, which C++ executes
 * once even if several threads call at the same time; later calls find it done.
 */
#include "game/content/game_content.hpp"

#include "game/content/body_poses.hpp"
#include "game/content/palettes.hpp"
#include "game/content/physics_layers.hpp"
#include "game/content/sounds.hpp"
#include "game/content/sprites.hpp"
#include "platform/audio/synth_library.hpp"

namespace tz::quarn::game {

void registerGameContent() {
    static const bool registered = [] {
        palettes::registerPalettes();
        registerBodyPoses();
        registerSprites();
        layers::registerLayers();
        sounds::registerSounds(platform::synthLibrary());
        return true;
    }();
    (void)registered;
}

}  // namespace tz::quarn::game
