/*
 * Builds the driver's JSON snapshot: the saved progress and the clock are written here, then the
 * screen, board and level writers each add their own keys to the same object.
 */
#include "driver/game_state.hpp"

#include <cmath>

#include "game/app/saved_keys.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::tools {

Json number(double value) {
    // Below 9.0e15 a double holds whole numbers exactly and the cast fits: 3.0 prints as 3 and 0.5
    // stays 0.5. NaN and infinity skip the cast, which would be undefined for them.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// Widened to double first, so 1.23456f becomes 1.235 and not the nearest float to it.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

Json roundedPosition(const platform::Vec3& p) {
    return Json::array({number(rounded(p.x)), number(rounded(p.y)), number(rounded(p.z))});
}

void writeGameState(platform::Engine& engine, Json& out) {
    auto& store = engine.get<platform::PrefStore>();
    out["time_scale"] = number(engine.time().timeScale);
    out["scene_loads"] = engine.sceneLoads();
    out["level"] = store.getInt(game::saved_keys::kLevel, 1);
    out["total_money"] = store.getInt(game::saved_keys::kTotalMoney, 100);
    out["money"] = store.getInt(game::saved_keys::kMoney, 0);
    out["tutorial"] = store.getInt(game::saved_keys::kTutorial, 0);
    writeScreenState(engine, out);
    writeBoardState(engine, out);
    writeLevelState(engine, out);
    out["screen"] = Json::array({engine.screen().width, engine.screen().height});
}

}  // namespace tz::quarn::tools
