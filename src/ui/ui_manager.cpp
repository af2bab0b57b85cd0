/*
 * Turns incoming messages into changes of the model, calls on the presenters, sounds, SDK reports
 * and scene loads. Receive picks the handler by message type, and the handlers share the model,
 * which is changed before its figures are shown. A missing model or presenter skips the part that
 * needs it and the rest goes on. A won level is reported when the player moves on, a lost one when
 * the fail panel opens; both roads end in a reload of the game scene.
 */
#include "ui/ui_manager.hpp"
#include "game/app/balance_cache.hpp"
#include "game/app/analytics_names.hpp"

#include <cstdio>

#include "game/app/game_messages.hpp"
#include "game/app/required_ref.hpp"
#include "game/app/saturating_add.hpp"
#include "game/app/scene_paths.hpp"
#include "game/app/tutorial_stage.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/sdk/analytics_sdk.hpp"
#include "platform/sdk/publisher_sdk.hpp"
#include "ui/fail_presenter.hpp"
#include "ui/game_play_presenter.hpp"
#include "ui/level_end_count.hpp"
#include "ui/success_presenter.hpp"

namespace tz::quarn::game {

using framework::core::BaseEventArgs;
using framework::core::exactly;

std::string UIManager::ProgressionName(std::int32_t level) { return "Level" + FiveDigitLevel(level); }

std::string UIManager::LevelCompleteEventId(std::int32_t level) {
    return "LevelComplete:" + FiveDigitLevel(level) + ":PlayerCount";
}

// The presenters get the manager before the model is looked at, so they are connected even without
// one. What follows needs the model's figures.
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
    // On the first launch the start button goes away until TutorialMerge brings it back, so the
    // tutorial's purchase and merge come before a start.
    if (_gameModel->Tutorial() == tutorial::kFirstLaunch) {
        if (gamePlay) gamePlay->DeActivateStartButton();
        TutorialClickButton();
    }
    // The comparison is strict: with a minimum of 100, a wallet of 100 keeps the button and 99
    // turns it off.
    if (_gameModel->TotalMoney() < BuyButtonMinimum() && gamePlay) gamePlay->DeActivePlayerInstantiateButton();
}

std::int32_t UIManager::BuyButtonMinimum() { return BalanceCache::of(engine()).current().economy.buyButtonMinimum; }

// The two board messages are passed on with Broadcast, the others are handled here and go no
// further. A type outside the chain is ignored.
void UIManager::Receive(const BaseEventArgs& e) {
    if (exactly<CreateNewPlayerButtonEventArg>(e)) {
        // Set before the broadcast, so whoever receives the message finds the purchase already
        // noted.
        if (_gameModel) _gameModel->SetTutorial(tutorial::kBought);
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
        // The stage moves to kDone before the hint plays, so a repeated message does nothing
        // unless the stage has been set back to kMergeHintAsked.
        if (_gameModel && _gameModel->Tutorial() == tutorial::kMergeHintAsked) {
            _gameModel->SetTutorial(tutorial::kDone);
            TutorialMerge(hint->Player1Position, hint->Player2Position);
        }
    }
}

// Takes a signed change, not a new total. With 130 in the wallet and 20 for the level, -40 gives
// 90 and 20, while +10 gives 140 and 30.
void UIManager::UpdateMoney(std::int32_t moneyCount) {
    if (!_gameModel) return;
    _gameModel->SetTotalMoney(addSaturating(_gameModel->TotalMoney(), moneyCount));
    // A purchase never lowers the money of the level.
    if (moneyCount > 0) _gameModel->SetMoney(addSaturating(_gameModel->Money(), moneyCount));
    GamePlayPresenter* gamePlay = _gamePlayPresenter.get();
    if (!gamePlay) return;
    gamePlay->UpdateMoney(_gameModel->TotalMoney());
    if (_gameModel->TotalMoney() < BuyButtonMinimum()) gamePlay->DeActivePlayerInstantiateButton();
}

// The report must come first: it reads the level number and counts players in the scene still
// loaded. Finishing level 7 reports Level00007, then stores 8. The wallet is kept; the level's
// money starts again at 0.
void UIManager::NextLevel() {
    ReportLevelCompleted();
    if (_gameModel) {
        _gameModel->SetLevel(addSaturating(_gameModel->Level(), 1));
        _gameModel->SetMoney(0);
    }
    ReloadGameScene();
}

// Level and wallet stay as they are. Nothing is reported here, since OpenFailPanel already did so.
void UIManager::RestartLevel() {
    if (_gameModel) _gameModel->SetMoney(0);
    ReloadGameScene();
}

void UIManager::OpenSuccessPanel() {
    if (SuccessPresenter* success = _successPresenter.get()) {
        success->OpenSuccessPanel();
        if (_gameModel) success->UpdateLevelMoney(_gameModel->Money());
    }
    PlayOnce(_successSound);
}

void UIManager::OpenFailPanel() {
    ReportLevelFailed();
    PlayOnce(_failSound);
    if (FailPresenter* fail = _failPresenter.get()) fail->OpenFailPanel();
}

void UIManager::TutorialClickButton() {
    platform::GameObject* hand = required(_handImg, "_handImg", *this);
    GamePlayPresenter* gamePlay = _gamePlayPresenter.get();
    if (!hand || !gamePlay) return;
    hand->setActive(true);
    hand->transform().setPosition(gamePlay->GetStartButtonPos());
}

void UIManager::TutorialMerge(const platform::Vec3& pos1, const platform::Vec3& pos2) {
    if (GamePlayPresenter* gamePlay = _gamePlayPresenter.get()) gamePlay->ActivateStartButton();
    // Gone a few seconds after the first hint: from then on only the start button changes.
    platform::GameObject* hand = _handImg.get();
    if (!hand || hand->destroyRequested()) return;
    // The idle animation would fight the hint's movement.
    if (auto* idle = hand->getComponent<platform::Animator>()) scene().destroy(*idle);

    // The pointer lives on the screen overlay, which has no depth: the points' distances
    // from the camera do not move it.
    const float depth = hand->transform().position().z;
    // Only x and y come from the units: with the pointer at depth 0, (1, 2, 9) becomes (1, 2, 0).
    const platform::Vec3 from(pos1.x, pos1.y, depth);
    const platform::Vec3 to(pos2.x, pos2.y, depth);
    // The tween is given an end but no start, so the pointer must stand on the first unit before
    // it begins.
    hand->transform().setPosition(from);
    auto& tweens = scene().system<platform::TweenSystem>();
    // A hint asked again while the last one still plays takes its place.
    _handTween.kill();
    _handTween = tweens.move(hand->transform().ref(), to, kHintLegSeconds);
    _handTween.ease(platform::Ease::Linear).loops(-1, platform::LoopType::Yoyo);
    platform::Ref<platform::GameObject> handRef = _handImg;
    // The call holds a Ref and looks it up when it fires, so a pointer destroyed earlier is
    // skipped. A second hint replaces the tween but not this call, hence the time runs from the
    // first hint.
    tweens.delayedCall(kHintLifeSeconds, [handRef] {
        if (platform::GameObject* h = handRef.get()) h->scene().destroy(*h);
    }).linkTo(*hand);
}

void UIManager::ReportLevelStarted() {
    if (!_gameModel) return;
    const std::int32_t level = _gameModel->Level();
    engine().get<platform::PublisherSdk>().levelStarted(level);
    engine().get<platform::AnalyticsSdk>().progressionEvent(platform::ProgressionStatus::Start, ProgressionName(level));
}

void UIManager::ReportLevelCompleted() {
    if (!_gameModel) return;
    const std::int32_t level = _gameModel->Level();
    engine().get<platform::PublisherSdk>().levelCompleted(level);
    auto& analytics = engine().get<platform::AnalyticsSdk>();
    analytics.progressionEvent(platform::ProgressionStatus::Complete, ProgressionName(level));
    // A count of 0 is still sent as an event; the warning is for a scene that gives no count. The
    // progression event has gone out by then in both cases.
    if (auto count = levelEndPlayerCount(scene())) {
        analytics.designEvent(LevelCompleteEventId(level), *count);
    } else {
        engine().log().warning("No level end in the scene: " + LevelCompleteEventId(level) + " is not reported");
    }
}

void UIManager::ReportLevelFailed() {
    if (!_gameModel) return;
    const std::int32_t level = _gameModel->Level();
    engine().get<platform::PublisherSdk>().levelFailed(level);
    engine().get<platform::AnalyticsSdk>().progressionEvent(platform::ProgressionStatus::Fail, ProgressionName(level));
}

void UIManager::PlayOnce(const platform::AudioClip& clip) {
    platform::AudioSource* source = _audioSource.get();
    if (source && clip.valid()) source->playOneShot(clip);
}

void UIManager::ReloadGameScene() { engine().requestLoad(kGameScenePath); }

}  // namespace tz::quarn::game
