#include "driver/game_state.hpp"

namespace tz::quarn::tools {

void writeBoardState(platform::Engine& engine, Json& out) {
    (void)engine;
    out["slots"] = Json::array();
    out["squad"] = Json::array();
}

std::optional<platform::Vec2> unitScreenPoint(platform::Engine& engine, int slot) {
    (void)engine;
    (void)slot;
    return std::nullopt;
}

std::optional<platform::Vec2> slotScreenPoint(platform::Engine& engine, int slot) {
    (void)engine;
    (void)slot;
    return std::nullopt;
}

platform::Vec2 offBoardScreenPoint(platform::Engine& engine) {
    return platform::Vec2(20.0f, static_cast<float>(engine.screen().height) * 0.5f);
}

}  // namespace tz::quarn::tools
