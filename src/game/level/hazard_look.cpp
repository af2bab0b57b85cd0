#include "game/level/hazard_look.hpp"

#include <algorithm>
#include <vector>

#include "game/content/content_kit.hpp"
#include "game/level/abs_enemy.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

// The badge's rim by tier: slate, bronze, silver, gold.
constexpr Color kTierRims[kHazardTiers] = {rgb(0x78909c), rgb(0xd08a4a), rgb(0xdfe6ea), rgb(0xffc83d)};
// Each tier a little bigger than the one before.
constexpr float kGrowthPerTier = 0.08f;
constexpr Color kHorn = rgb(0xfff3e0);
constexpr Color kSpike = rgb(0x37474f);
constexpr Color kCrown = rgb(0xffc107);
// A block darkens tier by tier: the share of its colour kept at the top tier.
constexpr float kDarkestShade = 0.62f;
constexpr Color kBattlement = rgb(0xa8432f);

template <class R>
GameObject& piece(GameObject& parent, const char* name, const Vec3& at, const Vec3& size, const char* mesh,
                  const Color& color) {
    return shapedChild<R>(parent, name, at, size, mesh, colored(name, color));
}

// Every plain colour under `object` shaded by `shade`.
void shadeAll(GameObject& object, float shade) {
    std::vector<platform::MeshRenderer*> renderers;
    object.getComponentsInChildren(renderers, true);
    for (platform::MeshRenderer* r : renderers) {
        platform::Material& m = r->material();
        Color c = m.color(platform::kBaseColor);
        c.r *= shade, c.g *= shade, c.b *= shade;
        m.setColor(platform::kBaseColor, c);
    }
}

}  // namespace

std::int32_t hazardTier(std::int32_t level) {
    return std::clamp((level - 1) / kHazardLevelsPerTier, 0, kHazardTiers - 1);
}

void HazardLook::onLateFrame() {
    const AbsEnemy* hazard = gameObject().getComponent<AbsEnemy>();
    if (!hazard) return;
    if (!applied_) apply(*hazard);
    // A broken wall stays as rubble; its strength is gone with it.
    if (parts_.kind == Kind::Wall && hazard->Health() <= 0) {
        if (GameObject* badge = parts_.badge.get()) badge->setActive(false);
        if (platform::WorldLabel* label = hazard->LevelText().get()) label->gameObject().setActive(false);
        setEnabled(false);
    } else if (parts_.kind != Kind::Wall) {
        setEnabled(false);  // nothing more to follow
    }
}

void HazardLook::apply(const AbsEnemy& hazard) {
    applied_ = true;
    const std::int32_t tier = hazardTier(hazard.Level());
    if (GameObject* rim = parts_.rim.get()) {
        if (auto* image = rim->getComponent<platform::WorldImage>()) image->setColor(kTierRims[tier]);
    }
    GameObject* body = parts_.body.get();
    if (!body) return;
    const float grow = 1.0f + kGrowthPerTier * static_cast<float>(tier);
    switch (parts_.kind) {
        case Kind::Enemy: {
            body->transform().setLocalScale(Vec3(grow));
            armEnemy(*body, tier);
            break;
        }
        case Kind::Block: {
            // Grown about its foot, so it still stands on the road.
            body->transform().setLocalScale(Vec3(grow));
            armBlock(*body, tier);
            break;
        }
        case Kind::Wall: armWall(*body, tier); break;
    }
    // The badge rides over the grown body.
    for (GameObject* o : {parts_.badge.get(), hazard.LevelText() ? &hazard.LevelText()->gameObject() : nullptr}) {
        if (!o) continue;
        Vec3 at = o->transform().localPosition();
        at.y += parts_.size.y * (grow - 1.0f) + (parts_.kind == Kind::Enemy && tier >= 3 ? 0.25f : 0.0f);
        o->transform().setLocalPosition(at);
    }
}

// Pieces of an enemy are skinned, so its hit animation moves them with the figure.
void HazardLook::armEnemy(GameObject& root, std::int32_t tier) {
    const Vec3& s = parts_.size;
    const float head = std::min(s.x, s.z) * 0.6f;
    // Where the head sits in the enemy's own units (the builder's figure: body to 0.8 of the
    // height, the head on its shoulders).
    const float headY = s.y * 0.8f + head * 0.3f;
    if (tier >= 1) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& horn = piece<platform::SkinnedMeshRenderer>(root, "Horn", Vec3(side * head * 0.36f, headY + head * 0.42f, 0.0f),
                                                                    Vec3(head * 0.16f, head * 0.42f, head * 0.16f),
                                                                    platform::meshes::kCapsule, kHorn);
            horn.transform().setLocalRotation(glm::angleAxis(side * -0.45f, Vec3(0.0f, 0.0f, 1.0f)));
        }
    }
    if (tier >= 2) {
        for (float side : {-1.0f, 1.0f}) {
            piece<platform::SkinnedMeshRenderer>(root, "Spike", Vec3(side * s.x * 0.45f, s.y * 0.68f, 0.0f),
                                                 Vec3(s.x * 0.3f, s.x * 0.3f, s.x * 0.3f), platform::meshes::kSphere, kSpike);
        }
    }
    if (tier >= 3) {
        piece<platform::SkinnedMeshRenderer>(root, "Crown", Vec3(0.0f, headY + head * 0.5f, 0.0f),
                                             Vec3(head * 0.8f, head * 0.28f, head * 0.8f), platform::meshes::kCylinder, kCrown);
    }
}

void HazardLook::armBlock(GameObject& root, std::int32_t tier) {
    const Vec3& s = parts_.size;
    shadeAll(root, 1.0f - (1.0f - kDarkestShade) * static_cast<float>(tier) / (kHazardTiers - 1));
    if (tier >= 1) {
        for (float y : {0.2f, 0.8f}) {
            piece<platform::MeshRenderer>(root, "Band", Vec3(0.0f, s.y * y, 0.0f), Vec3(s.x * 1.05f, s.y * 0.1f, s.z * 1.05f),
                                          platform::meshes::kBox, kSpike);
        }
    }
    if (tier >= 2) {
        for (float x : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                piece<platform::MeshRenderer>(root, "Stud", Vec3(x * s.x * 0.5f, s.y, z * s.z * 0.5f), Vec3(0.16f),
                                              platform::meshes::kSphere, tier >= 3 ? kCrown : kSpike);
            }
        }
    }
}

// A wall keeps its brick: it grows battlements, then an iron band, then gold caps.
void HazardLook::armWall(GameObject& root, std::int32_t tier) {
    const Vec3& s = parts_.size;
    if (tier >= 1) {
        const int merlons = std::max(2, static_cast<int>(s.x / 0.9f));
        const float step = s.x / static_cast<float>(merlons);
        for (int i = 0; i < merlons; ++i) {
            const float x = -s.x * 0.5f + step * (static_cast<float>(i) + 0.5f);
            piece<platform::MeshRenderer>(root, "Battlement", Vec3(x, s.y + 0.15f, 0.0f), Vec3(step * 0.55f, 0.3f, s.z),
                                          platform::meshes::kBox, kBattlement);
            if (tier >= 3) {
                piece<platform::MeshRenderer>(root, "Cap", Vec3(x, s.y + 0.33f, 0.0f), Vec3(step * 0.3f, 0.1f, s.z * 0.6f),
                                              platform::meshes::kBox, kCrown);
            }
        }
    }
    if (tier >= 2) {
        piece<platform::MeshRenderer>(root, "IronBand", Vec3(0.0f, s.y * 0.5f, 0.0f), Vec3(s.x * 1.01f, 0.16f, s.z * 1.08f),
                                      platform::meshes::kBox, kSpike);
    }
}

}  // namespace tz::quarn::game
