// A fallen unit hands its balls on: to a teammate in its own lane, else the next lane up,
// else the next lane down. The balls arc onto the receiver, riding along with it, and the
// receiver catches the visible one when it lands.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/squad/ball.hpp"
#include "game/squad/player.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::game {

namespace {

// Where a thrown ball lands, in the receiver's own space: just above it, inside its
// trigger volume.
const platform::Vec3 kLandingPoint{0.0f, 0.5f, 0.0f};
constexpr float kJumpPower = 2.0f;
constexpr int kJumps = 1;
constexpr float kFlightDivisor = 3.0f;

bool hasUnitInLane(const std::vector<platform::Ref<Player>>& players, std::int32_t lane) {
    return std::any_of(players.begin(), players.end(), [lane](const platform::Ref<Player>& p) {
        const Player* unit = p.get();
        return unit && unit->Column() == lane;
    });
}

// A unit without a slot sorts after every unit that has one.
std::int32_t slotIdOf(const Player& unit) {
    const AbsGrid* grid = unit.Grid().get();
    return grid ? grid->Id() : std::numeric_limits<std::int32_t>::max();
}

// The unit of `lane` on the lowest slot id; the earlier one in the list on a tie.
Player* receiverInLane(const std::vector<platform::Ref<Player>>& players, std::int32_t lane) {
    Player* best = nullptr;
    for (const platform::Ref<Player>& p : players) {
        Player* unit = p.get();
        if (!unit || unit->Column() != lane) continue;
        if (!best || slotIdOf(*unit) < slotIdOf(*best)) best = unit;
    }
    return best;
}

}  // namespace

void Player::FindPlayerForPass(std::vector<platform::Ref<Player>>& players) {
    const std::int32_t column = Column();
    if (!hasUnitInLane(players, column)) return;
    std::erase_if(players, [this](const platform::Ref<Player>& p) { return p.address() == this; });

    // The balls outlive this unit's object, which goes at the end of the frame.
    for (const auto& ball : _ballsList) {
        if (platform::GameObject* b = ball.get()) b->transform().setParent(nullptr, true);
    }

    Player* receiver = receiverInLane(players, column);
    if (!receiver) receiver = receiverInLane(players, column + 1);
    if (!receiver) receiver = receiverInLane(players, column - 1);
    if (!receiver) {
        for (const auto& ball : _ballsList) {
            if (platform::GameObject* b = ball.get()) scene().destroy(*b);
        }
        return;
    }
    ThrowBall(*receiver);
}

void Player::ThrowBall(Player& player) {
    platform::TweenSystem& tweens = scene().system<platform::TweenSystem>();
    platform::Transform& receiver = player.transform();
    // All three fly, shown or not: only the shown one takes part in physics and is caught;
    // the others land and stay hidden on the receiver.
    for (const auto& ref : _ballsList) {
        platform::GameObject* ball = ref.get();
        if (!ball) continue;
        platform::Transform& t = ball->transform();
        const platform::Vec3 from = t.position();
        if (Ball* b = ball->getComponent<Ball>()) b->OpenTrail();
        t.lookAt(receiver.position() + kLandingPoint, platform::Vec3(0.0f, 1.0f, 0.0f));
        // A child of the receiver, so the arc follows it as it runs.
        t.setParent(&receiver, true);
        // Measured from the world origin, so balls further down the track fly longer.
        const float duration = std::sqrt(glm::length(from)) / kFlightDivisor;
        // Handed the landed ball rather than holding a handle to it: no allocation per throw.
        tweens.localJump(t.ref(), kLandingPoint, kJumpPower, kJumps, duration)
            .ease(platform::Ease::Linear)
            .onComplete([](platform::Transform& landed) {
                if (auto* c = landed.gameObject().getComponent<platform::Collider>()) c->setEnabled(true);
            });
    }
}

}  // namespace tz::quarn::game
