#pragma once
// The manager of the screens: it adopts the three presenters, forwards the two board
// buttons' messages to the game level, keeps the wallet, level money and tutorial stage
// of the model up to date, reports the level to both SDKs, shows the tutorial pointer and
// the merge hint, and moves on to the next level or restarts by reloading the scene.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base_ui_manager.hpp"
#include "game/app/game_model.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::game {

class GamePlayPresenter;
class SuccessPresenter;
class FailPresenter;

// The presenters the manager is the parent of (handed over with the manager tree).
struct UIManagerPresenters {
    platform::Ref<GamePlayPresenter> _gamePlayPresenter;
    platform::Ref<SuccessPresenter> _successPresenter;
    platform::Ref<FailPresenter> _failPresenter;
};

// What the screens show and play besides the presenters (handed over with the screens).
struct UIManagerScreenParts {
    platform::Ref<platform::AudioSource> _audioSource;
    platform::AudioClip _successSound;
    platform::AudioClip _failSound;
    platform::Ref<platform::GameObject> _handImg;  // the tutorial pointer (empty once destroyed)
};

class UIManager : public framework::ui::BaseUIManager, public platform::WithParts<UIManagerPresenters>,
                  public platform::WithParts<UIManagerScreenParts> {
public:
    using platform::WithParts<UIManagerPresenters>::setParts;
    using platform::WithParts<UIManagerScreenParts>::setParts;

    // Below this wallet the buy button stops reacting: the balance's own number, which does
    // not follow the board's unit price.
    std::int32_t BuyButtonMinimum();
    // The merge hint's pointer runs from one unit to the other in this time, back and
    // forth, and is gone this long after the first hint.
    static constexpr float kHintLegSeconds = 1.0f;
    static constexpr float kHintLifeSeconds = 3.0f;

    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

    // "Level00007": the progression name of a level, at least five digits.
    static std::string ProgressionName(std::int32_t level);
    // "LevelComplete:00007:PlayerCount".
    static std::string LevelCompleteEventId(std::int32_t level);

protected:
    void onFirstFrame() override;

private:
    void UpdateMoney(std::int32_t moneyCount);
    void NextLevel();
    void RestartLevel();
    void OpenSuccessPanel();
    void OpenFailPanel();
    void TutorialClickButton();
    void TutorialMerge(const platform::Vec3& pos1, const platform::Vec3& pos2);
    void ReportLevelStarted();
    void ReportLevelCompleted();
    void ReportLevelFailed();
    void PlayOnce(const platform::AudioClip& clip);
    void ReloadGameScene();

    std::shared_ptr<GameModel> _gameModel;
    platform::Tween _handTween;
};

}  // namespace tz::quarn::game
