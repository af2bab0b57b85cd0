#pragma once
// A level template as a level designer writes it: one JSON file per template under
// Levels/ in the asset folder (the format is described in docs/level-templates.md).
// Reading checks every rule the level code relies on; a file that breaks one is refused
// with a message naming the file and the field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/app/hazard_kinds.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::game {

struct HazardSpec {
    HazardKind kind = HazardKind::Enemy;
    std::int32_t level = 1;        // authored level, 1 or more
    platform::Vec3 position{0.0f};  // centre of the foot of the hazard
    platform::Vec3 size{1.0f};      // width (x), height (y), depth (z) of its solid box
    bool fallenPiece = false;       // obstacles only: leaves a fallen piece when broken
};

struct PickupSpec {
    platform::Vec3 position{0.0f};
    std::optional<std::int32_t> value;  // none: the balance's pickup value
};

struct VolumeSpec {
    platform::Vec3 position{0.0f};
    platform::Vec3 size{1.0f};
};

struct StopRowSpec {
    std::vector<platform::Vec3> slots;  // front to back
};

struct LevelEndSpec {
    VolumeSpec finishLine;
    std::vector<StopRowSpec> rows;
    VolumeSpec celebration;
};

struct LevelTemplate {
    std::string name;            // the file, relative to the asset folder
    float trackLength = 100.0f;  // length of the ground from z = 0
    std::vector<HazardSpec> hazards;
    std::vector<PickupSpec> pickups;
    LevelEndSpec levelEnd;
};

// Bounds far beyond any designed level, so that a mistyped or hostile file is refused at
// load instead of building more objects than a phone can hold or draw.
struct LevelTemplateLimits {
    static constexpr std::size_t kFileBytes = 1 << 20;  // a template or the index
    static constexpr std::size_t kHazards = 500;
    static constexpr std::size_t kPickups = 500;
    static constexpr std::size_t kStopRows = 50;
    static constexpr std::size_t kSlotsPerRow = 50;
    static constexpr std::size_t kTemplates = 1000;  // files in the index
    // Longest side of a hazard's box: a wall is built brick by brick.
    static constexpr float kHazardSide = 20.0f;
    // What all hazards of a template may cost together, so that the game, `level check` and
    // `level map` build a bounded scene from any file inside the limits above: the walls'
    // faces (width x height: about five bricks a square unit; a shipped level has under 10)
    // and the volume of the solid boxes (a shipped level has under 20).
    static constexpr double kWallFace = 400.0;
    static constexpr double kColliderVolume = 8000.0;
};

// The running cost of a template's hazards against the limits above.
struct LevelTemplateCost {
    double wallFace = 0.0;
    double colliderVolume = 0.0;
    // Adds one hazard; empty while the template stays inside the limits, else the reason.
    std::string add(const HazardSpec& hazard);
};

// The template in `text`, or nothing with `error` set to "<field>: <what is wrong>".
std::optional<LevelTemplate> parseLevelTemplate(const std::string& text, std::string& error);

// The folder of the templates inside the asset folder, and its list of files.
inline constexpr const char* kLevelTemplateFolder = "Levels";
inline constexpr const char* kLevelTemplateIndex = "Levels/levels.json";

// The files named by the index text, in order, or nothing with `error` set.
std::optional<std::vector<std::string>> parseLevelTemplateIndex(const std::string& text, std::string& error);

}  // namespace tz::quarn::game
