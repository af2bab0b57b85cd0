#include "driver/game_state.hpp"

namespace tz::quarn::tools {

void writeLevelState(platform::Engine& engine, Json& out) {
    (void)engine;
    out["hazards"] = Json::array();
    out["pickups"] = Json::array();
    out["level_template"] = 0;
    out["level_end"] = Json{{"count", 0}};
}

}  // namespace tz::quarn::tools
