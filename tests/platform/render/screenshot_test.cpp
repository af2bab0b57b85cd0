#include "platform/app/offscreen/screenshot.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/render/sky.hpp"
#include "render_fixture.hpp"

namespace tz::quarn::platform {
namespace {

// Must show the demo at 360 by 640 after demoEngine's default 30 steps; a change to the size, the
// step count or the scene needs a new picture.
const std::string kReference = std::string(MS_SOURCE_DIR) + "/tests/platform/render/render_demo.png";

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        // A skip raised in SetUp also keeps the test body from running.
        if (!offscreenAvailable(reason)) GTEST_SKIP() << "no offscreen GL here: " << reason;
    }
    // Nothing deletes these files afterwards, so a picture that failed its comparison can still be
    // opened; the next run overwrites it.
    std::string outPath(const std::string& name) const {
        return (std::filesystem::path(::testing::TempDir()) / name).string();
    }
};

struct Loaded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool loadPng(const std::string& file, Loaded& out) {
    int channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file stores, so the buffer holds width
    // * height * 4 bytes; channels receives the file's own count and is not used.
    unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    stbi_image_free(data);
    return true;
}

// Drawn pixels may differ a little between GL drivers; a changed picture differs a lot.
TEST_F(ScreenshotTest, DemoFrameMatchesTheReferencePicture) {
    auto engine = testing::demoEngine(360, 640);
    const std::string file = outPath("render_demo_actual.png");
    std::string error;
    ASSERT_TRUE(renderScreenshot(*engine, file, error)) << error;

    Loaded actual, reference;
    ASSERT_TRUE(loadPng(file, actual));
    ASSERT_TRUE(loadPng(kReference, reference)) << "no reference picture at " << kReference << "; this run drew " << file;
    // The loop below indexes both buffers by the size of the first, so the sizes must agree before
    // it starts.
    ASSERT_EQ(actual.width, reference.width);
    ASSERT_EQ(actual.height, reference.height);
    std::size_t off = 0;
    double total = 0;
    // Steps over single channel values, alpha included: 360 * 640 * 4 = 921600 of them.
    for (std::size_t i = 0; i < actual.rgba.size(); ++i) {
        int d = std::abs(static_cast<int>(actual.rgba[i]) - static_cast<int>(reference.rgba[i]));
        total += d;
        off += d > 16 ? 1 : 0;
    }
    const double mean = total / static_cast<double>(actual.rgba.size());
    // The two limits catch different changes. Fewer than 4608 values may be off by more than 16,
    // which stops a shape that moved. A tint that shifts red, green and blue by 2 everywhere
    // passes that limit, but its mean of 1.5 fails the second.
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(actual.rgba.size()), 0.005) << "see " << file;
    EXPECT_LT(mean, 1.0) << "see " << file;
}

TEST_F(ScreenshotTest, WritesAnOpaquePngOfTheScreenSize) {
    auto engine = testing::demoEngine(200, 300, 1);
    const std::string file = outPath("sized.png");
    std::string error;
    ASSERT_TRUE(renderScreenshot(*engine, file, error)) << error;
    Loaded picture;
    ASSERT_TRUE(loadPng(file, picture));
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 300);
    // Blending must leave the canvas opaque, or the picture shows through where UI is.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) ASSERT_EQ(picture.rgba[i], 255) << "pixel " << i / 4;
}

// No frame is stepped between the two draws, so drawing itself must not alter what the next draw
// shows. One driver makes both, hence no tolerance.
TEST_F(ScreenshotTest, SameFrameGivesTheSamePixels) {
    auto engine = testing::demoEngine(180, 320);
    RgbaPicture first, second;
    std::string error;
    ASSERT_TRUE(renderOffscreen(*engine, first, error)) << error;
    ASSERT_TRUE(renderOffscreen(*engine, second, error)) << error;
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(ScreenshotTest, FollowsAChangeOfScreenSize) {
    auto engine = testing::demoEngine(180, 320, 1);
    RgbaPicture picture;
    std::string error;
    ASSERT_TRUE(renderOffscreen(*engine, picture, error)) << error;
    engine->screen().width = 320;
    engine->screen().height = 180;
    ASSERT_TRUE(renderOffscreen(*engine, picture, error)) << error;
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 180);
    // Both sizes give 230400 values, so this count cannot tell the old picture from the new; it
    // shows that the reused buffer was replaced, not appended to.
    EXPECT_EQ(picture.pixels.size(), 320u * 180u * 4u);
}

// A box is its own mirror image: drawn with a negative scale it must look the same, lit
// from outside and with its outer faces kept by the culling.
TEST_F(ScreenshotTest, AMirroredBoxLooksLikeTheBoxItMirrors) {
    auto draw = [](float scaleX) {
        Engine engine;
        engine.screen().width = 160;
        engine.screen().height = 160;
        engine.scenes().add("Box", [scaleX](Scene& scene) {
            GameObject& cam = scene.createObject("Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
            // Seen from this corner, the +x, +y and -z faces are all in view.
            cam.transform().setPosition(Vec3(2, 2.5f, -3));
            cam.transform().lookAt(Vec3(0, 0, 0));
            GameObject& box = scene.createObject("Box");
            box.transform().setLocalScale(Vec3(scaleX, 1, 1));
            Material look;
            look.setColor("_BaseColor", Color{0.9f, 0.5f, 0.2f, 1.0f});
            box.addComponent<MeshRenderer>(meshes::kBox, look);
        });
        engine.loadNow("Box");
        RgbaPicture picture;
        std::string error;
        // ASSERT_TRUE would not compile here, because it returns without a value and the lambda
        // returns a picture.
        EXPECT_TRUE(renderOffscreen(engine, picture, error)) << error;
        return picture;
    };
    const RgbaPicture plain = draw(1.0f);
    const RgbaPicture mirrored = draw(-1.0f);
    ASSERT_EQ(plain.pixels.size(), mirrored.pixels.size());
    std::size_t off = 0;
    // Of 102400 values, at most 39 may differ by more than 2, which leaves room for rounding but
    // not for a missing face.
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) off += std::abs(plain.pixels[i] - mirrored.pixels[i]) > 2 ? 1 : 0;
    EXPECT_LT(off, 40u) << "of " << plain.pixels.size() << " channels";
}

// A world's ground given to its sky is the frame's clear colour below the horizon: it must
// look as a plane of that colour would, lit as the meshes are, or the ground would change
// shade where a flat piece of it lies on it.
TEST_F(ScreenshotTest, ASkysGroundLooksLikeAPlaneOfItsColour) {
    const Color ground{0.71f, 0.77f, 0.42f, 1.0f};
    // The two lower corners of a view down onto a plane of the ground's colour that covers
    // one side of it, under a sky with that ground or without any.
    auto corners = [&ground](bool skyHasGround) {
        Engine engine;
        engine.screen().width = 160;
        engine.screen().height = 160;
        engine.scenes().add("Ground", [&](Scene& scene) {
            GameObject& cam = scene.createObject("Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
            cam.transform().setPosition(Vec3(0, 3, -6));
            cam.transform().lookAt(Vec3(0, 0, 2));
            scene.createObject("Sky").addComponent<Sky>(Color{0.3f, 0.5f, 0.9f, 1.0f}, Color{1.0f, 0.85f, 0.6f, 1.0f},
                                                        skyHasGround ? ground : Color{0, 0, 0, 0});
            GameObject& plane = scene.createObject("Plane");
            plane.transform().setPosition(Vec3(5, 0, 10));
            plane.transform().setLocalScale(Vec3(10, 1, 40));
            Material look;
            look.setColor("_BaseColor", ground);
            plane.addComponent<MeshRenderer>(meshes::kPlane, look);
        });
        engine.loadNow("Ground");
        RgbaPicture picture;
        std::string error;
        EXPECT_TRUE(renderOffscreen(engine, picture, error)) << error;
        std::array<std::array<int, 3>, 2> rgb{};
        if (picture.pixels.size() != 160u * 160u * 4u) return rgb;
        for (int side = 0; side < 2; ++side) {
            const std::size_t at = (150u * 160u + (side == 0 ? 10u : 150u)) * 4u;
            for (int c = 0; c < 3; ++c) rgb[side][c] = picture.pixels[at + c];
        }
        return rgb;
    };
    auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const auto bare = corners(false);
    ASSERT_GT(distance(bare[0], bare[1]), 30) << "one corner shows the plane, the other the horizon's colour";
    const auto withGround = corners(true);
    EXPECT_LE(distance(withGround[0], withGround[1]), 3) << "the ground looks as the plane on it does";
    const std::array<int, 3> unlit{static_cast<int>(std::lround(ground.r * 255.0f)),
                                   static_cast<int>(std::lround(ground.g * 255.0f)),
                                   static_cast<int>(std::lround(ground.b * 255.0f))};
    EXPECT_GT(distance(withGround[0], unlit), 3) << "lit as the meshes are, not the bare colour";
}

// Each row spoils one condition and keeps the others valid, so the refusal can be traced to that
// condition.
struct RefusalCase {
    const char* what;
    int width, height;
    bool loadScene;
    const char* file;
    const char* reason;  // part of the expected error
};

TEST_F(ScreenshotTest, RefusesWhatCannotBeDrawnOrWritten) {
    const RefusalCase cases[] = {
        {"no scene", 100, 100, false, "x.png", "no scene"},
        {"empty screen", 0, 100, true, "x.png", "no area"},
        {"huge screen", 100000, 10, true, "x.png", "cannot be rendered"},
        {"no file name", 100, 100, true, "", "no file name"},
        {"unwritable file", 100, 100, true, "/nonexistent-folder/x.png", "could not be written"},
    };
    for (const RefusalCase& c : cases) {
        Engine engine;
        engine.scenes().add(kRenderDemoScene, buildRenderDemo);
        if (c.loadScene) engine.loadNow(kRenderDemoScene);
        engine.screen().width = c.width;
        engine.screen().height = c.height;
        // An empty name has to arrive empty: outPath would join it to the temporary folder and
        // return a path that is not.
        std::string file = c.file[0] == '/' || c.file[0] == '\0' ? c.file : outPath(c.file);
        std::string error;
        EXPECT_FALSE(renderScreenshot(engine, file, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace tz::quarn::platform

namespace tz::quarn::platform {
namespace {

// On a screen of three pixels per point the 3D scene is drawn at two and stretched over the
// framebuffer (the render scale), while the UI keeps every pixel: the picture is the one
// of two pixels per point, up to the softer edges of the stretch.
TEST_F(ScreenshotTest, ADenseScreenDrawsTheSceneAtTwoPixelsPerPoint) {
    auto engine = testing::demoEngine(360, 640);
    RgbaPicture full, scaled;
    FrameStats fullStats, scaledStats;
    std::string error;
    engine->screen().pixelRatio = 2.0f;
    ASSERT_TRUE(renderOffscreen(*engine, full, error, &fullStats)) << error;
    engine->screen().pixelRatio = 3.0f;
    ASSERT_TRUE(renderOffscreen(*engine, scaled, error, &scaledStats)) << error;
    EXPECT_EQ(fullStats.sceneWidth, 360);
    EXPECT_EQ(fullStats.sceneHeight, 640);
    EXPECT_EQ(scaledStats.sceneWidth, 240);
    EXPECT_EQ(scaledStats.sceneHeight, 427);
    ASSERT_EQ(full.pixels.size(), scaled.pixels.size());
    std::size_t off = 0;
    for (std::size_t i = 0; i < full.pixels.size(); ++i) {
        off += std::abs(static_cast<int>(full.pixels[i]) - static_cast<int>(scaled.pixels[i])) > 48 ? 1 : 0;
    }
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(full.pixels.size()), 0.01);
    // Every pixel per point drawn again: the scale is the renderer's one setting.
    GlRenderer* renderer = offscreenRenderer(*engine, error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer->setMostScenePixelsPerPoint(0.0f);
    ASSERT_TRUE(renderOffscreen(*engine, scaled, error, &scaledStats)) << error;
    EXPECT_EQ(scaledStats.sceneWidth, 360);
    renderer->setMostScenePixelsPerPoint(GlRenderer::kMostScenePixelsPerPoint);
}

}  // namespace
}  // namespace tz::quarn::platform

namespace tz::quarn::platform {
namespace {

// A host draws a picture only when it differs from the one shown: the same frame again is
// not drawn, any change (an object moved, another size) is, and so is a frame drawn after
// the renderer drew without looking.
TEST_F(ScreenshotTest, TheSamePictureIsNotDrawnTwice) {
    auto engine = testing::demoEngine(200, 300);
    std::string error;
    GlRenderer* renderer = offscreenRenderer(*engine, error);
    ASSERT_NE(renderer, nullptr) << error;
    Scene& scene = *engine->scene();
    EXPECT_TRUE(renderer->drawIfChanged(scene, 200, 300));
    EXPECT_FALSE(renderer->drawIfChanged(scene, 200, 300)) << "nothing changed";
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    camera->transform().setPosition(camera->transform().position() + Vec3(0.25f, 0.0f, 0.0f));
    EXPECT_TRUE(renderer->drawIfChanged(scene, 200, 300)) << "the camera moved";
    EXPECT_TRUE(renderer->drawIfChanged(scene, 200, 320)) << "another size";
    renderer->draw(scene, 200, 320);
    EXPECT_TRUE(renderer->drawIfChanged(scene, 200, 320)) << "after a draw that did not look";
}

}  // namespace
}  // namespace tz::quarn::platform
