#pragma once
// How a hazard shows its strength, once its level is known (its set-up raises it on late
// levels): the level on a dark badge like the units', rimmed in the colour of its tier,
// and a body that grows and arms itself tier by tier: an enemy puts on horns, then
// spiked shoulders, then a crown; a block grows bands and studs and darkens; a wall grows
// battlements, an iron band and gold caps. A broken wall drops its badge. Looks only: the colliders and every rule stay as the template and the set-up make
// them.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class AbsEnemy;

// Hazard levels a tier spans: 1-2, 3-4, 5-6, then 7 and up.
inline constexpr std::int32_t kHazardLevelsPerTier = 2;
inline constexpr std::int32_t kHazardTiers = 4;
std::int32_t hazardTier(std::int32_t level);

class HazardLook : public platform::Component {
public:
    enum class Kind : std::uint8_t { Enemy, Block, Wall };
    struct Parts {
        Kind kind = Kind::Enemy;
        platform::Ref<platform::GameObject> body;   // the part that grows (the figure, the block, the intact wall)
        platform::Ref<platform::GameObject> badge;  // the badge behind the level
        platform::Ref<platform::GameObject> rim;    // its rim in the tier's colour
        platform::Vec3 size{1.0f};                  // the hazard's authored size
    };
    void setParts(Parts parts) { parts_ = std::move(parts); }
    bool applied() const { return applied_; }

protected:
    void onLateFrame() override;

private:
    void apply(const AbsEnemy& hazard);
    void armEnemy(platform::GameObject& root, std::int32_t tier);
    void armBlock(platform::GameObject& root, std::int32_t tier);
    void armWall(platform::GameObject& root, std::int32_t tier);

    Parts parts_;
    bool applied_ = false;
};

}  // namespace tz::quarn::game
