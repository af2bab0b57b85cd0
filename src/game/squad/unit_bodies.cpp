#include "game/squad/unit_bodies.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "game/content/content_kit.hpp"
#include "game/content/palettes.hpp"
#include "game/squad/unit_content.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"

namespace tz::quarn::game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

// A level-1 figure: torso and head together stand about as tall as the unit's collider.
constexpr float kTorsoHeight = 0.86f;
constexpr float kTorsoWidth = 0.58f;
constexpr float kHeadSize = 0.46f;
// A level-15 body is this much bigger than a level-1 body.
constexpr float kGrowthPerLevel = 0.022f;
constexpr int kLevelsPerGear = 3;

constexpr Color kSkinTone = rgb(0xffdbb8);
constexpr Color kFaceInk = rgb(0x2b2d42);
constexpr Color kSteel = rgb(0xb0bec5);
constexpr Color kSteelDark = rgb(0x78909c);
constexpr Color kGold = rgb(0xffca28);
constexpr Color kBlade = rgb(0xf1f5f8);
constexpr Color kHilt = rgb(0x6d4c41);
constexpr Color kCape = rgb(0x1565c0);

enum Gear { kHelmet = 1, kShoulderPads = 2, kSword = 3, kCapeAndCrown = 4 };

int gearOf(int level) { return (level - 1) / kLevelsPerGear; }

std::string levelName(const char* stem, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%02d", stem, n);
    return text;
}

// The sizes of one body, in world units about its feet.
struct Figure {
    float grow, torsoHeight, torsoWidth, headSize, headCentre;
    explicit Figure(int level)
        : grow(unitBodyScale(level)),
          torsoHeight(kTorsoHeight * grow),
          torsoWidth(kTorsoWidth * grow),
          headSize(kHeadSize * grow),
          // Overlapping the torso's top a little, so a squash never opens a gap.
          headCentre(torsoHeight + headSize * 0.35f) {}
};

// A part of the figure: its own object, scaled, never a child of another scaled part, so
// no part is ever sheared by another's squash.
GameObject& part(GameObject& body, const char* name, const Vec3& at, const Vec3& size, const char* mesh,
                 const platform::Material& material) {
    return shapedChild<platform::SkinnedMeshRenderer>(body, name, at, size, mesh, material);
}

GameObject& part(GameObject& body, const char* name, const Vec3& at, const Vec3& size, const char* mesh,
                 const Color& color) {
    return part(body, name, at, size, mesh, colored(name, color));
}

// Two eyes and a mouth on the front of the head (the figure faces +z): specks of a few
// pixels on a phone, so small boxes draw them as well as spheres of twenty times the
// triangles would.
void buildFace(GameObject& body, const Figure& f) {
    const float front = f.headSize * 0.44f;
    for (float side : {-1.0f, 1.0f}) {
        part(body, "Eye", Vec3(side * f.headSize * 0.19f, f.headCentre - f.headSize * 0.04f, front),
             Vec3(f.headSize * 0.12f, f.headSize * 0.17f, f.headSize * 0.1f), platform::meshes::kBox, kFaceInk);
    }
    part(body, "Mouth", Vec3(0.0f, f.headCentre - f.headSize * 0.22f, front - f.headSize * 0.04f),
         Vec3(f.headSize * 0.22f, f.headSize * 0.05f, f.headSize * 0.1f), platform::meshes::kBox, kFaceInk);
}

void buildGear(GameObject& body, const Figure& f, int gear) {
    if (gear >= kHelmet) {
        const Color shell = gear >= kCapeAndCrown ? kGold : kSteel;
        // A dome over the crown of the head that leaves the face free.
        part(body, "Helmet", Vec3(0.0f, f.headCentre + f.headSize * 0.3f, -f.headSize * 0.08f),
             Vec3(f.headSize * 1.08f, f.headSize * 0.6f, f.headSize * 1.08f), platform::meshes::kSphere, shell);
        // A low crest from front to back, so the helmet reads from behind as well. A thin fin:
        // the coarse rounded box's outline holds on it to 2.5 times the size at which the
        // library hands it over (that size is kept low for the lit rims of wide flat boxes, which
        // a fin has none of), and a full squad's crests cost a tenth of the scene's triangles.
        part(body, "Crest", Vec3(0.0f, f.headCentre + f.headSize * 0.58f, -f.headSize * 0.1f),
             Vec3(f.headSize * 0.14f, f.headSize * 0.2f, f.headSize * 0.8f), platform::meshes::kRoundedBox,
             gear >= kCapeAndCrown ? kCape : kSteelDark)
            .getComponent<platform::Renderer>()
            ->setLodBias(2.5f);
    }
    if (gear >= kShoulderPads) {
        for (float side : {-1.0f, 1.0f}) {
            part(body, "ShoulderPad", Vec3(side * f.torsoWidth * 0.5f, f.torsoHeight * 0.8f, 0.0f),
                 Vec3(f.torsoWidth * 0.5f, f.torsoWidth * 0.34f, f.torsoWidth * 0.5f), platform::meshes::kSphere,
                 gear >= kCapeAndCrown ? kGold : kSteelDark);
        }
    }
    if (gear >= kSword) {
        // Held upright in the right hand, beside the body.
        const float x = f.torsoWidth * 0.5f + 0.1f * f.grow;
        const float grip = f.torsoHeight * 0.42f;
        part(body, "Blade", Vec3(x, grip + 0.38f * f.grow, 0.05f), Vec3(0.08f, 0.62f, 0.04f) * f.grow,
             platform::meshes::kBox, kBlade);
        part(body, "Guard", Vec3(x, grip + 0.06f * f.grow, 0.05f), Vec3(0.24f, 0.05f, 0.08f) * f.grow,
             platform::meshes::kBox, kGold);
        part(body, "Hilt", Vec3(x, grip - 0.04f * f.grow, 0.05f), Vec3(0.06f, 0.16f, 0.06f) * f.grow,
             platform::meshes::kBox, kHilt);
    }
    if (gear >= kCapeAndCrown) {
        // Down the back from the shoulders, leaning out a little at the hem.
        GameObject& cape = part(body, "Cape", Vec3(0.0f, f.torsoHeight * 0.5f, -f.torsoWidth * 0.5f),
                                Vec3(f.torsoWidth * 0.95f, f.torsoHeight * 0.9f, 0.04f), platform::meshes::kRoundedBox,
                                kCape);
        cape.transform().setLocalRotation(glm::angleAxis(glm::radians(-8.0f), Vec3(1.0f, 0.0f, 0.0f)));
    }
}

}  // namespace

float unitBodyScale(int level) { return 1.0f + kGrowthPerLevel * static_cast<float>(level - 1); }

float unitBodyTop(int level) {
    const Figure f(level);
    return gearOf(level) >= kHelmet ? f.headCentre + f.headSize * 0.68f : f.headCentre + f.headSize * 0.5f;
}

Vec3 unitHandPoint(int level) {
    const Figure f(level);
    return Vec3(-(f.torsoWidth * 0.5f + 0.1f), f.torsoHeight * 0.4f, 0.08f);
}

UnitBodies buildUnitBodies(GameObject& root) {
    std::vector<platform::Ref<GameObject>> bodies;
    GameObject& holder = child(root, "Bodies", Vec3(0.0f));
    for (int level = 1; level <= kUnitLevels; ++level) {
        const Figure f(level);
        GameObject& body = child(holder, levelName("Body", level));
        // First, so that it is the body's first skinned renderer: the level application
        // picks the colour of the level through its texture offset.
        platform::Material skin(levelName("UnitSkin", level));
        skin.setTexture(platform::kBaseMap, palettes::kSquad);
        // The capsule mesh is twice as tall as it is wide.
        part(body, "Torso", Vec3(0.0f, f.torsoHeight * 0.5f, 0.0f),
             Vec3(f.torsoWidth, f.torsoHeight * 0.5f, f.torsoWidth), platform::meshes::kCapsule, skin);
        part(body, "Head", Vec3(0.0f, f.headCentre, 0.0f), Vec3(f.headSize), platform::meshes::kSphere, kSkinTone);
        buildFace(body, f);
        buildGear(body, f, gearOf(level));
        body.setActive(false);
        bodies.push_back(body.ref());
    }
    return {holder.ref(), std::move(bodies)};
}

}  // namespace tz::quarn::game
