#pragma once
// The finish of a level (tagged "LevelEnd"): its trigger is the finish line that tells
// every arriving unit it has made it, and it counts the stop slots taken in all its rows.
#include <cstdint>
#include <vector>

#include "game/app/level_end_interface.hpp"
#include "game/level/level_end_piece.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class LevelEnd : public platform::Component, public ILevelEndCount {
public:
    void setLevelEndPieces(std::vector<platform::Ref<LevelEndPiece>> pieces) { _levelEndPieces = std::move(pieces); }
    const std::vector<platform::Ref<LevelEndPiece>>& LevelEndPieces() const { return _levelEndPieces; }

    std::int32_t LevelEndCounter() const override { return _levelEndCounter; }
    void SetLevelEndCounter(std::int32_t count) { _levelEndCounter = count; }

    void onTriggerEnter(platform::Collider& mine, platform::Collider& other) override;

protected:
    void onFirstFrame() override;
    void onDestroy() override;

private:
    std::int32_t _levelEndCounter = 0;
    std::vector<platform::Ref<LevelEndPiece>> _levelEndPieces;
    std::vector<platform::ListenerId> _subscriptions;
};

}  // namespace tz::quarn::game
