#pragma once
// Places the level's template when the scene starts and keeps its money pickups: a won
// level makes all its pickups present again.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base_manager.hpp"
#include "game/app/game_model.hpp"
#include "game/level/level.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class LevelManager : public framework::core::BaseManager {
public:
    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    // The level templates in order; each copy's root carries a Level.
    void setLevels(std::vector<platform::Prefab> levels) { _levels = std::move(levels); }
    std::size_t levelCount() const { return _levels.size(); }

    // The placed level; empty before the first frame (or when nothing could be placed).
    const platform::Ref<Level>& CurrentLevel() const { return _currentLevel; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

    // The level is won: every pickup of the placed level is present again next time.
    void ResetCollectMoney();
    // Copies the template of the current level number into the scene.
    void PlaceLevel();

    // Index of the template for a level number among `templateCount` templates: levels 1
    // to 16 walk through them in order, later ones skip the first.
    static std::int32_t TemplateIndexFor(std::int32_t level, std::int32_t templateCount);

protected:
    void onFirstFrame() override { PlaceLevel(); }

private:
    std::shared_ptr<GameModel> _gameModel;
    std::vector<platform::Prefab> _levels;
    platform::Ref<Level> _currentLevel;
};

}  // namespace tz::quarn::game
