// The run half of the player manager: the squad sets off in waves of slot rows, the camera
// keeps behind the front unit, earned money goes up the tree, and the end of the run is
// decided here (success 2 s after an arrival, failure 1 s after the last fall).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/content/feedback_fx.hpp"
#include "game/app/game_messages.hpp"
#include "game/app/analytics_names.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/level_end_interface.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/sdk/analytics_sdk.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::game {

namespace {

constexpr float kWaveDelay = 0.25f;
constexpr float kSuccessDelay = 2.0f;
constexpr float kFailDelay = 1.0f;


}  // namespace

void PlayerManager::StartRun() {
    _isGameStart = true;
    const Player* first = _players.empty() ? nullptr : _players.front().get();
    const platform::GameObject* finish = scene().findWithTag(kLevelEndTag);
    dist = first && finish ? glm::distance(first->transform().position(), finish->transform().position()) : 0.0f;
    // Average and maximum mean nothing for an empty squad; such a run simply fails.
    if (first) {
        FindPlayerAverage();
        FindPlayerCount();
        FindPlayerMax();
    }
    MovePlayerRow(0);
    DelayMovePlayerRow(kWaveDelay, kBoardColumns);
    for (const auto& ref : _players) {
        if (Player* unit = ref.get()) {
            if (platform::ImageGraphic* inner = unit->InnerImage().get()) inner->setFillAmount(0.0f);
            // Now that the squad is set (units bought and merged on the board prepare
            // nothing).
            unit->PrepareForRun(_players.size());
        }
    }
}

void PlayerManager::MovePlayerRow(std::int32_t row) {
    for (std::int32_t id = row; id < row + kBoardColumns; ++id) {
        for (const auto& ref : _players) {
            Player* unit = ref.get();
            const AbsGrid* grid = unit ? unit->Grid().get() : nullptr;
            if (!grid || grid->Id() != id) continue;
            unit->StartMove();
            unit->CloseColliderTrigger();
        }
    }
}

void PlayerManager::DelayMovePlayerRow(float delay, std::int32_t row) {
    // Real time: the waves set off on schedule even while the game is paused.
    platform::TweenSystem& tweens = scene().system<platform::TweenSystem>();
    tweens.delayedCall(delay, [this, row] { MovePlayerRow(row); }, true).linkTo(*this);
    tweens.delayedCall(2.0f * delay, [this, row] { MovePlayerRow(2 * row); }, true).linkTo(*this);
}

void PlayerManager::LevelEndHandler() { _isLevelEnd = true; }

void PlayerManager::AddMoney(std::int32_t money) { BroadcastUpward(UpdateMoneyEventArgs(money)); }

void PlayerManager::InvokeOpenSuccessPanelEvent() {
    BroadcastUpward(OpenSuccessPanelEventArgs());
    Broadcast(OpenSuccessPanelEventArgs());
}

void PlayerManager::InvokeOpenFailPanelEvent() { BroadcastUpward(OpenFailPanelEventArgs()); }

void PlayerManager::FindPlayerCount() {
    if (auto* sdk = engine().find<platform::AnalyticsSdk>()) {
        sdk->designEvent("LevelStart:" + FiveDigitLevel(_gameModel ? _gameModel->Level() : 0) + ":PlayerCount",
                         static_cast<float>(_players.size()));
    }
}

void PlayerManager::FindPlayerMax() {
    std::int32_t highest = 0;
    for (const auto& ref : _players) {
        if (const Player* unit = ref.get()) highest = std::max(highest, unit->Level());
    }
    if (auto* sdk = engine().find<platform::AnalyticsSdk>()) {
        sdk->designEvent("LevelStart:" + FiveDigitLevel(_gameModel ? _gameModel->Level() : 0) + ":PlayerMax",
                         static_cast<float>(highest));
    }
}

void PlayerManager::FindPlayerAverage() {
    if (_players.empty()) return;
    std::int64_t sum = 0;
    for (const auto& ref : _players) {
        if (const Player* unit = ref.get()) sum += unit->Level();
    }
    // Whole levels: the sum is divided as integers, then reported as a float.
    const std::int64_t average = sum / static_cast<std::int64_t>(_players.size());
    if (auto* sdk = engine().find<platform::AnalyticsSdk>()) {
        sdk->designEvent("LevelStart:" + FiveDigitLevel(_gameModel ? _gameModel->Level() : 0) + ":PlayerAverage",
                         static_cast<float>(average));
    }
}

void PlayerManager::FindPlayerFailDistance(float posZ) {
    // Without a distance to the finish the share cannot be told; 0 rather than a division
    // by zero.
    const double share = dist > 0.0f ? std::round(static_cast<double>(posZ) / dist * 100.0) / 100.0 : 0.0;
    if (auto* sdk = engine().find<platform::AnalyticsSdk>()) {
        sdk->designEvent("LevelFail:" + FiveDigitLevel(_gameModel ? _gameModel->Level() : 0) + ":Distance",
                         static_cast<float>(share));
    }
    // The fail panel's bar shows the furthest of these.
    auto& channel = scene().system<feedback::FeedbackChannel>();
    channel.setRunProgress(std::max(channel.runProgress(), static_cast<float>(share)));
}

void PlayerManager::onLateFrame() {
    if (!_isGameStart) return;
    platform::TweenSystem& tweens = scene().system<platform::TweenSystem>();
    if (_isLevelEnd) {
        _isLevelEnd = false;
        tweens.delayedCall(kSuccessDelay, [this] { InvokeOpenSuccessPanelEvent(); }).linkTo(*this);
    }

    // The front unit: the greatest z, the later one in the list on a tie.
    const Player* front = nullptr;
    for (const auto& ref : _players) {
        const Player* unit = ref.get();
        if (unit && (!front || unit->transform().position().z >= front->transform().position().z)) front = unit;
    }
    if (!front && !_isFail) {
        _isFail = true;
        tweens.delayedCall(kFailDelay, [this] { InvokeOpenFailPanelEvent(); }).linkTo(*this);
    }

    platform::Camera* camera = _camera.get();
    if (!front || !camera) return;
    // A fixed share of the remaining way each frame, not scaled by the frame time, so the
    // camera keeps closing in while the game is paused.
    const float t = std::clamp(_smoothSpeed, 0.0f, 1.0f);
    platform::Transform& view = camera->transform();
    const platform::Vec3 current = view.position();
    const platform::Vec3 target(0.0f, kCameraHeight, front->transform().position().z - _zOffset);
    view.setPosition(current + (target - current) * t);
}

}  // namespace tz::quarn::game
