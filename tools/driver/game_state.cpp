#include "driver/game_state.hpp"

#include "platform/store/pref_store.hpp"

namespace tz::quarn::tools {

void writeGameState(platform::Engine& engine, Json& out) {
    auto& store = engine.get<platform::PrefStore>();
    out["time_scale"] = engine.time().timeScale;
    out["scene_loads"] = engine.sceneLoads();
    out["level"] = store.getInt("Level", 1);
    out["total_money"] = store.getInt("TotalMoney", 100);
    out["money"] = store.getInt("Money", 0);
    out["tutorial"] = store.getInt("Tutorial", 0);
    out["screen"] = Json::array({engine.screen().width, engine.screen().height});
}

}  // namespace tz::quarn::tools
