#pragma once
// What the driver reads out of the running game. Each area of the game has its own file
// (game_state_board.cpp, game_state_screens.cpp, game_state_run.cpp, game_state_level.cpp)
// so that the fields of one area are written in one place.
#include <optional>
#include <string>

#include "driver/driver.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::tools {

// A number as the protocol prints it: whole values without a decimal point.
Json number(double value);
// Rounded to 1/1000 so that float noise does not show in the protocol.
double rounded(float v);
Json roundedPosition(const platform::Vec3& p);

void writeGameState(platform::Engine& engine, Json& out);

// Board: "slots", "squad" (game_state_board.cpp).
void writeBoardState(platform::Engine& engine, Json& out);
// Screen point of the unit standing on slot `slot`, or nothing when no unit stands there.
std::optional<platform::Vec2> unitScreenPoint(platform::Engine& engine, int slot);
// Screen point above slot `slot` where a dragged unit finds that slot, or nothing.
std::optional<platform::Vec2> slotScreenPoint(platform::Engine& engine, int slot);
// A screen point away from the board: a unit released there finds no slot.
platform::Vec2 offBoardScreenPoint(platform::Engine& engine);

// Screens: "phase", "panels", "buttons", "labels", "hand", "audio", "haptics_on"
// (game_state_screens.cpp).
void writeScreenState(platform::Engine& engine, Json& out);
// The screen rectangle's centre of the control that `tap NAME` presses, or nothing when
// the scene has no such control.
std::optional<platform::Vec2> controlCentre(platform::Engine& engine, const std::string& name);
bool isPanelOpen(platform::Engine& engine, const std::string& panel);

// Run: true when no unit is running or stepping back (game_state_run.cpp).
bool isSquadIdle(platform::Engine& engine);

// Level: "hazards", "pickups", "level_template", "level_end" (game_state_level.cpp).
void writeLevelState(platform::Engine& engine, Json& out);

}  // namespace tz::quarn::tools
