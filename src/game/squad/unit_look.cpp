#include "game/squad/unit_look.hpp"

#include <algorithm>
#include <cmath>

#include "game/app/board_shape.hpp"
#include "game/squad/ball.hpp"
#include "game/squad/player.hpp"
#include "game/squad/unit_bodies.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::game {

namespace {

// A turn takes about a quarter of a second, a lift a little less.
constexpr float kTurnRate = 14.0f;
constexpr float kLiftRate = 18.0f;
constexpr float kFacingPlayer = 180.0f;
// A unit's feet stand on the board at y = 0; anything clearly above is a unit in a hand.
constexpr float kHeldAbove = 0.05f;

}  // namespace

float UnitLook::targetFacing(const Player& unit) const {
    switch (unit.runState()) {
        case Player::RunState::Running:
        case Player::RunState::SteppingBack: return 0.0f;
        case Player::RunState::Idle:
        case Player::RunState::Stopped: break;
    }
    return kFacingPlayer;
}

float UnitLook::targetLift() const { return transform().position().y > kHeldAbove ? kHeldLift : 0.0f; }

void UnitLook::onFirstFrame() {
    const Player* unit = gameObject().getComponent<Player>();
    if (!unit) return;
    facing_ = targetFacing(*unit);
    lift_ = targetLift();
    place(*unit);
}

void UnitLook::onLateFrame() {
    const Player* unit = gameObject().getComponent<Player>();
    if (!unit) return;
    const float seconds = engine().time().deltaTime;
    facing_ = platform::approach(facing_, targetFacing(*unit), kTurnRate, seconds);
    lift_ = platform::approach(lift_, targetLift(), kLiftRate, seconds);
    place(*unit);
}

void UnitLook::place(const Player& unit) {
    const int level = std::clamp(unit.Level(), 1, static_cast<std::int32_t>(kMaxUnitLevel));
    platform::GameObject* bodies = parts_.bodies.get();
    if (!bodies) return;
    platform::Transform& holder = bodies->transform();
    holder.setLocalPosition(platform::Vec3(0.0f, lift_, 0.0f));
    holder.setLocalRotation(glm::angleAxis(glm::radians(facing_), platform::Vec3(0.0f, 1.0f, 0.0f)));
    for (const auto* ref : {&parts_.badge, &parts_.label}) {
        if (platform::GameObject* o = ref->get()) {
            platform::Vec3 at = o->transform().localPosition();
            at.y = unitBodyTop(level) + kBadgeGap + lift_;
            o->transform().setLocalPosition(at);
        }
    }
    // A ball rides in the hand only while it is this unit's own; once thrown it flies as
    // itself (Ball::OpenTrail puts its look back on it). Only the ball of the unit's level
    // shows: the hidden ones are not drawn, and one that comes to show is held from then on.
    const platform::Vec3 hand = holder.transformPoint(unitHandPoint(level));
    for (const auto& ref : parts_.balls) {
        platform::GameObject* ball = ref.get();
        if (!ball || !ball->activeSelf() || ball->transform().parent() != &transform()) continue;
        if (Ball* b = ball->getComponent<Ball>()) b->HoldLookAt(hand);
    }
}

}  // namespace tz::quarn::game
