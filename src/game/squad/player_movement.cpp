// The unit's own movement in the run: a forward run at one speed for everybody towards the
// end of the track, and the short step back after a bump. Both are tweens in game time, so
// the settings panel's pause holds them.
#include "game/squad/player.hpp"

#include <algorithm>

#include "game/content/animations.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::game {

namespace {

// The forward run always heads for the end of the track; content beyond it is never reached.
constexpr float kTrackEndZ = 100.0f;

}  // namespace

void Player::StartMove() {
    // A second forward run would leave the first one driving z where nothing can stop it.
    KillMoveTween();
    SetIsStepBack(false);
    const float z = transform().position().z;
    _moveTween = scene()
                     .system<platform::TweenSystem>()
                     .moveZ(transform().ref(), kTrackEndZ, std::max(0.0f, kTrackEndZ - z) * _run.secondsPerUnit)
                     .ease(platform::Ease::Linear);
    PlayAnimation(animations::kRun);
}

void Player::BackStepMove() {
    KillMoveTween();
    KillBackStepTween();
    PlayAnimation(animations::kBackStep);
    SetIsStepBack(true);
    const float z = transform().position().z;
    // Linked to the component as well as to the object, so the completion never reaches a
    // unit whose component alone has gone.
    _backStepTween = scene()
                         .system<platform::TweenSystem>()
                         .moveZ(transform().ref(), z - _run.stepBackDistance, _run.stepBackSeconds)
                         .ease(platform::Ease::Linear)
                         .linkTo(*this)
                         .onComplete([this] { StartMove(); });
}

void Player::KillMoveTween() {
    _moveTween.kill();
    _moveTween = platform::Tween();
}

void Player::KillBackStepTween() {
    _backStepTween.kill();
    _backStepTween = platform::Tween();
}

void Player::OpenColliderTrigger() {
    if (platform::Collider* col = _col.get()) col->isTrigger = true;
    _isStopped = true;
}

void Player::CloseColliderTrigger() {
    if (platform::Collider* col = _col.get()) col->isTrigger = false;
    _isStopped = false;
}

Player::RunState Player::runState() const {
    if (_backStepTween.isActive()) return RunState::SteppingBack;
    if (_moveTween.isActive()) return RunState::Running;
    if (_isStopped) return RunState::Stopped;
    return RunState::Idle;
}

}  // namespace tz::quarn::game
