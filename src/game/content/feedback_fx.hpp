#pragma once
// What the player sees and hears answer each moment of play: the numbers of a bump, the
// flash on both sides, the knock on the hazard, the pop of a fall, the "+N" of a coin, the
// burst of a merge, and the pitch of a streak of hits or coins. All of it is presentation:
// it reads what the rules did and runs on game time (a pause holds it, a replay shows it);
// no rule, stored key or event depends on it, and it draws no random numbers.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/scene_system.hpp"

namespace tz::quarn::platform {
class GameObject;
class Scene;
class Transform;
}  // namespace tz::quarn::platform

namespace tz::quarn::game::feedback {

// A bump between a unit and a hazard: what each side lost, over its head, a white flash on
// both, and, when the hazard stands, a knock on its looks away from the unit.
void bump(platform::Scene& scene, const platform::Vec3& unitAt, std::int32_t unitLoss, platform::Transform& hazard,
          std::int32_t hazardLoss, bool hazardStands);
// A hazard came down at `at`: a flash and a widening ring; a wall also shakes the camera.
// With `leaving`, the object about to be removed, its looks (the children that draw and hold
// no collider) are taken out of it and pop: they swell and shrink away.
void fall(platform::Scene& scene, const platform::Vec3& at, bool wall, platform::GameObject* leaving = nullptr);
// A coin worth `amount` was taken at `at`: "+N" rises there, and the screens hear of it (the
// coin that flies to the wallet).
void coinTaken(platform::Scene& scene, const platform::Vec3& at, std::int32_t amount);
// Two units became one of `level` at `at`: a level-up burst, a ring and the level's name.
void merged(platform::Scene& scene, const platform::Vec3& at, std::int32_t level);

// Streaks: each hit or coin within a moment of the last one of its kind plays a little
// higher, up to a few steps; a pause in the action starts the streak again.
enum class Streak { Hit, Coin };
float streakPitch(platform::Scene& scene, Streak kind);

// Where the screens learn of moments they answer (a coin to fly to the wallet, how far the
// squad got), so that the screens need not know the rooms that make them.
class FeedbackChannel : public platform::SceneSystem {
public:
    explicit FeedbackChannel(platform::Scene&) {}
    platform::FramePhases steppedPhases() const override { return 0; }

    using CoinListener = std::function<void(const platform::Vec3& at, std::int32_t amount)>;
    void onCoin(CoinListener listener) { coinListeners_.push_back(std::move(listener)); }
    void coin(const platform::Vec3& at, std::int32_t amount) const {
        for (const CoinListener& l : coinListeners_) l(at, amount);
    }

    // How far the squad got towards the finish, 0 to 1, as the fail measurement has it.
    float runProgress() const { return runProgress_; }
    void setRunProgress(float share) { runProgress_ = share; }

private:
    std::vector<CoinListener> coinListeners_;
    float runProgress_ = 0.0f;
};

}  // namespace tz::quarn::game::feedback
