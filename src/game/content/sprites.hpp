#pragma once
// The game's sprites, drawn by the renderer from their shapes: buttons and panels are
// rounded rectangles, the wallet shows a coin, the settings button a gear and the tutorial
// a pointing hand.
namespace tz::quarn::game {

namespace sprites {
inline constexpr const char* kRoundedRect = "RoundedRect";
inline constexpr const char* kCircle = "Circle";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kGear = "Gear";
inline constexpr const char* kPointer = "Pointer";  // a hand with a pointing finger, tip at the top centre
inline constexpr const char* kRing = "Ring";        // a thin circle, for a widening shock ring
}  // namespace sprites

void registerSprites();

}  // namespace tz::quarn::game
