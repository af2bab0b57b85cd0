/*
 * Builds a complete level in code, with no file to read. Along z it runs from a pickup at 6
 * through the wall at 12 and a pickup at 18 to the finish line at 30, with the last stops at 35,
 * inside the track length of 40.
 */
#include "game/level/builtin_level.hpp"

namespace tz::quarn::game {

namespace {

LevelTemplate makeBuiltInLevel() {
    LevelTemplate level;
    level.name = kBuiltInLevelName;
    level.trackLength = 40.0f;
    // One wall that every lane fights, so that a squad can lose here as well as win.
    HazardSpec wall;
    wall.kind = HazardKind::Wall;
    wall.level = 1;
    wall.position = {0.0f, 0.0f, 12.0f};
    wall.size = {5.0f, 1.5f, 0.5f};
    level.hazards.push_back(wall);
    level.pickups.push_back({{-1.0f, 0.5f, 6.0f}, std::nullopt});
    level.pickups.push_back({{1.0f, 0.5f, 18.0f}, std::nullopt});
    level.levelEnd.finishLine = {{0.0f, 0.0f, 30.0f}, {6.0f, 2.0f, 0.5f}};
    level.levelEnd.celebration = {{0.0f, 0.0f, 31.5f}, {6.0f, 2.0f, 0.5f}};
    // Lanes lie one unit apart, from x = -2 to 2, so the wall's width of 5 spans all five.
    for (int lane = -2; lane <= 2; ++lane) {
        const auto x = static_cast<float>(lane);
        level.levelEnd.rows.push_back({{{x, 0.0f, 33.0f}, {x, 0.0f, 35.0f}}});
    }
    return level;
}

}  // namespace

const LevelTemplate& builtInLevelTemplate() {
    // Built on the first call; later calls return the same object.
    static const LevelTemplate level = makeBuiltInLevel();
    return level;
}

}  // namespace tz::quarn::game
