// The camera's shake and a hazard's knock are looks only: whatever moves the object (the
// camera's follow) never sees the shake, a knock moves only the pieces without a collider,
// both leave everything where it was when they end, and neither moves while paused.
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/tween/punch.hpp"
#include "platform/tween/shake.hpp"

namespace tz::quarn::platform {
namespace {

// Moves its object a step towards a target every late hook, from wherever it stands, as a
// camera's follow does: an offset it saw would carry into the next frame.
class Follow : public Component {
public:
    Vec3 seen{0.0f};

protected:
    void onLateFrame() override {
        seen = transform().position();
        transform().setPosition(seen + (Vec3(0.0f, 0.0f, 10.0f) - seen) * 0.1f);
    }
};

// Adding an offset and taking it off again may leave a rounding step.
float apart(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

class LooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
    }
    Scene& scene() { return *engine.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    Engine engine;
};

TEST_F(LooksTest, AShakeNeverReachesWhatMovesTheObjectAndHoldsStillWhilePaused) {
    GameObject& still = scene().createObject("still");
    GameObject& camera = scene().createObject("camera");
    still.addComponent<Follow>();
    camera.addComponent<Follow>();
    Shake& shake = camera.addComponent<Shake>();
    frames(1);
    shake.start(0.5f, 0.3f);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        moved = moved || shake.offset() != Vec3(0.0f);
        // The follow of the shaken object saw what the unshaken one saw.
        EXPECT_LT(apart(camera.getComponent<Follow>()->seen, still.getComponent<Follow>()->seen), 1e-5f) << "frame " << i;
        EXPECT_LT(apart(camera.transform().position(), still.transform().position() + shake.offset()), 1e-5f);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_LT(apart(camera.transform().position(), still.transform().position()), 1e-5f);

    shake.start(0.5f, 0.3f);
    frames(2);
    engine.time().timeScale = 0.0f;
    frames(5);
    EXPECT_EQ(shake.offset(), Vec3(0.0f)) << "no shake while the game is paused";
    EXPECT_TRUE(shake.isShaking()) << "it waits";
    engine.time().timeScale = 1.0f;
    frames(30);
    EXPECT_LT(apart(camera.transform().position(), still.transform().position()), 1e-5f);
}

TEST_F(LooksTest, AKnockMovesTheLooksNotTheCollidersAndSettlesWhereTheyStood) {
    GameObject& hazard = scene().createObject("hazard");
    hazard.addComponent<BoxCollider>();
    GameObject& body = scene().createObject("body", &hazard.transform());
    body.transform().setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
    GameObject& volume = scene().createObject("volume", &hazard.transform());
    volume.addComponent<BoxCollider>().isTrigger = true;
    volume.transform().setLocalPosition(Vec3(0.0f, 0.0f, -1.0f));
    Punch& punch = hazard.addComponent<Punch>();
    frames(1);

    punch.knock(Vec3(0.0f, 0.0f, 0.2f), 0.2f);
    frames(3);
    EXPECT_NE(body.transform().localPosition(), Vec3(0.0f, 0.5f, 0.0f));
    // A second knock before the first has settled, then a pause in the middle of it.
    punch.knock(Vec3(0.0f, 0.0f, 0.2f), 0.2f);
    frames(2);
    engine.time().timeScale = 0.0f;
    const Vec3 held = body.transform().localPosition();
    frames(10);
    EXPECT_EQ(body.transform().localPosition(), held);
    engine.time().timeScale = 1.0f;
    frames(30);
    EXPECT_FALSE(punch.isKnocking());
    EXPECT_EQ(body.transform().localPosition(), Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(volume.transform().localPosition(), Vec3(0.0f, 0.0f, -1.0f)) << "colliders never move";
    EXPECT_EQ(hazard.transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace tz::quarn::platform
