#pragma once
// The animation states and triggers of the game's animator controllers: a trigger of a
// state's name moves the controller into that state.
namespace tz::quarn::game::animations {

inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kBackStep = "BackStep";
inline constexpr const char* kHit = "Hit";
inline constexpr const char* kTwerk = "Twerk";
// A unit arriving on the board, bought or merged: a squash and a stretch, then rest.
inline constexpr const char* kLand = "Land";

}  // namespace tz::quarn::game::animations
