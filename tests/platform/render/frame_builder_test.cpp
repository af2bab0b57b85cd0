#include "platform/render/frame_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "game/content/palettes.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/blob_shadow.hpp"
#include "platform/render/body_pose.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/render/palette.hpp"
#include "platform/render/ui_atlas.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/world_label.hpp"
#include "render_fixture.hpp"

namespace tz::quarn::platform {
namespace {

// A scene with a camera looking down the track, built by each test.
class FrameBuilderTest : public ::testing::Test {
protected:
    // Runs before the first fixture of a suite is constructed, which it has to, because builder_
    // dereferences atlas_ in its initialiser. UiFrameTest inherits this pair of functions, so its
    // suite builds and deletes an atlas of its own through the same pointer.
    static void SetUpTestSuite() {
        Log log;
        std::string error;
        atlas_ = new UiAtlas();
        ASSERT_TRUE(atlas_->build(loadUiFont(log), error)) << error;
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }

    void SetUp() override {
        // The scene is registered with an empty build function, so that loading it by name gives a
        // bare scene as often as a test asks for one.
        engine_.scenes().add("Test", [](Scene&) {});
        freshScene();
    }

    // The test scene again, empty but for its camera.
    void freshScene() {
        engine_.loadNow("Test");
        GameObject& cam = scene().createObject("Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        // The position is set before lookAt(), since the direction to the origin depends on where
        // the camera stands.
        cam.transform().setPosition(Vec3(0, 5, -10));
        cam.transform().lookAt(Vec3(0, 0, 0));
    }

    Scene& scene() { return *engine_.scene(); }
    // Returns a reference and not a copy, so a test that compares two frames takes the numbers it
    // needs from the first one before it builds again.
    const FrameGeometry& build() { return builder_.build(scene(), 720, 1280); }

    GameObject& box(Vec3 at, Material material = {}) {
        GameObject& o = scene().createObject("Box");
        o.transform().setPosition(at);
        o.addComponent<MeshRenderer>(meshes::kBox, std::move(material));
        return o;
    }

    // Counts the opaque world only: shadows and see-through meshes have lists of their own. The
    // first opaqueUsed groups are the ones that belong to this frame.
    static std::size_t instances(const FrameGeometry& f) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < f.opaqueUsed; ++i) n += f.opaque[i].instances.size();
        return n;
    }
    static const MeshInstance& firstInstance(const FrameGeometry& f) {
        for (std::size_t i = 0; i < f.opaqueUsed; ++i) {
            if (!f.opaque[i].instances.empty()) return f.opaque[i].instances.front();
        }
        // Static, so that a reference can still be returned after the failure is recorded.
        static const MeshInstance none{};
        ADD_FAILURE() << "no opaque instance";
        return none;
    }
    static const std::vector<DrawStep>& steps(const FrameGeometry& f, DrawPass pass) {
        return pass == DrawPass::Overlay ? f.overlay : f.transparent;
    }
    // Corners of the pass's quads, four a quad.
    static std::size_t quadCorners(const FrameGeometry& f, DrawPass pass) {
        std::size_t n = 0;
        // In a step with a mesh, count is a number of instances and not of quads, so such steps
        // add nothing.
        for (const DrawStep& step : steps(f, pass)) n += step.mesh ? 0 : step.count * 4;
        return n;
    }

    static UiAtlas* atlas_;
    Engine engine_;
    // Built from the suite's atlas when the fixture is constructed, before SetUp() runs.
    FrameBuilder builder_{*atlas_};
};

UiAtlas* FrameBuilderTest::atlas_ = nullptr;

TEST_F(FrameBuilderTest, AWholeRunFrameCostsADrawCallPerMeshInUse) {
    auto engine = testing::demoEngine(720, 1280);
    FrameBuilder builder(*atlas_);
    const FrameGeometry& frame = builder.build(*engine->scene(), 720, 1280);
    // One call per mesh in the opaque world, one for the see-through cards, one for the UI.
    for (std::size_t i = 0; i < frame.opaqueUsed; ++i) {
        // The same mesh may appear in two groups only if one of them is mirrored. Comparing each
        // group with the earlier ones covers every pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(frame.opaque[i].mesh == frame.opaque[j].mesh && frame.opaque[i].mirrored == frame.opaque[j].mirrored)
                << "groups " << j << " and " << i << " draw the same mesh";
        }
    }
    EXPECT_EQ(frame.drawCalls(), frame.opaqueUsed + 2);
    EXPECT_GT(frame.triangleCount(), 1000u);
}

// Every blob shadow is one instance of one flat disc, on the ground straight under its
// object, all of them one draw: wider and fainter the higher the object, gone with it.
TEST_F(FrameBuilderTest, BlobShadowsLieUnderTheirObjectsAndCostOneDrawForAll) {
    const std::size_t before = build().drawCalls();
    struct Case {
        Vec3 at;
        float width, alpha;
    };
    // On the ground, lifted by 1 (a quarter wider, alpha / 1.6), and sunk into it.
    const Case cases[] = {{{1, 0, 2}, 0.8f, 0.4f}, {{-2, 1, 3}, 1.0f, 0.25f}, {{0, -0.5f, 1}, 0.8f, 0.4f}};
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        GameObject& o = scene().createObject("Figure");
        o.transform().setPosition(c.at);
        o.addComponent<BlobShadow>(Vec2(0.8f, 0.8f), Color{0, 0, 0, 0.4f});
        objects.push_back(&o);
    }
    const FrameGeometry& f = build();
    ASSERT_EQ(f.shadows.size(), std::size(cases));
    EXPECT_EQ(f.drawCalls(), before + 1);
    EXPECT_EQ(f.shadowMesh, meshes::find(meshes::kRingedDisc));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const MeshInstance& s = f.shadows[i];
        EXPECT_NEAR(s.rows[0].w, cases[i].at.x, 1e-5f);
        // On the ground (a few millimetres above it, so that its depth clears the ground's),
        // whatever the object's height.
        EXPECT_GT(s.rows[1].w, 0.0f);
        EXPECT_LT(s.rows[1].w, 0.01f) << "on the ground, whatever the object's height";
        EXPECT_NEAR(s.rows[2].w, cases[i].at.z, 1e-5f);
        EXPECT_NEAR(s.rows[0].x, cases[i].width, 1e-5f);
        EXPECT_NEAR(s.rows[2].z, cases[i].width, 1e-5f);
        EXPECT_NEAR(s.color[3], cases[i].alpha * 255.0f, 1.0f);
    }
    objects[0]->setActive(false);
    objects[1]->getComponent<BlobShadow>()->setEnabled(false);
    EXPECT_EQ(build().shadows.size(), 1u);
    objects[2]->getComponent<BlobShadow>()->color.a = 0.0f;
    EXPECT_EQ(build().drawCalls(), before) << "no shadow, no draw";
    objects[2]->getComponent<BlobShadow>()->color.a = 0.4f;
    objects[2]->transform().setPosition(Vec3(0, 0, -20));
    EXPECT_TRUE(build().shadows.empty()) << "behind the camera, no shadow";
}

// An animator poses the whole figure below it about its own origin, the feet: a squash
// keeps the feet down and lowers the head with the body, a lean carries the head over;
// a renderer that is not a skinned body is not posed.
TEST_F(FrameBuilderTest, AnAnimatorPosesTheWholeFigureAboutItsFeet) {
    addBodyPose("TestSquashAndLean", [](float) {
        return glm::rotate(Mat4(1.0f), 0.5f, Vec3(1, 0, 0)) * glm::scale(Mat4(1.0f), Vec3(1.0f, 0.5f, 1.0f));
    });
    GameObject& figure = scene().createObject("Figure");
    figure.transform().setPosition(Vec3(2, 0, 3));
    AnimatorController controller{"Test", {{"TestSquashAndLean", AnimatorParameterType::Trigger}}, {"Idle", "TestSquashAndLean"}, "Idle"};
    Animator& animator = figure.addComponent<Animator>(controller);
    GameObject& body = scene().createObject("Body", &figure.transform());
    body.transform().setLocalPosition(Vec3(0, 0.5f, 0));
    body.addComponent<SkinnedMeshRenderer>(meshes::kBox, Material{});
    GameObject& head = scene().createObject("Head", &body.transform());
    head.transform().setLocalPosition(Vec3(0, 0.7f, 0));
    head.addComponent<SkinnedMeshRenderer>(meshes::kSphere, Material{});
    GameObject& badge = scene().createObject("Badge", &figure.transform());
    badge.transform().setLocalPosition(Vec3(0, 1.6f, 0));
    badge.addComponent<MeshRenderer>(meshes::kCylinder, Material{});
    animator.setTrigger("TestSquashAndLean");
    animator.consumeTriggers();

    auto placeOf = [](const FrameGeometry& f, const char* mesh) {
        for (std::size_t i = 0; i < f.opaqueUsed; ++i) {
            // Small on screen, a mesh may be drawn in its coarser form.
            const MeshData* fine = meshes::find(mesh);
            const bool ofMesh = f.opaque[i].mesh == fine || f.opaque[i].mesh == meshes::coarser(*fine);
            if (ofMesh && !f.opaque[i].instances.empty()) {
                const MeshInstance& m = f.opaque[i].instances.front();
                return Vec3(m.rows[0].w, m.rows[1].w, m.rows[2].w);
            }
        }
        ADD_FAILURE() << "no " << mesh;
        return Vec3(0.0f);
    };
    const FrameGeometry& f = build();
    // Squashed to half and leaned by 0.5 rad about the feet at (2, 0, 3).
    const float lean = 0.5f;
    const Vec3 body0 = placeOf(f, meshes::kBox), head0 = placeOf(f, meshes::kSphere);
    EXPECT_NEAR(body0.y, 0.25f * std::cos(lean), 1e-4f);
    EXPECT_NEAR(body0.z, 3.0f + 0.25f * std::sin(lean), 1e-4f);
    EXPECT_NEAR(head0.y, 0.6f * std::cos(lean), 1e-4f);
    EXPECT_NEAR(head0.z, 3.0f + 0.6f * std::sin(lean), 1e-4f);
    EXPECT_NEAR(head0.x, 2.0f, 1e-4f);
    const Vec3 badge0 = placeOf(f, meshes::kCylinder);
    EXPECT_NEAR(badge0.y, 1.6f, 1e-4f);
    EXPECT_NEAR(badge0.z, 3.0f, 1e-4f);
}

TEST_F(FrameBuilderTest, QuadRunsSplitBeforeSixteenBitIndicesOverflow) {
    // A 16-bit index reaches 65536 corners, which is 16384 quads of four. Ten glyphs more than one
    // draw may hold force a second run.
    const std::size_t glyphs = FrameGeometry::kMaxQuadsPerDraw + 10;
    GameObject& o = scene().createObject("Label");
    o.addComponent<WorldLabel>(std::string(glyphs, 'H'));
    const FrameGeometry& f = build();
    ASSERT_EQ(f.transparent.size(), 2u);
    std::size_t total = 0;
    for (const DrawStep& step : f.transparent) {
        EXPECT_EQ(step.mesh, nullptr);
        EXPECT_LE(step.count, FrameGeometry::kMaxQuadsPerDraw);
        // A run must start where the one before ended; otherwise glyphs would be drawn twice or
        // left out while the total still matched.
        EXPECT_EQ(step.first, total) << "runs follow each other in the stream";
        total += step.count;
    }
    EXPECT_EQ(total, glyphs);
    EXPECT_EQ(f.quadCount(), glyphs);
}

// The level look is only ever set through the "_BaseMap" offset; that offset alone must
// change what is drawn.
TEST_F(FrameBuilderTest, PaletteOffsetPicksTheLevelColour) {
    const Palette& palette = *palettes::find(game::palettes::kSquad);
    Material m;
    m.setTexture("_BaseMap", game::palettes::kSquad);
    GameObject& o = box(Vec3(0), m);
    auto& renderer = *o.getComponent<MeshRenderer>();
    for (int level : {1, 7, 15}) {
        // Level 1 gives offset 1.0, level 7 gives 1 - 6 * 0.065 = 0.61 and level 15 gives 0.09;
        // they must pick bands 0, 6 and 14. The material is changed in place on the renderer, so
        // the next build has to see it.
        renderer.material().setTextureOffset("_BaseMap", Vec2(0.0f, 1.0f + static_cast<float>(level - 1) * -0.065f));
        const MeshInstance& v = firstInstance(build());
        const Color& want = palette.bands()[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(v.color[0], static_cast<int>(std::lround(want.r * 255))) << "level " << level;
        EXPECT_EQ(v.color[1], static_cast<int>(std::lround(want.g * 255))) << "level " << level;
        EXPECT_EQ(v.color[2], static_cast<int>(std::lround(want.b * 255))) << "level " << level;
    }
}

TEST_F(FrameBuilderTest, BaseColourTintsThePalette) {
    Material m;
    m.setColor("_BaseColor", Color{0.5f, 0.0f, 1.0f, 1.0f});
    m.setTexture("_BaseMap", game::palettes::kSquad);
    box(Vec3(0), m);
    // No texture offset is set here, so the first band is the one being tinted. Each channel is
    // the product of both colours, which makes green 0 whatever the band holds.
    const Color band = palettes::find(game::palettes::kSquad)->bands()[0];
    const MeshInstance& v = firstInstance(build());
    EXPECT_EQ(v.color[0], static_cast<int>(std::lround(0.5f * band.r * 255)));
    EXPECT_EQ(v.color[1], 0);
    EXPECT_EQ(v.color[2], static_cast<int>(std::lround(band.b * 255)));
}

// The frame is built from the scene's draw lists, which follow every switch on and off,
// of a component or of an object above it, and every destruction.
TEST_F(FrameBuilderTest, OnlyActiveEnabledRenderersAreDrawn) {
    box(Vec3(0));
    GameObject& inactive = box(Vec3(1));
    inactive.setActive(false);
    MeshRenderer& disabled = *box(Vec3(2)).getComponent<MeshRenderer>();
    disabled.setEnabled(false);
    GameObject& parent = scene().createObject("Parent");
    parent.setActive(false);
    scene().createObject("Child", &parent.transform()).addComponent<MeshRenderer>(meshes::kBox, Material{});
    EXPECT_EQ(instances(build()), 1u);

    inactive.setActive(true);
    disabled.setEnabled(true);
    parent.setActive(true);
    EXPECT_EQ(instances(build()), 4u) << "switched on again, all are drawn";
    disabled.setEnabled(false);
    scene().destroy(inactive);
    scene().destroyPending();
    EXPECT_EQ(instances(build()), 2u) << "a renderer switched off or destroyed leaves the frame";
}

// A mesh that covers few pixels is drawn in its coarser form, the same object up close in
// its fine one; a mesh without a coarser form stays as it is. Each shape takes its coarser
// form up to its own size on screen (a rounded box to 18 px, a sphere to 14), counted in
// the pixels the scene is drawn at.
TEST_F(FrameBuilderTest, SmallOrFarObjectsTakeTheCoarserMesh) {
    const MeshData* fine = meshes::find(meshes::kRoundedBox);
    ASSERT_NE(meshes::coarser(*fine), nullptr);
    EXPECT_LT(meshes::coarser(*fine)->indices.size(), fine->indices.size() / 2);
    auto meshOf = [this](Vec3 at, Vec3 size, const char* mesh, float sceneScale, float lodBias = 1.0f) {
        GameObject& o = scene().createObject("Thing");
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        o.addComponent<MeshRenderer>(mesh, Material{}).setLodBias(lodBias);
        const FrameGeometry& f = builder_.build(scene(), 720, 1280, sceneScale);
        const MeshData* drawn = nullptr;
        for (std::size_t i = 0; i < f.opaqueUsed; ++i) {
            if (!f.opaque[i].instances.empty()) drawn = f.opaque[i].mesh;
        }
        scene().destroy(o);
        scene().destroyPending();
        return drawn;
    };
    // At the origin, 11.2 units ahead of the camera, one unit is about 99 pixels of 1280.
    struct Case {
        const char* what;
        const char* mesh;
        Vec3 at;
        float size;
        float sceneScale;
        bool coarse;
        float lodBias = 1.0f;
    };
    const Case cases[] = {
        {"large on screen", meshes::kRoundedBox, Vec3(0), 3.0f, 1.0f, false},
        {"far away", meshes::kRoundedBox, Vec3(0, 0, 150), 1.0f, 1.0f, true},
        {"small", meshes::kRoundedBox, Vec3(0), 0.05f, 1.0f, true},
        {"a rounded box of 16 px", meshes::kRoundedBox, Vec3(0), 0.22f, 1.0f, true},
        {"a rounded box of 30 px", meshes::kRoundedBox, Vec3(0), 0.4f, 1.0f, false},
        {"30 px of the screen, 15 of a scene drawn at half", meshes::kRoundedBox, Vec3(0), 0.4f, 0.5f, true},
        {"a sphere of 16 px", meshes::kSphere, Vec3(0), 0.32f, 1.0f, false},
        {"a sphere of 10 px", meshes::kSphere, Vec3(0), 0.2f, 1.0f, true},
        {"30 px with a bias of 2.5 (to 45 px)", meshes::kRoundedBox, Vec3(0), 0.4f, 1.0f, true, 2.5f},
        {"50 px with a bias of 2.5", meshes::kRoundedBox, Vec3(0), 0.7f, 1.0f, false, 2.5f},
        {"a bias that makes no sense is none", meshes::kRoundedBox, Vec3(0), 0.4f, 1.0f, false, -3.0f},
    };
    for (const Case& c : cases) {
        const MeshData* mesh = meshes::find(c.mesh);
        EXPECT_EQ(meshOf(c.at, Vec3(c.size), c.mesh, c.sceneScale, c.lodBias), c.coarse ? meshes::coarser(*mesh) : mesh)
            << c.what;
    }
    EXPECT_EQ(meshOf(Vec3(0), Vec3(0.05f), meshes::kBox, 1.0f), meshes::find(meshes::kBox)) << "no coarser form";
}

// The camera stands at (0, 5, -10) looking at the origin, with the default 1000 far plane.
TEST_F(FrameBuilderTest, WhatTheCameraCannotSeeIsNotHandedToTheGpu) {
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 scale;
        bool drawn;
    };
    // The last two cases rule out a test of the centre alone. The long box at x 60 spans -15 to
    // 135 and crosses the view, and the one at 4.2 starts at 3.7, still inside. The far case lies
    // about 1210 from the camera, beyond the plane at 1000.
    const Case cases[] = {
        {"in front", Vec3(0), Vec3(1), true},
        {"behind the camera", Vec3(0, 5, -20), Vec3(1), false},
        {"far off to the side", Vec3(200, 0, 0), Vec3(1), false},
        {"past the far plane", Vec3(0, 0, 1200), Vec3(1), false},
        {"centre off screen, long side reaching in", Vec3(60, 0, 10), Vec3(150, 1, 1), true},
        {"centre just past the side edge, a corner in view", Vec3(4.2f, 0, 0), Vec3(1), true},
    };
    for (const Case& c : cases) {
        // A new scene for each case leaves one box at most to count, so the result is 0 or 1.
        freshScene();
        box(c.at).transform().setLocalScale(c.scale);
        EXPECT_EQ(instances(build()), c.drawn ? 1u : 0u) << c.what;
    }
}

TEST_F(FrameBuilderTest, UnknownMeshAndTextureAreReportedOnceAndSkipped) {
    // Three objects share one unknown mesh and two frames are built, yet a single warning is
    // expected: the report goes by name, not by object or frame. With the unknown texture that
    // makes two.
    for (int i = 0; i < 3; ++i) scene().createObject("Odd").addComponent<MeshRenderer>("Teapot", Material{});
    Material m;
    m.setTexture("_BaseMap", "Bricks");
    box(Vec3(0), m);
    build();
    build();
    EXPECT_EQ(engine_.log().count(LogLevel::Warning), 2u);
    EXPECT_TRUE(engine_.log().contains("Mesh 'Teapot'"));
    EXPECT_TRUE(engine_.log().contains("Texture 'Bricks'"));
    // The box is still drawn, untextured.
    EXPECT_EQ(instances(builder_.frame()), 1u);
}

TEST_F(FrameBuilderTest, BadValuesDrawNothingRatherThanGarbage) {
    box(Vec3(0)).transform().setLocalScale(Vec3(1, 0, 1));  // flattened: no normals to light
    Material nan;
    // NaN has to be caught before the conversion to a byte, because converting it to an integer is
    // undefined in C++. Alpha stays 1, which keeps the box among the opaque instances.
    nan.setColor("_BaseColor", Color{std::nanf(""), 2.0f, -1.0f, 1.0f});
    box(Vec3(3), nan);
    const FrameGeometry& f = build();
    ASSERT_EQ(instances(f), 1u);
    const MeshInstance& v = firstInstance(f);
    EXPECT_EQ(v.color[0], 0);    // NaN
    EXPECT_EQ(v.color[1], 255);  // clamped from above
    EXPECT_EQ(v.color[2], 0);    // clamped from below
}

// A mirrored instance comes out wound the other way round on screen: it must not share a
// call (and its culling) with the unmirrored ones.
TEST_F(FrameBuilderTest, MirroredInstancesAreDrawnApart) {
    // One negative scale turns the matrix into a reflection and reverses the order of the corners.
    // The position on x stays the same, so the mirroring cannot be read from there.
    box(Vec3(0)).transform().setLocalScale(Vec3(-1, 1, 1));
    box(Vec3(2));
    const FrameGeometry& f = build();
    ASSERT_EQ(f.opaqueUsed, 2u);
    EXPECT_EQ(f.opaque[0].mesh, f.opaque[1].mesh);
    // Either group may come first, so the test asks only that the two differ.
    EXPECT_NE(f.opaque[0].mirrored, f.opaque[1].mirrored);
    EXPECT_EQ(f.opaque[0].instances.size() + f.opaque[1].instances.size(), 2u);
}

TEST_F(FrameBuilderTest, InstancesCarryTheModelMatrixAndFlatMeshesAreMarked) {
    GameObject& o = box(Vec3(1, 2, 3));
    o.transform().setLocalScale(Vec3(2, 3, 4));
    GameObject& decal = scene().createObject("Decal");
    decal.addComponent<MeshRenderer>(meshes::kPlane, Material{});
    const FrameGeometry& f = build();
    ASSERT_EQ(f.opaqueUsed, 2u);
    // The box is created before the plane, and its group is expected first.
    const MeshInstance& i = f.opaque[0].instances.front();
    EXPECT_EQ(i.rows[0], Vec4(2, 0, 0, 1));
    EXPECT_EQ(i.rows[1], Vec4(0, 3, 0, 2));
    EXPECT_EQ(i.rows[2], Vec4(0, 0, 4, 3));
    EXPECT_FALSE(f.opaque[0].flat);
    EXPECT_TRUE(f.opaque[1].flat) << "a plane lies on something and is drawn as a decal";
}

TEST_F(FrameBuilderTest, SeeThroughThingsAreDrawnFarthestFirst) {
    // The labels are created out of order, so neither creation order nor its reverse would pass.
    // The camera stands at z -10, so a larger z is farther away.
    for (float z : {-2.0f, 6.0f, 2.0f}) {
        GameObject& o = scene().createObject("Label");
        o.transform().setPosition(Vec3(0, 0, z));
        o.addComponent<WorldLabel>("8");
    }
    Material glass;
    glass.setColor("_BaseColor", Color{1, 1, 1, 0.5f});
    box(Vec3(0, 0, 4), glass);
    const FrameGeometry& f = build();
    // Alpha 0.5 moves the box out of the opaque groups, where nothing is left.
    EXPECT_EQ(instances(f), 0u);
    // Label 6, then the box at 4, then labels 2 and -2 in one run of quads.
    ASSERT_EQ(f.transparent.size(), 3u);
    EXPECT_EQ(f.transparent[0].mesh, nullptr);
    EXPECT_EQ(f.transparent[1].mesh, meshes::find(meshes::kBox));
    EXPECT_EQ(f.transparent[2].mesh, nullptr);
    EXPECT_EQ(f.transparent[2].count, 2u);
    // For a step with a mesh, first is an index into seeThrough; for a step of quads it is an
    // index into the quad stream.
    EXPECT_EQ(f.seeThrough.at(f.transparent[1].first).rows[2].w, 4.0f);
    // Averages the four corners of a quad. Each label is one character and so one quad, and quads
    // 0, 1 and 2 are the labels in drawing order, as the box takes no place in this stream.
    auto meanZ = [&](std::size_t quad) {
        float z = 0;
        for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) z += f.quads[i].position.z;
        return z / 4.0f;
    };
    EXPECT_NEAR(meanZ(0), 6.0f, 0.5f);
    EXPECT_NEAR(meanZ(1), 2.0f, 0.5f);
    EXPECT_NEAR(meanZ(2), -2.0f, 0.5f);
}

TEST_F(FrameBuilderTest, SeeThroughThingsAtOneDepthKeepTheOrderTheyWereMadeIn) {
    Material glass;
    glass.setColor("_BaseColor", Color{1, 1, 1, 0.5f});
    // Side by side at one depth, then one nearer between them: made in the order 3, -3, 1, -1.
    for (float x : {3.0f, -3.0f, 1.0f, -1.0f}) box(Vec3(x, 0, 4), glass);
    box(Vec3(0, 0, 2), glass);
    const FrameGeometry& f = build();
    std::vector<float> drawn;
    for (const DrawStep& step : f.transparent) {
        for (std::size_t i = step.first; i < step.first + step.count; ++i) drawn.push_back(f.seeThrough.at(i).rows[0].w);
    }
    EXPECT_EQ(drawn, (std::vector<float>{3.0f, -3.0f, 1.0f, -1.0f, 0.0f}));
}

// Adds a canvas to the base scene and puts elements under it. canvas_ points into the scene that
// SetUp() loaded, so freshScene() must not be called after it.
class UiFrameTest : public FrameBuilderTest {
protected:
    void SetUp() override {
        FrameBuilderTest::SetUp();
        GameObject& canvas = scene().createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas_ = &canvas.transform();
    }
    // The last two pairs of the layout are size and position. With the others zero, as in these
    // tests, the position is the lower left corner in pixels, with y pointing up.
    GameObject& element(UiLayout layout) {
        GameObject& o = scene().createObject("Element", canvas_);
        o.addComponent<UiRect>(layout);
        return o;
    }
    // The box covered by the overlay pass, in screen pixels.
    static std::pair<Vec2, Vec2> overlayBounds(const FrameGeometry& f) {
        // Starts inside out, so the first corner sets both ends. A frame with no overlay quads
        // would return these start values, which is why emptiness is tested with quadCorners()
        // instead.
        Vec2 lo(1e9f), hi(-1e9f);
        for (const DrawStep& step : f.overlay) {
            for (std::size_t i = step.first * 4; i < (step.first + step.count) * 4; ++i) {
                lo = glm::min(lo, Vec2(f.quads[i].position));
                hi = glm::max(hi, Vec2(f.quads[i].position));
            }
        }
        return {lo, hi};
    }
    Transform* canvas_ = nullptr;
};

// One way to cut the image and the rectangle that should be left, given as lower left and upper
// right corners.
struct FillCase {
    FillOrigin origin;
    float amount;
    Vec2 lo, hi;  // expected covered box of a 200x100 image at (100, 100)
};

TEST_F(UiFrameTest, FillAmountCutsTheImageFromItsOrigin) {
    // A quarter of 200 pixels is 50: from the left it covers x 100 to 150, from the right 250 to
    // 300. Half of the height from the bottom is y 100 to 150.
    const FillCase cases[] = {
        {FillOrigin::Left, 0.25f, {100, 100}, {150, 200}},  {FillOrigin::Right, 0.25f, {250, 100}, {300, 200}},
        {FillOrigin::Bottom, 0.5f, {100, 100}, {300, 150}}, {FillOrigin::Top, 0.5f, {100, 150}, {300, 200}},
        {FillOrigin::Left, 1.0f, {100, 100}, {300, 200}},
    };
    Image& image = element({{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}}).addComponent<Image>();
    for (const FillCase& c : cases) {
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        auto [lo, hi] = overlayBounds(build());
        EXPECT_NEAR(lo.x, c.lo.x, 0.01f) << static_cast<int>(c.origin) << " " << c.amount;
        EXPECT_NEAR(lo.y, c.lo.y, 0.01f) << static_cast<int>(c.origin) << " " << c.amount;
        EXPECT_NEAR(hi.x, c.hi.x, 0.01f) << static_cast<int>(c.origin) << " " << c.amount;
        EXPECT_NEAR(hi.y, c.hi.y, 0.01f) << static_cast<int>(c.origin) << " " << c.amount;
    }
    // At zero the image adds no quad at all, rather than one without width.
    image.setFillAmount(0.0f);
    EXPECT_EQ(quadCorners(build(), DrawPass::Overlay), 0u);
}

TEST_F(UiFrameTest, SlicedSpritesKeepTheirCornersWhenStretched) {
    element({{0, 0}, {0, 0}, {0, 0}, {600, 60}, {0, 0}}).addComponent<Image>(Sprite{"AnyButton"});
    const FrameGeometry& f = build();
    // Slicing gives three by three pieces, so nine quads of four corners.
    EXPECT_EQ(quadCorners(f, DrawPass::Overlay), 9u * 4u);  // unknown sprite names draw as a rounded rectangle
    auto [lo, hi] = overlayBounds(f);
    // The pieces together must still cover the whole element, from corner to corner.
    EXPECT_EQ(lo, Vec2(0, 0));
    EXPECT_EQ(hi, Vec2(600, 60));
}

TEST_F(UiFrameTest, AFramebufferSmallerThanTheScreenShowsTheWholeScreen) {
    // A watched replay is shrunk into its window: the UI keeps the screen's layout and is
    // scaled with it, so an element at the screen's far corner lands on the window's corner.
    element({{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}}).addComponent<Image>();
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{540, 960}, std::pair{360, 640}}) {
        const FrameGeometry& f = builder_.build(scene(), width, height);
        auto [lo, hi] = overlayBounds(f);
        const glm::vec4 corner = f.screenToClip * glm::vec4(hi, 0.0f, 1.0f);
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f) << width << "x" << height;
        EXPECT_NEAR(corner.y, 1.0f, 1e-4f) << width << "x" << height;
    }
}

TEST_F(UiFrameTest, LabelsDrawEveryGlyphIncludingChineseAndMarkBadBytes) {
    // Checked first because a missing character would also draw one quad, as a replacement, and
    // the count below could not tell the difference.
    ASSERT_TRUE(atlas_->font().has(U'关'));
    ASSERT_TRUE(atlas_->font().has(U'卡'));
    Label& label = element({{0, 0}, {0, 0}, {0, 0}, {400, 100}, {0, 0}}).addComponent<Label>("关卡12");
    EXPECT_EQ(quadCorners(build(), DrawPass::Overlay), 4u * 4u);
    // A malformed byte shows as one replacement glyph; a character outside the subset too.
    label.setText(std::string("A\xff") + "\xe4\xb8\x80");
    EXPECT_EQ(quadCorners(build(), DrawPass::Overlay), 3u * 4u);
}

struct AlignCase {
    TextAlign align;
    int column;  // 0 left edge, 1 centred, 2 right edge
    int row;     // 0 top edge, 1 centred, 2 bottom edge
};

// One label is realigned in a 600 by 300 element and the bounds of its glyphs are compared with
// the matching edge or middle. Since y points up, the top row is measured at 300 and the bottom
// row at 0. Right alone means centred vertically.
TEST_F(UiFrameTest, TextSitsWhereItsAlignmentSays) {
    const AlignCase cases[] = {
        {TextAlign::TopLeft, 0, 0}, {TextAlign::Center, 1, 1}, {TextAlign::BottomRight, 2, 2}, {TextAlign::Right, 2, 1}};
    Label& label = element({{0, 0}, {0, 0}, {0, 0}, {600, 300}, {0, 0}}).addComponent<Label>("HH", 60.0f);
    for (const AlignCase& c : cases) {
        label.setAlignment(c.align);
        auto [lo, hi] = overlayBounds(build());
        const Vec2 mid = (lo + hi) * 0.5f;
        const float slack = 20.0f;  // side bearings and the space under the baseline
        if (c.column == 0) {
            EXPECT_NEAR(lo.x, 0.0f, slack);
        }
        if (c.column == 1) {
            EXPECT_NEAR(mid.x, 300.0f, slack);
        }
        if (c.column == 2) {
            EXPECT_NEAR(hi.x, 600.0f, slack);
        }
        if (c.row == 0) {
            EXPECT_NEAR(hi.y, 300.0f, slack);
        }
        if (c.row == 1) {
            EXPECT_NEAR(mid.y, 150.0f, slack);
        }
        if (c.row == 2) {
            EXPECT_NEAR(lo.y, 0.0f, slack);
        }
    }
}

TEST_F(UiFrameTest, LaterElementsDrawOnTop) {
    element({{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}}).addComponent<Image>(Sprite{}, Color{1, 0, 0, 1});
    element({{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}}).addComponent<Image>(Sprite{}, Color{0, 0, 1, 1});
    const FrameGeometry& f = build();
    ASSERT_EQ(quadCorners(f, DrawPass::Overlay), 8u);
    // Corner 0 belongs to the first image and corner 4 to the second. Quads are drawn in stream
    // order, so the later one covers the earlier.
    EXPECT_EQ(f.quads[0].color[0], 255);
    EXPECT_EQ(f.quads[4].color[2], 255);
}

// Every image and label of a control that cannot be used, on it or below it, is drawn
// greyer and darker; its neighbour is not; and it comes back the moment it can be used.
TEST_F(UiFrameTest, AControlThatCannotBeUsedLooksItUntilItCanAgain) {
    const Color green{0.1f, 0.55f, 0.2f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color red{0.9f, 0.2f, 0.2f, 1.0f};
    struct Part {
        const char* name;
        Color color;
        bool insideTheControl;
    };
    // The badge sits under the icon and the icon under the button, so the disabled look has to
    // pass through two levels. The neighbour has the badge's colour but stands outside the
    // control.
    GameObject& buy = element({{0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0}});
    buy.addComponent<Image>(Sprite{}, green);
    Button& control = buy.addComponent<Button>();
    GameObject& icon = scene().createObject("Icon", &buy.transform());
    icon.addComponent<UiRect>(UiLayout{{0, 0}, {0, 0}, {0, 0}, {20, 20}, {10, 10}});
    icon.addComponent<Image>(Sprite{}, white);
    GameObject& badge = scene().createObject("Badge", &icon.transform());
    badge.addComponent<UiRect>(UiLayout{{0, 0}, {0, 0}, {0, 0}, {5, 5}, {0, 0}});
    badge.addComponent<Image>(Sprite{}, red);
    element({{0, 0}, {0, 0}, {0, 0}, {200, 100}, {300, 0}}).addComponent<Image>(Sprite{}, red);
    // Listed in the order the images are drawn. Each one is a single quad, so the index of a part
    // is also the index of its quad.
    const Part parts[] = {{"button", green, true}, {"icon", white, true}, {"badge", red, true}, {"neighbour", red, false}};

    auto drawn = [&](std::size_t quad) {
        // Builds a new frame on each call and reads the first corner of the quad, so a change made
        // just before is already in it.
        const std::uint8_t* c = build().quads.at(quad * 4).color;
        return Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    };
    auto expectColor = [](const Color& got, const Color& want) {
        // Colours come back from bytes, so they may be off by one step of 255.
        EXPECT_NEAR(got.r, want.r, 1.0f / 255);
        EXPECT_NEAR(got.g, want.g, 1.0f / 255);
        EXPECT_NEAR(got.b, want.b, 1.0f / 255);
        EXPECT_NEAR(got.a, want.a, 1.0f / 255);
    };
    // Each state comes up twice, so a look that sticks, or one that is applied again to a colour
    // already dimmed, would show.
    for (bool interactable : {false, true, false, true}) {
        control.setInteractable(interactable);
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            SCOPED_TRACE(std::string(parts[i].name) + (interactable ? " interactable" : " not interactable"));
            const bool dim = parts[i].insideTheControl && !interactable;
            expectColor(drawn(i), dim ? disabledLook(parts[i].color) : parts[i].color);
        }
    }
    // Greyer and darker, alpha kept.
    const Color off = disabledLook(green);
    // The gap between the strongest and the weakest channel measures how colourful it is: 0.45 for
    // this green, so less than 0.1125 may remain. The next check weighs the channels by how bright
    // they appear, and that brightness must drop from about 0.43.
    EXPECT_LT(std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b}), 0.25f * (0.55f - 0.1f));
    EXPECT_LT(0.2126f * off.r + 0.7152f * off.g + 0.0722f * off.b, 0.2126f * 0.1f + 0.7152f * 0.55f + 0.0722f * 0.2f);
    EXPECT_EQ(off.a, 1.0f);
    // A switched-off control is only not there: it draws as it is.
    control.setInteractable(false);
    // Still not interactable, but disabled as a component, so it no longer dims anything.
    control.setEnabled(false);
    expectColor(drawn(0), green);
}

TEST_F(UiFrameTest, NoScreenAreaDrawsNoUi) {
    element({{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}}).addComponent<Image>();
    // build() is still called with 720 by 1280, so it is the engine's own screen size that leaves
    // the UI out here.
    engine_.screen().width = 0;
    EXPECT_EQ(quadCorners(build(), DrawPass::Overlay), 0u);
}

}  // namespace
}  // namespace tz::quarn::platform
