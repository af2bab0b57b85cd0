#include "game/squad/unit_content.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "game/content/animations.hpp"
#include "game/content/content_kit.hpp"
#include "game/content/palettes.hpp"
#include "game/content/physics_layers.hpp"
#include "game/squad/ball.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_trigger.hpp"
#include "game/squad/unit_bodies.hpp"
#include "game/squad/unit_look.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/drag_behaviour.hpp"
#include "platform/input/selectable.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/layers.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::game {

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr float kBodyHeight = 1.2f;
constexpr float kBodyWidth = 0.6f;
static_assert(kBodyHeight * 0.5f == kUnitBodyCentre, "the pick point is the middle of the unit's collider");
// The level badge: a dark disc that the level number sits on, and a red inner disc that
// fills from the top as the unit loses health in the run.
constexpr platform::Color kBadgeOutline{0.13f, 0.16f, 0.24f, 0.85f};
constexpr platform::Color kBadgeLoss{0.92f, 0.22f, 0.22f, 0.9f};
constexpr float kBadgeLift = 0.55f;
constexpr int kBallCount = 3;

std::string numbered(const char* stem, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%02d", stem, n);
    return text;
}

platform::AnimatorController unitController() {
    using platform::AnimatorParameterType;
    return {"UnitController",
            {{animations::kRun, AnimatorParameterType::Trigger},
             {animations::kBackStep, AnimatorParameterType::Trigger},
             {animations::kHit, AnimatorParameterType::Trigger},
             {animations::kTwerk, AnimatorParameterType::Trigger},
             {animations::kLand, AnimatorParameterType::Trigger}},
            {animations::kIdle, animations::kRun, animations::kBackStep, animations::kHit, animations::kTwerk,
             animations::kLand},
            animations::kIdle};
}

// Three balls, hidden and not colliding until a throw lands them on a teammate.
std::vector<platform::Ref<GameObject>> buildBalls(GameObject& root) {
    static const platform::Color kBallColors[kBallCount] = {
        {1.0f, 0.85f, 0.3f, 1.0f}, {0.4f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.4f, 0.6f, 1.0f}};
    std::vector<platform::Ref<GameObject>> balls;
    for (int i = 0; i < kBallCount; ++i) {
        GameObject& ball = child(root, numbered("Ball", i), Vec3(0.0f, kBodyHeight + 0.25f, 0.0f));
        ball.setLayer(layers::kBall);
        ball.transform().setLocalScale(Vec3(0.3f));
        // Skinned, so that in its unit's hand it moves with the figure's poses.
        GameObject& look = child(ball, "Look", Vec3(0.0f));
        look.addComponent<platform::SkinnedMeshRenderer>(platform::meshes::kSphere,
                                                         colored(numbered("BallLook", i), kBallColors[i]));
        auto& col = ball.addComponent<platform::SphereCollider>();
        col.setRadius(0.5f);
        col.setEnabled(false);
        GameObject& trail = child(ball, "Trail", Vec3(0.0f));
        trail.setActive(false);
        auto& component = ball.addComponent<Ball>();
        component.setTrail(trail.ref());
        component.setLook(look.ref());
        ball.setActive(false);
        balls.push_back(ball.ref());
    }
    return balls;
}

std::vector<platform::Sprite> badgeSprites(const char* stem) {
    std::vector<platform::Sprite> sprites;
    for (int shown = 1; shown <= kBadgeSprites; ++shown) sprites.push_back({numbered(stem, shown)});
    return sprites;
}

void buildUnit(GameObject& root) {
    root.setLayer(layers::kPlayer);
    root.addComponent<platform::Selectable>();
    // Held over the slot, or over the unit, that the player sees under the finger.
    auto& drag = root.addComponent<platform::DragBehaviour>();
    drag.dragHeight = kUnitDragHeight;
    drag.pointMask = platform::layerBit(layers::kSlot) | platform::layerBit(layers::kPlayer);

    blobShadow(root, platform::Vec2(0.85f, 0.85f));

    // A trigger on the board, so units dragged over each other never bump; the run makes
    // it solid at the start of each wave.
    auto& col = root.addComponent<platform::BoxCollider>();
    col.isTrigger = true;
    col.setCenter(Vec3(0.0f, kBodyHeight * 0.5f, 0.0f));
    col.setSize(Vec3(kBodyWidth, kBodyHeight, kBodyWidth));
    auto& animator = root.addComponent<platform::Animator>(unitController());

    PlayerParts refs;
    const platform::Ref<platform::Animator> animators = animator.ref<platform::Animator>();
    refs._col = col.ref<platform::Collider>();
    const UnitBodies bodies = buildUnitBodies(root);
    refs._bodyParts = bodies.bodies;
    refs._ballsList = buildBalls(root);

    // Big enough to hold a ball landing half a unit above the unit's origin and to sweep
    // the coins of its lane.
    GameObject& volume = child(root, "TriggerVolume", Vec3(0.0f, kBodyHeight * 0.5f, 0.0f));
    volume.setLayer(layers::kPlayer);
    auto& sphere = volume.addComponent<platform::SphereCollider>();
    sphere.isTrigger = true;
    sphere.setRadius(0.6f);
    auto& trigger = volume.addComponent<PlayerTrigger>();
    trigger.setHitParticle(effect("BallCatch", platform::ParticleKind::Sparkle, {1.0f, 0.9f, 0.4f, 1.0f}, 12, 0.6f));
    refs._playerTrigger = trigger.ref<PlayerTrigger>();

    // The label sits in front of its badge (the camera looks along +z), so it is drawn on top.
    const float badgeHeight = kBodyHeight + kBadgeLift;
    GameObject& label = child(root, "LevelText", Vec3(0.0f, badgeHeight, -0.05f));
    auto& levelText = label.addComponent<platform::WorldLabel>("1", 0.42f);
    levelText.setColor({1.0f, 1.0f, 1.0f, 1.0f});
    const platform::Ref<platform::WorldLabel> levelLabel = levelText.ref<platform::WorldLabel>();

    GameObject& badge = child(root, "Badge", Vec3(0.0f, badgeHeight, 0.0f));
    auto& outline = badge.addComponent<platform::WorldImage>(platform::Sprite{}, kBadgeOutline, platform::Vec2(0.56f, 0.56f));
    GameObject& innerObject = child(badge, "Inner", Vec3(0.0f));
    auto& inner = innerObject.addComponent<platform::WorldImage>(platform::Sprite{}, kBadgeLoss, platform::Vec2(0.48f, 0.48f));
    inner.setFillOrigin(platform::FillOrigin::Top);
    // A fresh unit has lost nothing; the run fills the disc as hits land.
    inner.setFillAmount(0.0f);
    refs._outlineImage = outline.ref<platform::ImageGraphic>();
    refs._innerImage = inner.ref<platform::ImageGraphic>();
    refs._spriteOutlines = badgeSprites("BadgeOutline");
    refs._spriteInner = badgeSprites("BadgeInner");

    refs._hitParticle = effect("UnitHit", platform::ParticleKind::Burst, {1.0f, 1.0f, 1.0f, 1.0f}, 14, 0.5f);

    const auto balls = refs._ballsList;
    auto& player = root.addComponent<Player>();
    player.SetAnimators({animators});
    player.SetLevelText(levelLabel);
    player.setParts(std::move(refs));
    root.addComponent<UnitLook>().setParts({bodies.holder, badge.ref(), label.ref(), balls});
}

}  // namespace

platform::Prefab makeUnitPrefab() { return platform::Prefab("Player", buildUnit); }

}  // namespace tz::quarn::game
