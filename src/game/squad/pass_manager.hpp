#pragma once
// Chooses a pass receiver on request. It is not wired into the manager tree, so in play
// nothing reaches it: passing runs on the fallen unit itself.
#include <cstdint>
#include <vector>

#include "framework/core/base_manager.hpp"
#include "game/squad/player.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class PassManager : public framework::core::BaseManager {
public:
    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;
    void FindPlayerForPass(const std::vector<platform::Ref<Player>>& players, std::int32_t playerColumn);
};

}  // namespace tz::quarn::game
