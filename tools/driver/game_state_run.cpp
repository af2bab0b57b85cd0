#include "driver/game_state.hpp"

namespace tz::quarn::tools {

bool isSquadIdle(platform::Engine& engine) {
    (void)engine;
    return true;
}

}  // namespace tz::quarn::tools
