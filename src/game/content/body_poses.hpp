#pragma once
// How the game's figures move in each animation state: they run leaning forward, bob
// backwards when they step back, squash when hit, dance at the finish and breathe when
// they stand.
namespace tz::quarn::game {

void registerBodyPoses();

}  // namespace tz::quarn::game
