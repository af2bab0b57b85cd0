#include "game/board/squad_camera.hpp"

#include <algorithm>
#include <cmath>

#include "game/board/board_content.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"
#include "platform/camera/camera.hpp"

namespace tz::quarn::game {

namespace {

constexpr float kBoardPitch = 40.0f;
constexpr float kBoardFieldOfView = 75.0f;
// In the run the view looks a little flatter, so the road ahead and the sky show above
// the squad, and a little wider. Screens taller than 9:16 get a wider view that looks a
// little steeper, rather than a longer pull-back alone, which would leave the squad small
// at the top of a band of empty road.
constexpr float kRunPitch = 33.0f;
constexpr float kRunFieldOfView = 78.0f;
constexpr float kNineBySixteen = 16.0f / 9.0f;
constexpr float kPitchPerTallness = 6.0f;
constexpr float kFieldOfViewPerTallness = 16.0f;
constexpr float kMostTallness = 0.75f;  // past 9:21.5 the view only pulls back

// What must stay in view, about the front unit: the outer lanes' bodies out to this far
// from the middle, up to this height with their badges, and the back row this far behind
// (two rows of slots, the half second by which the last wave starts later, and a step back).
constexpr float kSquadHalfWidth = 2.5f;
constexpr float kSquadTop = 1.7f;
constexpr float kBackRowBehind = 4.6f;
// Share of the screen's half width and half height the squad may fill.
constexpr float kSideMargin = 0.93f;
constexpr float kBottomMargin = 0.88f;
// At run speed the rig trails its target by about this much (a fixed share of the way a
// frame never quite catches a moving point).
constexpr float kFollowLag = 0.35f;

// Settles within about three quarters of a second, as the rig does.
constexpr float kBlendRate = 5.0f;


}  // namespace

CameraShot boardShot() { return {0.0f, kBoardPitch, kBoardFieldOfView}; }

CameraShot runShot(float aspect) {
    aspect = std::max(aspect, 0.01f);
    const float taller = std::clamp(1.0f / aspect - kNineBySixteen, 0.0f, kMostTallness);
    const float pitchDegrees = kRunPitch + kPitchPerTallness * taller;
    const float fieldOfView = kRunFieldOfView + kFieldOfViewPerTallness * taller;
    const float pitch = glm::radians(pitchDegrees);
    const float halfView = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float height = PlayerManager::kCameraHeight;
    // Behind the rig, the view is `pullBack + reach` before the back row along the track.
    const float reach = PlayerManager::_zOffset + kFollowLag - kBackRowBehind;
    // The outer lanes: the nearest points of the squad (the back row's tops) need this depth
    // in front of the view to fit across the screen.
    const float depth = kSquadHalfWidth / (kSideMargin * halfView * aspect);
    const float acrossFit = (depth - (height - kSquadTop) * std::sin(pitch)) / std::cos(pitch) - reach;
    // The back row's feet: no steeper below the horizon than the bottom of the screen.
    const float lowest = pitch + std::atan(kBottomMargin * halfView);
    const float downFit = height / std::tan(lowest) - reach;
    return {std::max({acrossFit, downFit, 0.0f}), pitchDegrees, fieldOfView};
}

void SquadCamera::onFirstFrame() { frame(); }

void SquadCamera::onLateFrame() {
    const PlayerManager* players = players_.get();
    const float target = players && players->IsGameStart() ? 1.0f : 0.0f;
    blend_ = platform::approach(blend_, target, kBlendRate, engine().time().deltaTime);
    if (std::fabs(blend_ - target) < 1e-4f) blend_ = target;
    frame();
}

void SquadCamera::frame() {
    platform::Camera* camera = gameObject().getComponent<platform::Camera>();
    if (!camera) return;
    const CameraShot board = boardShot();
    const CameraShot run = runShot(camera->aspect());
    auto mix = [this](float a, float b) { return a + (b - a) * blend_; };
    const float pitch = mix(board.pitchDegrees, run.pitchDegrees);
    transform().setLocalPosition(platform::Vec3(0.0f, 0.0f, -mix(board.pullBack, run.pullBack)));
    transform().setLocalRotation(glm::angleAxis(glm::radians(pitch), platform::Vec3(1.0f, 0.0f, 0.0f)));
    camera->fieldOfView = mix(board.fieldOfView, run.fieldOfView);
}

}  // namespace tz::quarn::game
