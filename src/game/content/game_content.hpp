#pragma once
// The game's looks and sounds, handed to the engine layer: palettes, body poses, sprite
// shapes, physics layer names and the synthesized sounds. Registered once per process at
// start-up, before a host opens its sound device or builds its renderer.
namespace tz::quarn::game {

// Registers everything above the first time; later calls do nothing.
void registerGameContent();

}  // namespace tz::quarn::game
