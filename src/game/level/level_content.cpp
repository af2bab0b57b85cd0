#include "game/level/level_content.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/app/asset_text.hpp"
#include "game/app/balance_cache.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/level_end_count.hpp"
#include "game/app/shared_sound.hpp"
#include "game/content/animations.hpp"
#include "game/content/content_kit.hpp"
#include "game/content/palettes.hpp"
#include "game/content/physics_layers.hpp"
#include "game/content/sounds.hpp"
#include "game/level/builtin_level.hpp"
#include "game/level/enemy.hpp"
#include "game/level/enemy_trigger.hpp"
#include "game/level/level.hpp"
#include "game/level/level_end.hpp"
#include "game/level/level_end_celebrate.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/money.hpp"
#include "game/level/obstacle.hpp"
#include "game/level/scenery.hpp"
#include "game/level/wall_obstacle.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::game {

namespace {

using platform::BoxCollider;
using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshRenderer;
using platform::ParticleEffect;
using platform::ParticleKind;
using platform::Vec2;
using platform::Vec3;

// Depth of the approach volume in front of an enemy: a unit crosses it just before the
// bump, and a step back of one unit leaves it inside, so the volume reports once per fight.
constexpr float kApproachDepth = 1.5f;
constexpr float kLabelLift = 0.45f;
// Stop slots are thin in z, so a unit stopped at the front edge of one never overlaps the
// next slot of its row when that slot's collider comes on.
const Vec3 kStopSlotSize{0.9f, 1.2f, 0.3f};
constexpr float kPickupRadius = 0.35f;

// The look of the level: a pale road with lane stripes and rails, red enemies, crates
// and iron blocks, brick walls, gold coins and a finish arch.
constexpr float kRoadWidth = 6.0f;
constexpr float kRoadDepth = 0.5f;
constexpr float kRoadStart = -16.0f;
// Tall enough that the banner stays above the view of the squad as it stops behind it.
constexpr float kArchHeight = 6.4f;
constexpr float kBrickHeight = 0.3f;
constexpr float kBrickLength = 0.62f;
constexpr float kMortarGap = 0.04f;

constexpr Color kRoad = rgb(0xdde2ea);
constexpr Color kLaneStripe = rgb(0xffffff);
constexpr Color kRail = rgb(0x8fa3c0);
constexpr Color kEnemyHead = rgb(0xb71c1c);
constexpr Color kHazardLabel = rgb(0x1c2340);
constexpr float kHazardLabelSize = 0.6f;
constexpr Color kCrate = rgb(0xc8894e);
constexpr Color kCrateBand = rgb(0x8d5a2b);
constexpr Color kIron = rgb(0x78909c);
constexpr Color kIronBand = rgb(0x455a64);
constexpr Color kBrick = rgb(0xc8553d);
constexpr Color kBrickDark = rgb(0xa8432f);
constexpr Color kMortar = rgb(0xe8dccb);
constexpr Color kCoin = rgb(0xffc107);
constexpr Color kChequerLight = rgb(0xffffff);
constexpr Color kChequerDark = rgb(0x263238);
constexpr Color kArchPost = rgb(0xffffff);
constexpr Color kArchBanner = rgb(0xff5252);
// The stop pads of a row, nearest first.
constexpr Color kPadTones[] = {rgb(0x4dd0e1), rgb(0x4fc3f7), rgb(0x7986cb)};

// Turns a coin about the vertical, standing on its edge, by game time: a look only, the
// pickup's trigger sits on the parent and does not turn.
class CoinSpin : public platform::Component {
public:
    float phase = 0.0f;

protected:
    void onFrame() override {
        const auto t = static_cast<float>(engine().time().time);
        const platform::Quat upright = glm::angleAxis(glm::radians(90.0f), Vec3(1.0f, 0.0f, 0.0f));
        transform().setLocalRotation(glm::angleAxis(phase + t * kTurnsPerSecond * 6.2831853f, Vec3(0.0f, 1.0f, 0.0f)) *
                                     upright);
    }
    void onFirstFrame() override { onFrame(); }

private:
    static constexpr float kTurnsPerSecond = 0.6f;
};


// The effects and clips every template shares.
struct Shared {
    ParticleEffect enemyDeath = effect("EnemyDeath", ParticleKind::Burst, rgb(0xe57373), 20, 0.8f);
    ParticleEffect obstacleBreak = effect("ObstacleBreak", ParticleKind::Burst, rgb(0x9e9e9e), 18, 0.8f);
    ParticleEffect ironFall = effect("IronFall", ParticleKind::Burst, rgb(0x78909c), 12, 0.6f);
    ParticleEffect wallBreak = effect("WallBreak", ParticleKind::Burst, rgb(0xbcaaa4), 28, 1.0f);
    ParticleEffect coin = effect("CoinSparkle", ParticleKind::Sparkle, rgb(0xffd54f), 10, 0.6f);
    ParticleEffect confetti = effect("Confetti", ParticleKind::Confetti, rgb(0xffffff), 40, 2.5f);
    platform::AudioClip enemyHit{sounds::kHit};
    platform::AudioClip obstacleHit{sounds::kHit};
    platform::AudioClip wallBreakSound{sounds::kWall};
    platform::AudioClip coinSound{sounds::kCoin};
    platform::AudioClip clap{sounds::kClap};
};

const Shared& shared() {
    static const Shared s;
    return s;
}

platform::AnimatorController hitController(const char* name) {
    return {name, {{animations::kHit, platform::AnimatorParameterType::Trigger}}, {animations::kIdle, animations::kHit},
            animations::kIdle};
}

BoxCollider& solidBox(GameObject& o, const Vec3& size) {
    o.setLayer(layers::kEnemy);
    auto& col = o.addComponent<BoxCollider>();
    col.setCenter(Vec3(0.0f, size.y * 0.5f, 0.0f));
    col.setSize(size);
    return col;
}

platform::WorldLabel& levelLabel(GameObject& hazard, float height) {
    auto& label = child(hazard, "LevelText", Vec3(0.0f, height + kLabelLift, 0.0f))
                      .addComponent<platform::WorldLabel>(std::string(), kHazardLabelSize);
    label.setColor(kHazardLabel);
    return label;
}

void buildEnemy(GameObject& root, const HazardSpec& authored) {
    GameObject& o = child(root, hazardKind(authored.kind).objectName, authored.position);
    auto& col = solidBox(o, authored.size);
    auto& animator = o.addComponent<platform::Animator>(hitController("EnemyController"));
    // The body leaves the top of the enemy's height to the head.
    GameObject& body = child(o, "Body", Vec3(0.0f, authored.size.y * 0.4f, 0.0f));
    body.transform().setLocalScale(Vec3(authored.size.x, authored.size.y * 0.4f, authored.size.z));
    Material skin("EnemySkin");
    skin.setTexture(platform::kBaseMap, palettes::kEnemy);
    auto& renderer = body.addComponent<platform::SkinnedMeshRenderer>(platform::meshes::kCapsule, skin);
    // A round head on the shoulders, in the body's scaled units, so an enemy reads as a
    // figure like the squad's, only red.
    const float headSize = std::min(authored.size.x, authored.size.z) * 0.6f;
    const float bodyHalf = authored.size.y * 0.4f;
    GameObject& head = child(body, "Head", Vec3(0.0f, (bodyHalf + headSize * 0.3f) / bodyHalf, 0.0f));
    head.transform().setLocalScale(Vec3(headSize / authored.size.x, headSize / bodyHalf, headSize / authored.size.z));
    head.addComponent<platform::SkinnedMeshRenderer>(platform::meshes::kSphere, colored("EnemyHead", kEnemyHead));
    auto& label = levelLabel(o, authored.size.y);
    blobShadow(o, Vec2(authored.size.x, authored.size.z) * 1.3f);

    // Sideways as wide as the enemy only, so units of the next lanes run past it.
    GameObject& approach = child(o, "ApproachVolume", Vec3(0.0f, 0.0f, -(authored.size.z + kApproachDepth) * 0.5f));
    auto& volume = approach.addComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.setCenter(Vec3(0.0f, authored.size.y * 0.5f, 0.0f));
    volume.setSize(Vec3(authored.size.x, authored.size.y, kApproachDepth));
    approach.addComponent<EnemyTrigger>();

    auto& enemy = o.addComponent<Enemy>();
    enemy.SetLevel(authored.level);
    enemy.setSceneRefs({animator.ref<platform::Animator>(), label.ref<platform::WorldLabel>(), col.ref<platform::Collider>()});
    enemy.setContent({shared().enemyDeath, renderer.ref<platform::SkinnedMeshRenderer>(), shared().enemyHit});
}

platform::Prefab fallenPiece(const Vec3& size) {
    return platform::Prefab("FallenPiece", [size](GameObject& piece) {
        // Lies flat and reaches forward, so turning it half round shows.
        GameObject& slab = child(piece, "Slab", Vec3(0.0f, 0.1f, size.z * 0.4f));
        slab.transform().setLocalScale(Vec3(size.x, 0.2f, size.z * 1.6f));
        slab.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Iron", kIron));
    });
}

void buildObstacle(GameObject& root, const HazardSpec& authored) {
    GameObject& o = child(root, hazardKind(authored.kind).objectName, authored.position);
    auto& col = solidBox(o, authored.size);
    auto& animator = o.addComponent<platform::Animator>(hitController("ObstacleController"));
    GameObject& body = child(o, "Body", Vec3(0.0f, authored.size.y * 0.5f, 0.0f));
    body.transform().setLocalScale(authored.size);
    const Color tone = authored.fallenPiece ? kIron : kCrate;
    body.addComponent<MeshRenderer>(platform::meshes::kRoundedBox, colored("Obstacle", tone));
    // A band round the middle, so the block reads as a crate or a barrel of iron.
    GameObject& band = child(o, "Band", Vec3(0.0f, authored.size.y * 0.5f, 0.0f));
    band.transform().setLocalScale(Vec3(authored.size.x * 1.04f, authored.size.y * 0.18f, authored.size.z * 1.04f));
    band.addComponent<MeshRenderer>(platform::meshes::kBox, colored("ObstacleBand", authored.fallenPiece ? kIronBand : kCrateBand));
    auto& label = levelLabel(o, authored.size.y);
    blobShadow(o, Vec2(authored.size.x, authored.size.z) * 1.25f);

    auto& obstacle = o.addComponent<Obstacle>();
    obstacle.SetLevel(authored.level);
    obstacle.setSceneRefs({animator.ref<platform::Animator>(), label.ref<platform::WorldLabel>(), col.ref<platform::Collider>()});
    Obstacle::Content content{std::nullopt, shared().ironFall, shared().obstacleBreak, shared().obstacleHit};
    if (authored.fallenPiece) content.downIron = fallenPiece(authored.size);
    obstacle.setContent(std::move(content));
}

// Rows of bricks, every other row shifted by half a brick, on a mortar core just inside
// them, so the wall shows its courses from any side.
void buildBricks(GameObject& wall, const Vec3& size) {
    GameObject& core = child(wall, "Mortar", Vec3(0.0f, size.y * 0.5f, 0.0f));
    core.transform().setLocalScale(Vec3(size.x * 0.995f, size.y * 0.995f, size.z * 0.9f));
    core.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Mortar", kMortar));
    const int rows = std::max(1, static_cast<int>(std::lround(size.y / kBrickHeight)));
    const float rowHeight = size.y / static_cast<float>(rows);
    const int perRow = std::max(1, static_cast<int>(std::lround(size.x / kBrickLength)));
    const float length = size.x / static_cast<float>(perRow);
    for (int r = 0; r < rows; ++r) {
        const bool shifted = r % 2 == 1;
        const float y = rowHeight * (static_cast<float>(r) + 0.5f);
        // A shifted row has a half brick at each end.
        const int pieces = shifted ? perRow + 1 : perRow;
        for (int b = 0; b < pieces; ++b) {
            float left = -size.x * 0.5f + length * static_cast<float>(b) - (shifted ? length * 0.5f : 0.0f);
            float right = left + length;
            left = std::max(left, -size.x * 0.5f);
            right = std::min(right, size.x * 0.5f);
            GameObject& brick = child(wall, "Brick", Vec3(0.5f * (left + right), y, 0.0f));
            brick.transform().setLocalScale(Vec3(right - left - kMortarGap, rowHeight - kMortarGap, size.z));
            const Color tone = (r + b) % 3 == 0 ? kBrickDark : kBrick;
            brick.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Brick", tone));
        }
    }
}

// Broken bricks lying about where the wall stood, tipped this way and that.
void buildRubble(GameObject& rubble, const Vec3& size) {
    constexpr int kPieces = 12;
    for (int i = 0; i < kPieces; ++i) {
        const float across = (static_cast<float>(i) + 0.5f) / kPieces - 0.5f;
        const float x = size.x * across;
        const float z = (i % 3 - 1) * 0.35f + (i % 2 == 0 ? 0.15f : -0.1f);
        const float height = i % 4 == 0 ? 0.28f : 0.18f;
        GameObject& piece = child(rubble, "Rubble", Vec3(x, height * 0.5f, z));
        piece.transform().setLocalScale(Vec3(kBrickLength * (i % 2 == 0 ? 0.7f : 0.5f), height, size.z * 0.6f));
        piece.transform().setLocalRotation(glm::angleAxis(glm::radians(static_cast<float>((i * 47) % 90) - 45.0f),
                                                          Vec3(0.0f, 1.0f, 0.0f)));
        piece.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Rubble", i % 3 == 0 ? kBrickDark : kBrick));
    }
}

void buildWall(GameObject& root, const HazardSpec& authored) {
    GameObject& o = child(root, hazardKind(authored.kind).objectName, authored.position);
    auto& col = solidBox(o, authored.size);
    GameObject& whole = child(o, "Unbroken", Vec3(0.0f));
    buildBricks(whole, authored.size);
    GameObject& rubble = child(o, "Broken", Vec3(0.0f));
    buildRubble(rubble, authored.size);
    rubble.setActive(false);
    auto& label = levelLabel(o, authored.size.y);
    // Long and low: a band of shade along the foot of the wall.
    blobShadow(o, Vec2(authored.size.x * 1.1f, authored.size.z + 0.7f));

    auto& wall = o.addComponent<WallObstacle>();
    wall.SetLevel(authored.level);
    wall.setSceneRefs({platform::Ref<platform::Animator>(), label.ref<platform::WorldLabel>(), col.ref<platform::Collider>()});
    wall.setContent({whole.ref(), rubble.ref(), shared().wallBreak, shared().wallBreakSound});
}

platform::Ref<Money> buildPickup(GameObject& root, const PickupSpec& authored) {
    GameObject& o = child(root, "Money", authored.position);
    auto& trigger = o.addComponent<platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.setRadius(kPickupRadius);
    GameObject& coin = child(o, "Coin", Vec3(0.0f));
    coin.transform().setLocalScale(Vec3(0.55f, 0.09f, 0.55f));
    coin.addComponent<MeshRenderer>(platform::meshes::kCylinder, colored("Coin", kCoin));
    // Spread the coins' phases by their place on the track, so they do not turn in step.
    coin.addComponent<CoinSpin>().phase = authored.position.z * 0.7f;
    blobShadow(o, Vec2(0.5f, 0.5f));
    auto& money = o.addComponent<Money>();
    const std::int32_t value =
        authored.value.value_or(BalanceCache::of(root.scene().engine()).current().economy.pickupValue);
    money.setContent({value, shared().coin, shared().coinSound});
    return money.ref<Money>();
}

BoxCollider& triggerBox(GameObject& o, const Vec3& size) {
    auto& col = o.addComponent<BoxCollider>();
    col.isTrigger = true;
    col.setCenter(Vec3(0.0f, size.y * 0.5f, 0.0f));
    col.setSize(size);
    return col;
}

// A chequered band across the road under an arch of two posts and a banner.
void buildFinishLook(GameObject& finish, const Vec3& size) {
    constexpr int kSquaresAcross = 12;
    constexpr int kSquareRows = 2;
    const float square = size.x / kSquaresAcross;
    for (int r = 0; r < kSquareRows; ++r) {
        for (int c = 0; c < kSquaresAcross; ++c) {
            const Vec3 at(-size.x * 0.5f + square * (static_cast<float>(c) + 0.5f), 0.012f,
                          square * (static_cast<float>(r) - 0.5f * static_cast<float>(kSquareRows - 1)));
            GameObject& tile = child(finish, "FinishLine", at);
            tile.transform().setLocalScale(Vec3(square, 1.0f, square));
            tile.addComponent<MeshRenderer>(platform::meshes::kPlane,
                                            colored("FinishLine", (r + c) % 2 == 0 ? kChequerLight : kChequerDark));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = child(finish, "ArchPost", Vec3(side * (size.x * 0.5f + 0.2f), kArchHeight * 0.5f, 0.0f));
        post.transform().setLocalScale(Vec3(0.3f, kArchHeight, 0.3f));
        post.addComponent<MeshRenderer>(platform::meshes::kCylinder, colored("ArchPost", kArchPost));
    }
    // A thin banner: the camera passes close under it at the end of the run.
    GameObject& banner = child(finish, "ArchBanner", Vec3(0.0f, kArchHeight - 0.25f, 0.0f));
    banner.transform().setLocalScale(Vec3(size.x + 0.7f, 0.5f, 0.15f));
    banner.addComponent<MeshRenderer>(platform::meshes::kRoundedBox, colored("ArchBanner", kArchBanner));
}

void buildLevelEnd(GameObject& root, const LevelEndSpec& authored) {
    GameObject& finish = child(root, "LevelEnd", authored.finishLine.position);
    finish.setTag(kLevelEndTag);
    triggerBox(finish, authored.finishLine.size);
    buildFinishLook(finish, authored.finishLine.size);

    std::vector<platform::Ref<LevelEndPiece>> pieces;
    for (std::size_t r = 0; r < authored.rows.size(); ++r) {
        GameObject& rowObject = child(root, "StopRow", Vec3(0.0f));
        std::vector<platform::Ref<LevelEndPieces>> slots;
        for (std::size_t s = 0; s < authored.rows[r].slots.size(); ++s) {
            GameObject& slot = child(rowObject, "StopSlot", authored.rows[r].slots[s]);
            auto& col = triggerBox(slot, kStopSlotSize);
            // Only the slot that takes the next unit listens; the row switches them on in turn.
            col.setEnabled(s == 0);
            GameObject& pad = child(slot, "Pad", Vec3(0.0f, 0.03f, 0.0f));
            pad.transform().setLocalScale(Vec3(kStopSlotSize.x, 0.06f, 0.9f));
            pad.addComponent<MeshRenderer>(platform::meshes::kRoundedBox,
                                           colored("StopSlot", kPadTones[s % std::size(kPadTones)]));
            slots.push_back(slot.addComponent<LevelEndPieces>().ref<LevelEndPieces>());
        }
        auto& piece = rowObject.addComponent<LevelEndPiece>();
        piece.setColliders(std::move(slots));
        pieces.push_back(piece.ref<LevelEndPiece>());
    }
    finish.addComponent<LevelEnd>().setLevelEndPieces(std::move(pieces));

    GameObject& celebrate = child(root, "LevelEndCelebrate", authored.celebration.position);
    triggerBox(celebrate, authored.celebration.size);
    std::vector<platform::Ref<platform::ParticleSystem>> confetti;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& burst = child(celebrate, "Confetti", Vec3(side * authored.celebration.size.x * 0.5f, 1.0f, 0.0f));
        confetti.push_back(burst.addComponent<platform::ParticleSystem>(shared().confetti).ref<platform::ParticleSystem>());
    }
    celebrate.addComponent<LevelEndCelebrate>().setContent({std::move(confetti), shared().clap});
}

// The road starts behind the board, so the board stands on it, and runs a little past
// the track's end. Its top sits just under y = 0, below the slots and the pads.
void buildTrack(GameObject& root, float length) {
    const float start = kRoadStart;
    const float end = length + 4.0f;
    const float middle = 0.5f * (start + end);
    const float span = end - start;
    GameObject& ground = child(root, "Track", Vec3(0.0f, -0.04f - kRoadDepth * 0.5f, middle));
    ground.transform().setLocalScale(Vec3(kRoadWidth, kRoadDepth, span));
    ground.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Track", kRoad));
    // Stripes between the lanes, one lane a board column.
    for (int i = 1; i < kBoardColumns; ++i) {
        GameObject& stripe =
            child(root, "LaneStripe", Vec3(static_cast<float>(i) - 0.5f * static_cast<float>(kBoardColumns), -0.035f, middle));
        stripe.transform().setLocalScale(Vec3(0.06f, 1.0f, span));
        stripe.addComponent<MeshRenderer>(platform::meshes::kPlane, colored("LaneStripe", kLaneStripe));
    }
    for (float side : {-1.0f, 1.0f}) {
        GameObject& rail = child(root, "Rail", Vec3(side * (kRoadWidth * 0.5f + 0.15f), 0.1f - 0.04f, middle));
        rail.transform().setLocalScale(Vec3(0.3f, 0.5f, span));
        rail.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Rail", kRail));
    }
}

// Said after the line that names why no template of the folder can be played.
constexpr const char* kBuiltInLevelPlayed = "; the built-in level is played";
// Said after the line that names why an edited template is refused, when an earlier text of
// it was good in this session.
constexpr const char* kLastGoodPlayed = "; its last good version is played";

std::optional<std::string> readTemplateFile(const std::string& relative, std::string& reason) {
    return readAssetText(relative, LevelTemplateLimits::kFileBytes, reason);
}

}  // namespace

std::vector<std::optional<LevelTemplate>> loadLevelTemplates(platform::Log& log, LevelTemplateCache& cache,
                                                             ReloadNotes& notes) {
    std::vector<std::optional<LevelTemplate>> out;
    if (cache.pinned()) {
        out.push_back(*cache.pinned());
        return out;
    }
    std::string reason;
    std::optional<std::string> indexText = readTemplateFile(kLevelTemplateIndex, reason);
    if (!indexText) {
        log.error(std::string("Level template index ") + kLevelTemplateIndex + " refused: (file): cannot be read (" +
                  reason + ")" + kBuiltInLevelPlayed);
        return out;
    }
    std::string error;
    std::optional<std::vector<std::string>> files = parseLevelTemplateIndex(*indexText, error);
    if (!files) {
        log.error(std::string("Level template index ") + kLevelTemplateIndex + " refused: " + error + kBuiltInLevelPlayed);
        return out;
    }
    if (files->empty()) {
        log.error(std::string("Level template index ") + kLevelTemplateIndex + " lists no template" + kBuiltInLevelPlayed);
        return out;
    }
    for (const std::string& file : *files) {
        const std::string relative = std::string(kLevelTemplateFolder) + "/" + file;
        std::optional<std::string> text = readTemplateFile(relative, reason);
        if (!text) {
            const LevelTemplate* kept = cache.lastGood(relative);
            log.error("Level template " + relative + " refused: (file): cannot be read (" + reason + ")" +
                      (kept ? kLastGoodPlayed : ""));
            out.push_back(kept ? std::optional<LevelTemplate>(*kept) : std::nullopt);
            continue;
        }
        LevelTemplateCache::Read read = cache.parse(relative, std::move(*text));
        if (!read.value) {
            log.error("Level template " + relative + " refused: " + read.error +
                      (read.keptLastGood ? kLastGoodPlayed : ""));
            if (read.keptLastGood && read.changed) notes.keptLastGood(relative);
        }
        std::optional<LevelTemplate> level;
        if (read.played) level = *read.played;
        if (level) level->name = relative;
        out.push_back(std::move(level));
    }
    return out;
}

platform::Color hazardColor(const HazardSpec& hazard) {
    switch (hazard.kind) {
        case HazardKind::Enemy: return kEnemyHead;
        case HazardKind::Obstacle: return hazard.fallenPiece ? kIron : kCrate;
        case HazardKind::Wall: break;
    }
    return kBrick;
}

platform::Prefab levelPrefab(const LevelTemplate& level, std::int32_t index) {
    return platform::Prefab("Level", [level, index](GameObject& root) {
        buildTrack(root, level.trackLength);
        for (const HazardSpec& h : level.hazards) {
            switch (h.kind) {
                case HazardKind::Enemy: buildEnemy(root, h); break;
                case HazardKind::Obstacle: buildObstacle(root, h); break;
                case HazardKind::Wall: buildWall(root, h); break;
            }
        }
        std::vector<platform::Ref<Money>> moneyList;
        for (const PickupSpec& p : level.pickups) moneyList.push_back(buildPickup(root, p));
        buildLevelEnd(root, level.levelEnd);
        root.addComponent<Level>().setContent({std::move(moneyList), index, level.name});
    });
}

std::vector<platform::Prefab> levelPrefabs(const std::vector<std::optional<LevelTemplate>>& templates,
                                           platform::Log& log) {
    std::vector<platform::Prefab> out;
    std::int32_t firstValid = -1;
    for (std::size_t i = 0; i < templates.size() && firstValid < 0; ++i) {
        if (templates[i]) firstValid = static_cast<std::int32_t>(i);
    }
    if (firstValid < 0) {
        // An empty list is the loader's to explain; it has said why.
        if (!templates.empty()) {
            log.error(std::string("No valid level template in ") + kLevelTemplateIndex + kBuiltInLevelPlayed);
        }
        out.push_back(levelPrefab(builtInLevelTemplate(), kBuiltInLevelIndex));
        return out;
    }
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const auto index = templates[i] ? static_cast<std::int32_t>(i) : firstValid;
        out.push_back(levelPrefab(*templates[static_cast<std::size_t>(index)], index));
    }
    return out;
}

void buildLevelContent(platform::Scene& scene, const platform::Ref<LevelManager>& levelManager) {
    ensureSharedSound(scene);
    buildScenery(scene, scene.engine().get<platform::PrefStore>().getInt("Level", 1));
    platform::Log& log = scene.engine().log();
    if (LevelManager* manager = levelManager.get()) {
        manager->setLevels(levelPrefabs(
            loadLevelTemplates(log, LevelTemplateCache::of(scene.engine()), ReloadNotes::of(scene.engine())), log));
    }
}

}  // namespace tz::quarn::game
