#include "ui/ui_manager.hpp"

#include "game/app/game_messages.hpp"
#include "game/app/required_ref.hpp"
#include "game/app/saturating_add.hpp"
#include "game/app/scene_paths.hpp"
#include "platform/core/engine.hpp"
#include "ui/fail_presenter.hpp"
#include "ui/game_play_presenter.hpp"
#include "ui/success_presenter.hpp"

namespace tz::quarn::game {

using framework::core::BaseEventArgs;
using framework::core::exactly;

void UIManager::setSceneRefs(const SceneRefs& refs) {
    _gamePlayPresenter = refs.gamePlayPresenter;
    _successPresenter = refs.successPresenter;
    _failPresenter = refs.failPresenter;
}

void UIManager::onFirstFrame() {
    GamePlayPresenter* gamePlay = required(_gamePlayPresenter, "_gamePlayPresenter", *this);
    if (gamePlay) gamePlay->InjectManager(*this);
    if (auto* p = required(_successPresenter, "_successPresenter", *this)) p->InjectManager(*this);
    if (auto* p = required(_failPresenter, "_failPresenter", *this)) p->InjectManager(*this);
    if (!_gameModel) return;

    if (gamePlay) {
        gamePlay->UpdateMoney(_gameModel->TotalMoney());
        gamePlay->UpdateLevel(_gameModel->Level());
    }
    ReportLevelStarted();
    if (_gameModel->Tutorial() == 0) {
        if (gamePlay) gamePlay->DeActivateStartButton();
        TutorialClickButton();
    }
    if (_gameModel->TotalMoney() < kBuyButtonMinimum && gamePlay) gamePlay->DeActivePlayerInstantiateButton();
}

void UIManager::Receive(const BaseEventArgs& e) {
    if (exactly<CreateNewPlayerButtonEventArg>(e)) {
        if (_gameModel) _gameModel->SetTutorial(1);
        Broadcast(e);
    } else if (exactly<StartGameEventArgs>(e)) {
        Broadcast(e);
    } else if (auto* money = exactly<UpdateMoneyEventArgs>(e)) {
        UpdateMoney(money->MoneyCount);
    } else if (exactly<NextLevelEventArgs>(e)) {
        NextLevel();
    } else if (exactly<OpenSuccessPanelEventArgs>(e)) {
        OpenSuccessPanel();
    } else if (exactly<RestartGameEventArgs>(e)) {
        RestartLevel();
    } else if (exactly<OpenFailPanelEventArgs>(e)) {
        OpenFailPanel();
    } else if (auto* hint = exactly<TutorialMergeEventArgs>(e)) {
        if (_gameModel && _gameModel->Tutorial() == 2) {
            _gameModel->SetTutorial(3);
            TutorialMerge(hint->Player1Position, hint->Player2Position);
        }
    }
}

void UIManager::UpdateMoney(std::int32_t moneyCount) {
    if (!_gameModel) return;
    _gameModel->SetTotalMoney(addSaturating(_gameModel->TotalMoney(), moneyCount));
    // A purchase never lowers the money of the level.
    if (moneyCount > 0) _gameModel->SetMoney(addSaturating(_gameModel->Money(), moneyCount));
    GamePlayPresenter* gamePlay = _gamePlayPresenter.get();
    if (!gamePlay) return;
    gamePlay->UpdateMoney(_gameModel->TotalMoney());
    if (_gameModel->TotalMoney() < kBuyButtonMinimum) gamePlay->DeActivePlayerInstantiateButton();
}

void UIManager::NextLevel() {
    ReportLevelCompleted();
    if (_gameModel) {
        _gameModel->SetLevel(addSaturating(_gameModel->Level(), 1));
        _gameModel->SetMoney(0);
    }
    ReloadGameScene();
}

void UIManager::RestartLevel() {
    if (_gameModel) _gameModel->SetMoney(0);
    ReloadGameScene();
}

void UIManager::OpenSuccessPanel() {
    if (SuccessPresenter* success = _successPresenter.get()) {
        success->OpenSuccessPanel();
        if (_gameModel) success->UpdateLevelMoney(_gameModel->Money());
    }
    PlaySuccessSound();
}

void UIManager::OpenFailPanel() {
    ReportLevelFailed();
    PlayFailSound();
    if (FailPresenter* fail = _failPresenter.get()) fail->OpenFailPanel();
}

void UIManager::TutorialMerge(const platform::Vec3& pos1, const platform::Vec3& pos2) {
    (void)pos1, (void)pos2;
    if (GamePlayPresenter* gamePlay = _gamePlayPresenter.get()) gamePlay->ActivateStartButton();
}

void UIManager::ReloadGameScene() { engine().requestLoad(kGameScenePath); }

}  // namespace tz::quarn::game
