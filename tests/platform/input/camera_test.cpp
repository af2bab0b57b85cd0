/*
 * Checks how a camera maps world points to screen pixels and back, how that mapping agrees with
 * its matrices, and which camera counts as the main one. Each test starts from a new engine with
 * one empty scene, places its cameras by position and target, and compares projected points with
 * pixels worked out by hand or by a second route. The screen belongs to the engine and not to the
 * camera, so a test may replace it after the camera exists and the next call sees the new size.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/camera/camera.hpp"

namespace tz::quarn::platform {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
    }
    // The position is set before lookAt, because the facing is worked out from where the object
    // stands. The default tag leaves the camera eligible as main only as a fallback.
    Camera& camera(const std::string& name, Vec3 at, Vec3 target, const std::string& tag = "Untagged") {
        GameObject& o = engine.scene()->createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.transform().lookAt(target);
        return o.addComponent<Camera>();
    }
    Engine engine;
};

// The centre expected here is half of a 720 by 1280 screen, and z carries the depth in front of
// the camera, not a pixel value.
TEST_F(CameraTest, LeftHandedAxesAndDepth) {
    Camera& cam = camera("cam", Vec3(0), Vec3(0, 0, 1));
    Vec3 centre = cam.worldToScreenPoint(Vec3(0, 0, 10));
    EXPECT_NEAR(centre.x, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
    EXPECT_GT(cam.worldToScreenPoint(Vec3(1, 0, 10)).x, 360.0f);  // +x is screen right
    EXPECT_GT(cam.worldToScreenPoint(Vec3(0, 1, 10)).y, 640.0f);  // +y is up
    EXPECT_LT(cam.worldToScreenPoint(Vec3(0, 0, -3)).z, 0.0f);    // behind
    // The top edge of the view at 60 degrees: tan(30) * 10 above the axis.
    EXPECT_NEAR(cam.worldToScreenPoint(Vec3(0, std::tan(glm::radians(30.0f)) * 10, 10)).y, 1280.0f, 1e-2f);
    // This point lies level with the camera, at depth 0, where the perspective divide has no
    // answer; only a finite result is asked for.
    Vec3 inPlane = cam.worldToScreenPoint(Vec3(1, 0, 0));  // no division by zero
    EXPECT_TRUE(std::isfinite(inPlane.x));
}

TEST_F(CameraTest, PointOnTheRayThroughAPixelLandsOnThatPixel) {
    Camera& cam = camera("cam", Vec3(0, 10, -6), Vec3(0, 0, 2));
    const Vec2 pixels[] = {{0, 0}, {360, 640}, {719, 1279}, {100, 1100}, {650, 30}};
    for (Vec2 pixel : pixels) {
        Ray ray = cam.screenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Depth along the ray must not matter: its start, 3 units and 40 units on all project back
        // to the same pixel.
        for (float d : {0.0f, 3.0f, 40.0f}) {
            Vec3 p = cam.worldToScreenPoint(ray.origin + ray.direction * d);
            EXPECT_NEAR(p.x, pixel.x, 2e-2f) << pixel.x << "," << pixel.y << " at " << d;
            EXPECT_NEAR(p.y, pixel.y, 2e-2f) << pixel.x << "," << pixel.y << " at " << d;
        }
        // The ray starts on the near plane.
        EXPECT_NEAR(cam.worldToScreenPoint(ray.origin).z, cam.nearClip, 1e-4f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    Camera& cam = camera("cam", Vec3(2, 8, -5), Vec3(0, 0, 3));
    // Same 9:16 shape as 720 by 1280, so the pixel scale changes while the aspect does not.
    engine.screen() = Screen{1080, 1920};
    Mat4 clipFromWorld = cam.projectionMatrix() * cam.viewMatrix();
    for (Vec3 p : {Vec3(0, 0, 3), Vec3(-2, 1, 10), Vec3(1, 0, 0)}) {
        Vec4 clip = clipFromWorld * Vec4(p, 1.0f);
        Vec3 ndc = Vec3(clip) / clip.w;
        Vec3 screen = cam.worldToScreenPoint(p);
        // After the divide by w the view spans -1 to 1, so 0 lands on (0 + 1) * 0.5 * 1080 = 540,
        // the middle column.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, screen.y, 1e-2f);
        EXPECT_NEAR(clip.w, screen.z, 1e-4f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveEnabledCamera) {
    Scene& scene = *engine.scene();
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& plain = camera("plain", Vec3(0), Vec3(0, 0, 1));
    EXPECT_EQ(Camera::main(scene), &plain);
    Camera& tagged = camera("tagged", Vec3(0), Vec3(0, 0, 1), "MainCamera");
    EXPECT_EQ(Camera::main(scene), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), &plain);
    // Enabled again first, so that the inactive object alone is what rules the tagged camera out.
    tagged.setEnabled(true);
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(scene), &plain);
}

TEST_F(CameraTest, EmptyScreenDoesNotDivideByZero) {
    Camera& cam = camera("cam", Vec3(0), Vec3(0, 0, 1));
    // With no width or height, both the aspect ratio and the pixel scaling would divide by zero.
    engine.screen() = Screen{0, 0};
    Ray ray = cam.screenPointToRay(Vec2(0, 0));
    EXPECT_TRUE(std::isfinite(ray.direction.x));
    EXPECT_TRUE(std::isfinite(cam.worldToScreenPoint(Vec3(0, 0, 5)).x));
}

}  // namespace
}  // namespace tz::quarn::platform
