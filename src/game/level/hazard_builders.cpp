/*
 * Turns a hazard's spec into scene objects. buildHazard and hazardColor look up the row of the
 * spec's kind in kHazardBuilders and call its function. Each builder makes an object under the
 * level's root with a solid box, a label and a shadow, adds the visible parts as children, and
 * last adds the hazard component and hands it references to what was built. Health, damage and the
 * label's text are not set here but on the component's first active frame. The table is indexed by
 * the kind's enum value, so its order matters and is checked at compile time.
 */
#include "game/level/hazard_builders.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/content/animations.hpp"
#include "game/content/content_kit.hpp"
#include "game/content/palettes.hpp"
#include "game/content/physics_layers.hpp"
#include "game/level/enemy.hpp"
#include "game/level/enemy_trigger.hpp"
#include "game/level/level_looks.hpp"
#include "game/level/level_shared.hpp"
#include "game/level/obstacle.hpp"
#include "game/level/wall_obstacle.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/prefab.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::game {

namespace {

using namespace level_look;
using platform::BoxCollider;
using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshRenderer;
using platform::Vec2;
using platform::Vec3;

// The trigger has to bear the name that Enemy::ShowHit sets, animations::kHit.
platform::AnimatorController hitController(const char* name) {
    return {name, {{animations::kHit, platform::AnimatorParameterType::Trigger}}, {animations::kIdle, animations::kHit},
            animations::kIdle};
}

BoxCollider& solidBox(GameObject& o, const Vec3& size) {
    o.setLayer(layers::kEnemy);
    auto& col = o.addComponent<BoxCollider>();
    // The hazard's origin is at its foot: a box 1.6 high gets its centre at 0.8 and reaches from 0
    // to 1.6.
    col.setCenter(Vec3(0.0f, size.y * 0.5f, 0.0f));
    col.setSize(size);
    return col;
}

platform::WorldLabel& levelLabel(GameObject& hazard, float height) {
    // Starts with no text; AbsEnemy::onFirstFrame writes the level once it is known.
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
    // The body's vertical scale, by which the head's height and size are divided below.
    const float bodyHalf = authored.size.y * 0.4f;
    // The head inherits the body's scale, so its offset is divided by it. For an enemy of 0.8 by
    // 1.6 by 0.8, headSize is 0.48 and bodyHalf 0.64: the local offset of 1.225 becomes 0.784
    // above the body's centre, or 1.424 above the enemy's foot.
    GameObject& head = child(body, "Head", Vec3(0.0f, (bodyHalf + headSize * 0.3f) / bodyHalf, 0.0f));
    // Undoes the body's uneven scale so the head stays round: with the same sizes, 0.6, 0.75 and
    // 0.6 times the body's 0.8, 0.64 and 0.8 give 0.48 on each axis.
    head.transform().setLocalScale(Vec3(headSize / authored.size.x, headSize / bodyHalf, headSize / authored.size.z));
    head.addComponent<platform::SkinnedMeshRenderer>(platform::meshes::kSphere, colored("EnemyHead", kEnemyHead));
    auto& label = levelLabel(o, authored.size.y);
    blobShadow(o, Vec2(authored.size.x, authored.size.z) * 1.3f);

    // Sideways as wide as the enemy only, so units of the next lanes run past it.
    GameObject& approach = child(o, "ApproachVolume", Vec3(0.0f, 0.0f, -(authored.size.z + kApproachDepth) * 0.5f));
    auto& volume = approach.addComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.setCenter(Vec3(0.0f, authored.size.y * 0.5f, 0.0f));
    // The child is set back by half of both depths, so the volume starts at the enemy's front face
    // and reaches kApproachDepth towards negative z, without overlapping the solid box.
    volume.setSize(Vec3(authored.size.x, authored.size.y, kApproachDepth));
    approach.addComponent<EnemyTrigger>();

    auto& enemy = o.addComponent<Enemy>();
    // Just the authored level; the first active frame may change it and then derives health and
    // damage.
    enemy.SetLevel(authored.level);
    enemy.setSceneRefs({animator.ref<platform::Animator>(), label.ref<platform::WorldLabel>(), col.ref<platform::Collider>()});
    enemy.setContent({levelShared().enemyDeath, renderer.ref<platform::SkinnedMeshRenderer>(), levelShared().enemyHit});
}

Color enemyLook(const HazardSpec&) { return kEnemyHead; }

platform::Prefab fallenPiece(const Vec3& size) {
    // The size is captured by value because the prefab can be built after the spec it came from is
    // gone.
    return platform::Prefab("FallenPiece", [size](GameObject& piece) {
        // Lies flat and reaches forward, so turning it half round shows.
        GameObject& slab = child(piece, "Slab", Vec3(0.0f, 0.1f, size.z * 0.4f));
        // For a depth of 1 the slab runs from -0.4 to 1.2 along z, so a half turn about the
        // vertical moves its long end to the other side.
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
    // The fallenPiece flag decides the tone, the band's colour and whether there is a piece to
    // drop. obstacleLook repeats this choice, so the two have to change together.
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
    Obstacle::Content content{std::nullopt, levelShared().ironFall, levelShared().obstacleBreak, levelShared().obstacleHit};
    // Without the flag downIron stays empty.
    if (authored.fallenPiece) content.downIron = fallenPiece(authored.size);
    obstacle.setContent(std::move(content));
}

Color obstacleLook(const HazardSpec& authored) { return authored.fallenPiece ? kIron : kCrate; }

// Rows of bricks, every other row shifted by half a brick, on a mortar core just inside
// them, so the wall shows its courses from any side.
void buildBricks(GameObject& wall, const Vec3& size) {
    GameObject& core = child(wall, "Mortar", Vec3(0.0f, size.y * 0.5f, 0.0f));
    // Thinner than the bricks, so the mortar shows recessed in the gaps: in a wall 0.5 deep the
    // core is 0.45, which is 0.025 behind each face.
    core.transform().setLocalScale(Vec3(size.x * 0.995f, size.y * 0.995f, size.z * 0.9f));
    core.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Mortar", kMortar));
    // Rounded to whole rows, then the row height is fitted so they fill the wall exactly: 2.6
    // brick heights give 3 rows of about 0.87 each. At least one row keeps the division below from
    // dividing by zero; the bricks in a row work the same way.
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
            // In a wall 4 wide with four bricks to a row, a shifted row's first brick spans -2.5
            // to -1.5 and is cut to start at -2, and its fifth spans 1.5 to 2.5 and is cut to end
            // at 2. Both keep a length of 0.5.
            float left = -size.x * 0.5f + length * static_cast<float>(b) - (shifted ? length * 0.5f : 0.0f);
            // Taken before left is cut, or the first half brick would grow back to full length.
            float right = left + length;
            left = std::max(left, -size.x * 0.5f);
            right = std::min(right, size.x * 0.5f);
            GameObject& brick = child(wall, "Brick", Vec3(0.5f * (left + right), y, 0.0f));
            // The gap comes off the size while the centre stays, so half of it opens on each side
            // of the brick.
            brick.transform().setLocalScale(Vec3(right - left - kMortarGap, rowHeight - kMortarGap, size.z));
            // The dark brick moves back one place per row, giving diagonals: numbers 0 and 3 in
            // row 0, 2 and 5 in row 1, 1 and 4 in row 2.
            const Color tone = (r + b) % 3 == 0 ? kBrickDark : kBrick;
            brick.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Brick", tone));
        }
    }
}

// Broken bricks lying about where the wall stood, tipped this way and that.
void buildRubble(GameObject& rubble, const Vec3& size) {
    constexpr int kPieces = 12;
    for (int i = 0; i < kPieces; ++i) {
        // The middles of twelve equal slices of the width: in a wall 5 wide they run from about
        // -2.29 to 2.29.
        const float across = (static_cast<float>(i) + 0.5f) / kPieces - 0.5f;
        const float x = size.x * across;
        // Fixed patterns in i instead of random numbers, so equal walls break alike. The offsets
        // lie between -0.45 and 0.5 whatever the wall's depth.
        const float z = (i % 3 - 1) * 0.35f + (i % 2 == 0 ? 0.15f : -0.1f);
        const float height = i % 4 == 0 ? 0.28f : 0.18f;
        GameObject& piece = child(rubble, "Rubble", Vec3(x, height * 0.5f, z));
        piece.transform().setLocalScale(Vec3(kBrickLength * (i % 2 == 0 ? 0.7f : 0.5f), height, size.z * 0.6f));
        // Angles from -45 to 44 degrees, starting -45, 2, -41, 6. The turn is about the vertical
        // only, so each piece still rests on the ground at half its height.
        piece.transform().setLocalRotation(glm::angleAxis(glm::radians(static_cast<float>((i * 47) % 90) - 45.0f),
                                                          Vec3(0.0f, 1.0f, 0.0f)));
        piece.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Rubble", i % 3 == 0 ? kBrickDark : kBrick));
    }
}

void buildWall(GameObject& root, const HazardSpec& authored) {
    GameObject& o = child(root, hazardKind(authored.kind).objectName, authored.position);
    auto& col = solidBox(o, authored.size);
    GameObject& whole = child(o, "Unbroken", Vec3(0.0f));
    // The whole wall and its rubble are both built now, so breaking it needs no new bricks.
    buildBricks(whole, authored.size);
    GameObject& rubble = child(o, "Broken", Vec3(0.0f));
    buildRubble(rubble, authored.size);
    rubble.setActive(false);
    auto& label = levelLabel(o, authored.size.y);
    // Long and low: a band of shade along the foot of the wall.
    blobShadow(o, Vec2(authored.size.x * 1.1f, authored.size.z + 0.7f));

    auto& wall = o.addComponent<WallObstacle>();
    wall.SetLevel(authored.level);
    // A wall has no animator, but the parts are given by position, so an empty reference holds its
    // place.
    wall.setSceneRefs({platform::Ref<platform::Animator>(), label.ref<platform::WorldLabel>(), col.ref<platform::Collider>()});
    wall.setContent({whole.ref(), rubble.ref(), levelShared().wallBreak, levelShared().wallBreakSound});
}

Color wallLook(const HazardSpec&) { return kBrick; }

// One row per row of the kinds table, in its order.
constexpr HazardBuilderRow kHazardBuilders[] = {
    {HazardKind::Enemy, buildEnemy, enemyLook},
    {HazardKind::Obstacle, buildObstacle, obstacleLook},
    {HazardKind::Wall, buildWall, wallLook},
};

constexpr bool buildersFollowKinds() {
    // Compared first, since the loop indexes the builders by the number of kinds.
    if (std::size(kHazardBuilders) != kHazardKindCount) return false;
    for (std::size_t i = 0; i < kHazardKindCount; ++i) {
        if (kHazardBuilders[i].kind != kHazardKinds[i].kind) return false;
    }
    return true;
}
static_assert(buildersFollowKinds(), "a builder for every kind, in the order of the kinds table");

}  // namespace

// A plain index without a search, which is right only while the table keeps the enum's order.
const HazardBuilderRow& hazardBuilder(HazardKind kind) { return kHazardBuilders[static_cast<std::size_t>(kind)]; }

void buildHazard(GameObject& root, const HazardSpec& authored) { hazardBuilder(authored.kind).build(root, authored); }

Color hazardColor(const HazardSpec& hazard) { return hazardBuilder(hazard.kind).look(hazard); }

}  // namespace tz::quarn::game
