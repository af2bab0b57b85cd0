/*
 * Fills a scene by code alone, from the camera and the track through units, enemies, obstacles,
 * coins and particle effects to the canvas. The helpers return either a material or a new object,
 * which the caller goes on to place or extend. World objects are placed through transforms, and
 * the parts of a unit or enemy are children that move with it; UI objects get a layout and hang
 * under one canvas. Counts, positions and texts come from fixed loops and constants, so each build
 * starts from the same layout.
 */
#include "support/render_demo.hpp"

#include <string>

#include "game/content/palettes.hpp"
#include "game/content/sprites.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::platform {

namespace {

// Sets no texture, so the colour alone gives the look.
Material plain(Color c) {
    Material m("Plain");
    m.setColor("_BaseColor", c);
    return m;
}

// The level look as the game sets it: the palette row chosen by the texture's offset.
Material levelLook(const char* palette, int level) {
    Material m("Body");
    m.setColor("_BaseColor", Color{});
    m.setTexture("_BaseMap", palette);
    // Each level lowers the offset by 0.065 from 1.0: level 1 gives 1.0, level 2 gives 0.935 and
    // level 15 gives 1 - 14 * 0.065 = 0.09. Levels count from 1; a 0 would land at 1.065, above
    // the first step.
    m.setTextureOffset("_BaseMap", Vec2(0.0f, 1.0f + static_cast<float>(level - 1) * -0.065f));
    return m;
}

// The object is named after its mesh, so many objects here share a name and a lookup by name
// cannot tell them apart. Position and scale are local, which makes them world values only while
// `parent` is null.
GameObject& meshObject(Scene& scene, const char* mesh, Material material, Vec3 position, Vec3 scale,
                       Transform* parent = nullptr) {
    GameObject& o = scene.createObject(mesh, parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(mesh, std::move(material));
    return o;
}

// The UiRect goes on first; callers then chain their Image or Label onto the returned object.
GameObject& uiObject(Scene& scene, const std::string& name, Transform& parent, UiLayout layout) {
    GameObject& o = scene.createObject(name, &parent);
    o.addComponent<UiRect>(layout);
    return o;
}

}  // namespace

// Adds to the scene without looking for what is already there, so a second call would build
// everything twice. References such as `unit` and `wallet` are used again after more objects are
// created, so createObject must leave existing objects where they are in memory.
void buildRenderDemo(Scene& scene) {
    GameObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<Camera>();
    cameraObject.transform().setPosition(Vec3(0.0f, 9.0f, -9.0f));
    // The direction is worked out from the current position, so this has to follow setPosition.
    cameraObject.transform().lookAt(Vec3(0.0f, 0.0f, 6.0f));

    // The centre lies 0.25 below zero, half the height of 0.5, so a box mesh of unit size has its
    // top at y = 0, the height the units stand on.
    meshObject(scene, meshes::kBox, plain({0.82f, 0.84f, 0.88f, 1}), Vec3(0, -0.25f, 20), Vec3(6, 0.5f, 60));
    // With the same unit box, a side 0.4 wide centred at 3.2 has its inner face at 3.0, flush with
    // the edge of the track (6 / 2).
    for (float side : {-3.2f, 3.2f}) {
        meshObject(scene, meshes::kBox, plain({0.55f, 0.6f, 0.7f, 1}), Vec3(side, 0.25f, 20), Vec3(0.4f, 0.5f, 60));
    }

    AnimatorController runner{"Runner", {{"Run"}, {"Hit"}}, {"Run", "Hit"}, "Run"};
    for (int i = 0; i < 15; ++i) {
        const int level = i + 1;
        // Five to a row, each row 1.3 nearer the camera: i = 7 gives x = 0, z = 0.7 and level 8.
        // The integer division has to come before the cast, or the rows would slant.
        const Vec3 at(-2.0f + static_cast<float>(i % 5), 0.0f, static_cast<float>(i / 5) * -1.3f + 2.0f);
        GameObject& unit = scene.createObject("Unit " + std::to_string(level));
        unit.transform().setPosition(at);
        unit.addComponent<Animator>(runner);
        GameObject& body = scene.createObject("Body", &unit.transform());
        body.transform().setLocalPosition(Vec3(0, 0.55f, 0));
        body.transform().setLocalScale(Vec3(0.55f, 0.3f, 0.55f));
        body.addComponent<SkinnedMeshRenderer>(meshes::kCapsule, levelLook(game::palettes::kSquad, level));
        // The sphere hangs on the unit and not on Body, whose uneven scale would flatten it.
        meshObject(scene, meshes::kSphere, plain({1.0f, 0.85f, 0.7f, 1}), Vec3(0, 1.15f, 0), Vec3(0.4f),
                   &unit.transform());
        GameObject& label = scene.createObject("Label", &unit.transform());
        label.transform().setLocalPosition(Vec3(0, 1.75f, 0));
        label.addComponent<WorldLabel>(std::to_string(level), 0.4f);
        GameObject& badge = scene.createObject("Badge", &unit.transform());
        // The camera looks towards +z, so the extra 0.01 puts the badge just behind the label
        // instead of at the same depth.
        badge.transform().setLocalPosition(Vec3(0, 1.75f, 0.01f));
        badge.addComponent<WorldImage>(Sprite{game::sprites::kCircle}, Color{0.15f, 0.2f, 0.3f, 0.8f}, Vec2(0.5f));
    }

    for (int i = 0; i < 12; ++i) {
        const int level = 1 + i % 9;
        const Vec3 at(-2.0f + static_cast<float>(i % 5), 0.0f, 9.0f + static_cast<float>(i / 5) * 2.5f);
        // Every fourth place (i = 3, 7, 11) holds an obstacle without a label, which leaves nine
        // enemies. Levels wrap after nine, so i = 8 shows 9 and i = 9 shows 1 again.
        if (i % 4 == 3) {
            meshObject(scene, meshes::kRoundedBox, plain({0.6f, 0.45f, 0.35f, 1}), at + Vec3(0, 0.5f, 0), Vec3(0.9f));
            continue;
        }
        GameObject& enemy = scene.createObject("Enemy");
        enemy.transform().setPosition(at);
        GameObject& body = scene.createObject("Body", &enemy.transform());
        body.transform().setLocalPosition(Vec3(0, 0.6f, 0));
        body.transform().setLocalScale(Vec3(0.7f, 0.35f, 0.7f));
        body.addComponent<SkinnedMeshRenderer>(meshes::kCapsule, levelLook(game::palettes::kEnemy, level));
        GameObject& label = scene.createObject("Label", &enemy.transform());
        label.transform().setLocalPosition(Vec3(0, 1.6f, 0));
        label.addComponent<WorldLabel>(std::to_string(level), 0.4f).setColor({1, 0.9f, 0.9f, 1});
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& coin = meshObject(scene, meshes::kCylinder, plain({1.0f, 0.8f, 0.2f, 1}),
                                      Vec3(i % 2 ? 1.0f : -1.0f, 0.5f, 5.0f + static_cast<float>(i) * 1.2f),
                                      Vec3(0.5f, 0.08f, 0.5f));
        // The cylinder is thin along y; a quarter turn about x points that axis along z, so the
        // coin stands upright with its flat face to the camera side.
        coin.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    }
    ParticleEffect confetti{"Confetti", 3.0f, ParticleKind::Confetti, Color{}, 40, 0.2f, 3.0f};
    spawnEffect(scene, confetti, Vec3(0, 1, 14));
    ParticleEffect hit{"Hit", 1.0f, ParticleKind::Burst, Color{1.0f, 0.5f, 0.2f, 1}, 16, 0.15f, 2.0f};
    spawnEffect(scene, hit, Vec3(1, 1, 8.5f));

    // The screen: level label at the top, wallet, a half-full progress bar, the buy button
    // with the tutorial pointer on it.
    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    Transform& canvas = canvasObject.transform();
    // The text mixes Chinese characters with a digit, so drawing it needs glyphs beyond ASCII.
    uiObject(scene, "Level", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 90}, {0, -60}})
        .addComponent<Label>("关卡1", 64.0f);
    GameObject& wallet = uiObject(scene, "Wallet", canvas, {{1, 1}, {1, 1}, {1, 1}, {220, 70}, {-24, -170}});
    wallet.addComponent<Image>(Sprite{game::sprites::kRoundedRect}, Color{0, 0, 0, 0.45f});
    uiObject(scene, "Coin", wallet.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {52, 52}, {12, 0}})
        .addComponent<Image>(Sprite{game::sprites::kCoin}, Color{1.0f, 0.8f, 0.2f, 1});
    uiObject(scene, "Amount", wallet.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-70, 0}, {30, 0}})
        .addComponent<Label>("1.2K", 44.0f);
    GameObject& bar = uiObject(scene, "Progress", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {480, 28}, {0, -130}});
    bar.addComponent<Image>(Sprite{}, Color{0.1f, 0.1f, 0.15f, 0.6f});
    // The fill is an object of its own under the bar, so the fill amount cuts only this image and
    // the dark one behind it stays whole.
    uiObject(scene, "Fill", bar.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
        .addComponent<Image>(Sprite{}, Color{0.3f, 0.85f, 0.4f, 1})
        .setFillAmount(0.6f);
    // The pointer is a child of the canvas and not of this button, so a new place for the button
    // means moving both.
    GameObject& buy = uiObject(scene, "Buy", canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {300, 110}, {0, 120}});
    buy.addComponent<Image>(Sprite{game::sprites::kRoundedRect}, Color{0.2f, 0.6f, 1.0f, 1});
    uiObject(scene, "Text", buy.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
        .addComponent<Label>("BUY 100", 48.0f);
    uiObject(scene, "Settings", canvas, {{0, 1}, {0, 1}, {0, 1}, {80, 80}, {24, -24}})
        .addComponent<Image>(Sprite{game::sprites::kGear}, Color{1, 1, 1, 0.9f});
    uiObject(scene, "Pointer", canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {120, 120}, {60, 150}})
        .addComponent<Image>(Sprite{game::sprites::kPointer}, Color{1, 1, 1, 1});
}

}  // namespace tz::quarn::platform
