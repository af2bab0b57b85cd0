#include "game/content/feedback_fx.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/content/sprites.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/camera/camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/tween/punch.hpp"
#include "platform/tween/scale_out.hpp"
#include "platform/tween/shake.hpp"
#include "platform/ui/floating_fx.hpp"

namespace tz::quarn::game::feedback {

namespace {

using platform::Color;
using platform::FloatMotion;
using platform::Vec3;

// Deep, saturated tints: the numbers stand over the pale road and the sky.
constexpr Color kUnitLoss{0.86f, 0.08f, 0.12f, 1.0f};   // what the squad lost: red
constexpr Color kHazardLoss{0.96f, 0.42f, 0.0f, 1.0f};  // what the hazard lost: orange
constexpr Color kCoinGain{0.86f, 0.56f, 0.0f, 1.0f};    // deep gold
constexpr Color kFlash{1.0f, 1.0f, 1.0f, 0.7f};
constexpr Color kMergeRing{1.0f, 0.84f, 0.25f, 0.95f};
constexpr Color kMergeText{0.55f, 0.18f, 0.85f, 1.0f};  // a level-up in violet, clear of every tint around
constexpr Color kFallRing{1.0f, 1.0f, 1.0f, 0.8f};

// Heights above the point a unit or hazard stands on (its feet).
constexpr float kBodyMiddle = 0.6f;
constexpr float kOverHead = 1.6f;

// A number pops in large and settles as it rises.
constexpr FloatMotion kNumber{.lifetime = 0.7f, .travel = {0.0f, 0.9f, 0.0f}, .startScale = 1.5f, .endScale = 1.0f,
                              .fadeFrom = 0.55f};
constexpr FloatMotion kFlashMotion{.lifetime = 0.12f, .travel = {0.0f, 0.0f, 0.0f}, .startScale = 0.7f,
                                   .endScale = 1.2f, .fadeFrom = 0.0f};

struct StreakState {
    double last = -1e9;
    int step = 0;
};

class Streaks : public platform::SceneSystem {
public:
    explicit Streaks(platform::Scene&) {}
    platform::FramePhases steppedPhases() const override { return 0; }
    StreakState& of(Streak kind) { return kind == Streak::Hit ? hits_ : coins_; }

private:
    StreakState hits_, coins_;
};

void flash(platform::Scene& scene, const Vec3& at, float size) {
    platform::spawnFloatingImage(scene, "FxFlash", {sprites::kCircle}, size, kFlash, at, kFlashMotion);
}

}  // namespace

void bump(platform::Scene& scene, const Vec3& unitAt, std::int32_t unitLoss, platform::Transform& hazard,
          std::int32_t hazardLoss, bool hazardStands) {
    const Vec3 hazardAt = hazard.position();
    // The two numbers lean apart, so that they never sit on each other.
    if (hazardLoss > 0) {
        platform::spawnFloatingText(scene, "FxHazardLoss", "-" + std::to_string(hazardLoss), 0.7f, kHazardLoss,
                                    hazardAt + Vec3(0.35f, kOverHead, 0.0f), kNumber);
    }
    if (unitLoss > 0) {
        platform::spawnFloatingText(scene, "FxUnitLoss", "-" + std::to_string(unitLoss), 0.6f, kUnitLoss,
                                    unitAt + Vec3(-0.35f, kOverHead - 0.2f, 0.0f), kNumber);
    }
    // Small and short: a flash is see-through and a crowd of them costs fill on a phone.
    flash(scene, unitAt + Vec3(0.0f, kBodyMiddle, 0.0f), 0.8f);
    flash(scene, hazardAt + Vec3(0.0f, kBodyMiddle, 0.0f), 0.95f);
    if (!hazardStands) return;
    // Knocked back along the run, away from the unit.
    platform::GameObject& object = hazard.gameObject();
    platform::Punch* punch = object.getComponent<platform::Punch>();
    if (!punch) punch = &object.addComponent<platform::Punch>();
    punch->knock(Vec3(0.0f, 0.0f, 0.18f), 0.18f);
}

void fall(platform::Scene& scene, const Vec3& at, bool wall, platform::GameObject* leaving) {
    if (leaving) {
        std::vector<platform::GameObject*> looks;
        for (std::size_t i = 0; i < leaving->childCount(); ++i) {
            platform::GameObject& child = leaving->child(i);
            if (child.getComponent<platform::Renderer>() && !child.getComponent<platform::Collider>()) looks.push_back(&child);
        }
        for (platform::GameObject* piece : looks) {
            piece->transform().setParent(nullptr, true);
            piece->addComponent<platform::ScaleOut>(0.25f);
        }
    }
    const float size = wall ? 2.4f : 1.5f;
    platform::spawnFloatingImage(scene, "FxFallFlash", {sprites::kCircle}, size, kFlash, at + Vec3(0.0f, kBodyMiddle, 0.0f),
                                 {.lifetime = 0.22f, .travel = {0.0f, 0.0f, 0.0f}, .startScale = 0.4f, .endScale = 1.0f,
                                  .fadeFrom = 0.2f});
    platform::spawnFloatingImage(scene, "FxFallRing", {sprites::kRing}, size, kFallRing, at + Vec3(0.0f, kBodyMiddle, 0.0f),
                                 {.lifetime = 0.35f, .travel = {0.0f, 0.2f, 0.0f}, .startScale = 0.3f, .endScale = 1.3f,
                                  .fadeFrom = 0.3f});
    if (!wall) return;
    // A few frames of a small shake, on the camera after its follow (see Shake).
    if (platform::Camera* camera = platform::Camera::main(scene)) {
        platform::GameObject& object = camera->gameObject();
        platform::Shake* shake = object.getComponent<platform::Shake>();
        if (!shake) shake = &object.addComponent<platform::Shake>();
        shake->start(0.12f, 0.25f);
    }
}

void coinTaken(platform::Scene& scene, const Vec3& at, std::int32_t amount) {
    // Lanes stand a unit apart, closer than a "+N" is wide: a row of coins taken at once
    // puts every other lane's number higher, so that each reads on its own.
    const bool oddLane = (std::lround(at.x) % 2) != 0;
    const float rise = oddLane ? 1.35f : 0.9f;
    platform::spawnFloatingText(scene, "FxCoinGain", "+" + std::to_string(amount), 0.6f, kCoinGain,
                                at + Vec3(0.0f, rise, 0.0f), kNumber);
    scene.system<FeedbackChannel>().coin(at, amount);
}

void merged(platform::Scene& scene, const Vec3& at, std::int32_t level) {
    const Vec3 middle = at + Vec3(0.0f, kBodyMiddle, 0.0f);
    flash(scene, middle, 1.6f);
    platform::spawnFloatingImage(scene, "FxMergeRing", {sprites::kRing}, 2.0f, kMergeRing, middle,
                                 {.lifetime = 0.5f, .travel = {0.0f, 0.3f, 0.0f}, .startScale = 0.25f,
                                  .endScale = 1.2f, .fadeFrom = 0.35f});
    platform::spawnFloatingImage(scene, "FxMergeStar", {sprites::kStar}, 0.7f, kMergeRing, middle + Vec3(0, 0.6f, 0),
                                 {.lifetime = 0.6f, .travel = {0.0f, 1.0f, 0.0f}, .startScale = 0.3f, .endScale = 1.2f,
                                  .fadeFrom = 0.5f});
    platform::spawnFloatingText(scene, "FxMergeLevel", "LV " + std::to_string(level), 0.6f, kMergeText,
                                at + Vec3(0.0f, kOverHead, 0.0f),
                                {.lifetime = 0.9f, .travel = {0.0f, 0.8f, 0.0f}, .startScale = 1.6f, .endScale = 1.0f,
                                 .fadeFrom = 0.6f});
}

float streakPitch(platform::Scene& scene, Streak kind) {
    // Within this long of the last one, the next climbs a step; a semitone a step, five at most.
    constexpr double kWithin = 0.9;
    constexpr int kSteps = 5;
    StreakState& s = scene.system<Streaks>().of(kind);
    const double now = scene.engine().time().time;
    s.step = now - s.last <= kWithin ? std::min(s.step + 1, kSteps) : 0;
    s.last = now;
    return std::pow(2.0f, static_cast<float>(s.step) / 12.0f);
}

}  // namespace tz::quarn::game::feedback
