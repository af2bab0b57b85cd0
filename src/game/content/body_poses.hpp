#pragma once
// How the game's figures move in each animation state, about their feet and in world
// units: they run with a bouncing, waddling stride leaning into it, bob backwards when they
// step back, squash when hit, dance at the finish, breathe when they stand, and land with a
// squash and a stretch when they arrive on the board (bought or merged).
namespace tz::quarn::game {

void registerBodyPoses();

}  // namespace tz::quarn::game
