#include "level/level_map.hpp"

#include <algorithm>
#include <cmath>

#include "game/app/balance_cache.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/shared_sound.hpp"
#include "game/content/content_kit.hpp"
#include "game/content/game_content.hpp"
#include "game/level/hazard_stats.hpp"
#include "game/level/hazard_builders.hpp"
#include "game/level/level_content.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/app/offscreen/png_file.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::tools::level {

namespace {

using platform::Vec3;

constexpr const char* kMapScene = "LevelMap";
// Pixels a world unit in the default picture: a hazard's level reads at a glance.
constexpr float kDefaultPixelsPerUnit = 24.0f;
// Far above the track with a narrow view, so the picture is as good as a plan: a hazard's
// top and its foot land on the same pixel to within a fraction.
constexpr float kCameraHeight = 1000.0f;
// The road and its rails, across.
constexpr float kTrackHalfWidth = 3.45f;
constexpr float kMargin = 0.6f;
// Each hazard gets a tile of its colour over it, at least this deep, with its level on it.
constexpr float kTileLeast = 0.9f;
constexpr float kTileLabelSize = 0.8f;
constexpr float kRulerLabelSize = 0.55f;
constexpr float kRulerStep = 10.0f;
constexpr float kValueLabelSize = 0.6f;
const platform::Color kTileLabel = game::rgb(0xffffff);
const platform::Color kRulerLabel = game::rgb(0x1c2340);

// The stretch of track the map shows, along z.
struct Span {
    float from = 0.0f;
    float to = 0.0f;
};

Span trackSpan(const game::LevelTemplate& level) {
    Span s{-kMargin, level.trackLength + 4.0f};
    auto reach = [&](float z) { s.to = std::max(s.to, z + 1.5f); };
    for (const auto& h : level.hazards) reach(h.position.z + h.size.z * 0.5f);
    for (const auto& p : level.pickups) reach(p.position.z);
    reach(level.levelEnd.finishLine.position.z + level.levelEnd.finishLine.size.z * 0.5f);
    reach(level.levelEnd.celebration.position.z);
    for (const auto& row : level.levelEnd.rows) {
        for (const Vec3& slot : row.slots) reach(slot.z);
    }
    return s;
}

platform::WorldLabel& mapLabel(platform::GameObject& parent, const Vec3& at, const std::string& text, float size,
                               const platform::Color& colour) {
    auto& label = game::child(parent, "MapLabel", at).addComponent<platform::WorldLabel>(text, size);
    label.setColor(colour);
    return label;
}

// What the map adds to the level as the game builds it: a tile of each hazard's colour over
// it with its level as played, the values of pickups that are not worth the usual amount,
// and the distance along the track every ten units.
void buildMapMarks(platform::Scene& scene, const game::LevelTemplate& level, const game::Balance& balance,
                   std::int32_t levelNumber, const Span& span) {
    platform::GameObject& marks = scene.createObject("MapMarks");
    for (const game::HazardSpec& h : level.hazards) {
        const float top = h.size.y + 0.3f;
        platform::GameObject& tile = game::child(marks, "HazardTile", Vec3(h.position.x, top, h.position.z));
        tile.transform().setLocalScale(Vec3(std::max(h.size.x, kTileLeast), 0.05f, std::max(h.size.z, kTileLeast)));
        tile.addComponent<platform::MeshRenderer>(platform::meshes::kBox, game::colored("HazardTile", game::hazardColor(h)));
        const std::int32_t shown = game::RaisedHazardLevel(h.level, levelNumber, balance.hazard);
        mapLabel(marks, Vec3(h.position.x, top + 0.2f, h.position.z), std::to_string(shown), kTileLabelSize, kTileLabel);
    }
    for (const game::PickupSpec& p : level.pickups) {
        if (!p.value || *p.value == balance.economy.pickupValue) continue;
        mapLabel(marks, p.position + Vec3(0.0f, 0.5f, 0.55f), std::to_string(*p.value), kValueLabelSize, kRulerLabel);
    }
    for (float z = kRulerStep; z < span.to; z += kRulerStep) {
        mapLabel(marks, Vec3(-(kTrackHalfWidth + 0.33f), 0.2f, z), std::to_string(static_cast<int>(z)), kRulerLabelSize,
                 kRulerLabel);
    }
}

// The game's own labels over the hazards give way to the map's, and coins lie flat, so
// they show as discs from above.
void settleForTheMap(platform::GameObject& object) {
    if (object.name() == "LevelText") object.setActive(false);
    if (object.name() == "Coin") object.transform().setLocalRotation(platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (std::size_t i = 0; i < object.childCount(); ++i) settleForTheMap(object.child(i));
}

}  // namespace

MapSize defaultMapSize(const game::LevelTemplate& level) {
    const Span s = trackSpan(level);
    const float across = 2.0f * (kTrackHalfWidth + kMargin);
    const int height = static_cast<int>(std::lround(across * kDefaultPixelsPerUnit));
    const int width = static_cast<int>(std::lround((s.to - s.from) * kDefaultPixelsPerUnit));
    return {std::clamp(width, kMinMapSide, kMaxMapSide), std::clamp(height, kMinMapSide, kMaxMapSide)};
}

LevelMapper::LevelMapper(const game::Balance& balance) : balance_(balance) {
    host_ = std::make_unique<platform::HeadlessHost>(platform::HostConfig{}, [this, balance](platform::Engine& engine) {
        game::registerGameContent();
        game::BalanceCache::of(engine).pin(balance);
        engine.scenes().add(kMapScene, [this](platform::Scene& scene) {
            platform::Scene::BuildBlock block(scene);
            game::ensureSharedSound(scene);
            game::levelPrefab(level_, 0).instantiate(scene);
            buildMapMarks(scene, level_, balance_, levelNumber_, trackSpan(level_));
            scene.createObject("MapCamera").addComponent<platform::Camera>();
        });
    });
}

LevelMapper::~LevelMapper() = default;

bool LevelMapper::render(const game::LevelTemplate& level, int levelNumber, MapSize size,
                         platform::RgbaPicture& picture, std::string& error) {
    level_ = level;
    levelNumber_ = levelNumber;
    platform::Engine& engine = host_->engine();
    engine.screen().width = size.width;
    engine.screen().height = size.height;
    // The hazards read the level number from the save, as in play.
    engine.get<platform::PrefStore>().setInt("Level", levelNumber);
    if (!host_->launch(kMapScene)) {
        error = "the map scene could not be loaded";
        return false;
    }
    platform::Scene& scene = *engine.scene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) settleForTheMap(scene.root(i));

    // Fit the track to the picture: along its long side, the track; across, the road.
    const Span s = trackSpan(level);
    const bool wide = size.width >= size.height;
    const float alongPixels = static_cast<float>(wide ? size.width : size.height);
    const float acrossPixels = static_cast<float>(wide ? size.height : size.width);
    const float along = s.to - s.from;
    const float across = 2.0f * (kTrackHalfWidth + kMargin);
    const float unitsPerPixel = std::max(along / alongPixels, across / acrossPixels);
    const float visibleHeight = unitsPerPixel * static_cast<float>(size.height);

    platform::GameObject* cameraObject = scene.find("MapCamera");
    auto* camera = cameraObject->getComponent<platform::Camera>();
    camera->fieldOfView = glm::degrees(2.0f * std::atan(0.5f * visibleHeight / kCameraHeight));
    camera->nearClip = kCameraHeight - 50.0f;
    camera->farClip = kCameraHeight + 50.0f;
    // The camera looks along its own +z; its +x is the picture's right and +y its top.
    const Vec3 forward(0.0f, -1.0f, 0.0f);
    const Vec3 right = wide ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 up = wide ? Vec3(-1.0f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
    cameraObject->transform().setRotation(glm::quat_cast(glm::mat3(right, up, forward)));
    cameraObject->transform().setPosition(Vec3(0.0f, kCameraHeight, 0.5f * (s.from + s.to)));

    return platform::renderOffscreen(engine, picture, error);
}

bool LevelMapper::pngBytes(const game::LevelTemplate& level, int levelNumber, MapSize size,
                           std::vector<std::uint8_t>& bytes, std::string& error) {
    platform::RgbaPicture picture;
    if (!render(level, levelNumber, size, picture, error)) return false;
    return platform::encodePng(platform::PngRows{picture.width, picture.height, picture.pixels.data(), false}, bytes,
                               error);
}

bool LevelMapper::writePng(const game::LevelTemplate& level, int levelNumber, MapSize size, const std::string& file,
                           std::string& error) {
    platform::RgbaPicture picture;
    return render(level, levelNumber, size, picture, error) && platform::writePicture(file, picture, error);
}

platform::Vec2 LevelMapper::pixelOf(const Vec3& world) {
    platform::Engine& engine = host_->engine();
    platform::Camera* camera = engine.scene() ? platform::Camera::main(*engine.scene()) : nullptr;
    if (!camera) return platform::Vec2(-1.0f);
    const Vec3 p = camera->worldToScreenPoint(world);
    return {p.x, static_cast<float>(engine.screen().height) - p.y};
}

}  // namespace tz::quarn::tools::level
