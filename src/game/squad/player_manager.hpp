#pragma once
// Owns the squad. In the board phase it creates units for purchases and for saved slots,
// removes the ones the board gives up and lights up merge candidates
// (player_manager_board.cpp); in the run it starts the waves, follows the front unit with
// the camera, forwards earned money and decides the end of the run
// (player_manager_run.cpp).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base_manager.hpp"
#include "game/app/game_model.hpp"
#include "game/app/abs_grid.hpp"
#include "game/squad/player.hpp"
#include "platform/core/math.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/ref.hpp"
#include "platform/camera/camera.hpp"

namespace tz::quarn::game {

class PlayerManager : public framework::core::BaseManager {
public:
    // Distance of the camera behind the front unit along z.
    static constexpr float _zOffset = 4.6f;
    static constexpr float kDefaultSmoothSpeed = 0.075f;
    // Height the following camera keeps.
    static constexpr float kCameraHeight = 7.0f;

    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    // Scene content.
    void setPlayerTemplate(platform::Prefab unitTemplate) { _playerTemplate = std::move(unitTemplate); }
    const platform::Prefab& playerTemplate() const { return _playerTemplate; }
    void setCamera(platform::Ref<platform::Camera> camera) { _camera = std::move(camera); }
    const platform::Ref<platform::Camera>& camera() const { return _camera; }
    void setSmoothSpeed(float speed) { _smoothSpeed = speed; }
    float smoothSpeed() const { return _smoothSpeed; }

    // The squad in order of addition; destroyed units read empty until they are removed.
    const std::vector<platform::Ref<Player>>& Players() const { return _players; }
    bool IsGameStart() const { return _isGameStart; }
    float Dist() const { return dist; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

    // Board half (player_manager_board.cpp).
    // A bought level-1 unit, offered to the board; nullptr when the template is missing.
    Player* InstantiatePlayer();
    // A unit of `level` standing on `grid` at `pos`.
    Player* InstantiatePlayer(const platform::Vec3& pos, std::int32_t level, AbsGrid& grid);
    // Appends the unit and subscribes to its notifications.
    void AddPlayer(Player& player);
    // isMerge: the board gives the unit up (true) or it has fallen (false).
    void RemovePlayer(Player& player, bool isMerge);
    // After a purchase: while the tutorial stage is kBought, asks for the merge hint.
    void TutorialStep();
    // A unit was picked up: the slots of its equals light up.
    void HighlightMergeCandidates(Player& selected);

    // Run half (player_manager_run.cpp).
    // The start button: analytics, then the squad sets off in three waves.
    void StartRun();
    void MovePlayerRow(std::int32_t row);
    void DelayMovePlayerRow(float delay, std::int32_t row);
    void LevelEndHandler();
    void AddMoney(std::int32_t money);
    void InvokeOpenSuccessPanelEvent();
    void InvokeOpenFailPanelEvent();
    void FindPlayerCount();
    void FindPlayerMax();
    void FindPlayerAverage();
    void FindPlayerFailDistance(float posZ);

protected:
    // The per-frame step of the run, after every per-frame update of the scene.
    void onLateFrame() override;
    void onDestroy() override;

private:
    // The handler ids AddPlayer subscribed with, so RemovePlayer can take them back.
    struct Subscription {
        platform::Ref<Player> player;
        platform::ListenerId onDestroy = 0;
        platform::ListenerId onMoneyTrigger = 0;
        platform::ListenerId onLevelEnd = 0;
    };
    void Unsubscribe(Player& player);

    std::shared_ptr<GameModel> _gameModel;
    std::vector<platform::Ref<Player>> _players;
    platform::Prefab _playerTemplate;
    bool _isGameStart = false;
    float _smoothSpeed = kDefaultSmoothSpeed;
    platform::Ref<platform::Camera> _camera;
    bool _isLevelEnd = false;
    bool _isFail = false;
    float dist = 0.0f;

    std::vector<Subscription> _subscriptions;
};

}  // namespace tz::quarn::game
