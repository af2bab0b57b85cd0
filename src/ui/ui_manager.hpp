#pragma once
// The manager of the screens: it adopts the three presenters, forwards the two board
// buttons' messages to the game level, keeps the wallet, level money and tutorial stage
// of the model up to date, and moves on to the next level or restarts by reloading the
// scene.
#include <cstdint>
#include <memory>

#include "framework/ui/base_ui_manager.hpp"
#include "game/app/game_model.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class GamePlayPresenter;
class SuccessPresenter;
class FailPresenter;

class UIManager : public framework::ui::BaseUIManager {
public:
    // Below this wallet the buy button stops reacting. Fixed here: it does not follow the
    // board's unit price.
    static constexpr std::int32_t kBuyButtonMinimum = 100;

    struct SceneRefs {
        platform::Ref<GamePlayPresenter> gamePlayPresenter;
        platform::Ref<SuccessPresenter> successPresenter;
        platform::Ref<FailPresenter> failPresenter;
    };
    void setSceneRefs(const SceneRefs& refs);

    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

protected:
    void onFirstFrame() override;

    // Screen, sound and SDK steps, filled in with the screens.
    void ReportLevelStarted() {}
    void ReportLevelCompleted() {}
    void ReportLevelFailed() {}
    void PlaySuccessSound() {}
    void PlayFailSound() {}
    void TutorialClickButton() {}
    void TutorialMerge(const platform::Vec3& pos1, const platform::Vec3& pos2);

private:
    void UpdateMoney(std::int32_t moneyCount);
    void NextLevel();
    void RestartLevel();
    void OpenSuccessPanel();
    void OpenFailPanel();
    void ReloadGameScene();

    std::shared_ptr<GameModel> _gameModel;
    platform::Ref<GamePlayPresenter> _gamePlayPresenter;
    platform::Ref<SuccessPresenter> _successPresenter;
    platform::Ref<FailPresenter> _failPresenter;
};

}  // namespace tz::quarn::game
