#pragma once
// A loaded empty scene with helpers to place colliders and read back what they reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "support/game_layers.hpp"

namespace tz::quarn::platform::testing {

// Writes "<own object>:<contact|trigger>:<other object>" for every report it gets, and
// runs an optional reaction inside the callback.
class ReportLog : public Component {
public:
    explicit ReportLog(std::vector<std::string>& out) : out_(&out) {}
    std::function<void(Collider& mine, Collider& other)> react;

    void onContactEnter(Collider& mine, Collider& other) override { note("contact", mine, other); }
    void onTriggerEnter(Collider& mine, Collider& other) override { note("trigger", mine, other); }

private:
    void note(const char* kind, Collider& mine, Collider& other) {
        // `mine` must be the collider of the object receiving the report.
        EXPECT_EQ(&mine.gameObject(), &gameObject());
        out_->push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
        if (react) react(mine, other);
    }
    std::vector<std::string>* out_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
    }
    Scene& scene() { return *engine.scene(); }
    PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }

    GameObject& object(const std::string& name, Vec3 at, int layer = kDefaultLayer) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(at);
        o.setLayer(layer);
        return o;
    }
    BoxCollider& box(const std::string& name, Vec3 at, Vec3 size = Vec3(1.0f), bool trigger = false,
                     int layer = kDefaultLayer) {
        GameObject& o = object(name, at, layer);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.isTrigger = trigger;
        o.addComponent<ReportLog>(reports);
        return c;
    }
    SphereCollider& sphere(const std::string& name, Vec3 at, float radius = 0.5f, bool trigger = false,
                           int layer = kDefaultLayer) {
        GameObject& o = object(name, at, layer);
        auto& c = o.addComponent<SphereCollider>();
        c.setRadius(radius);
        c.isTrigger = trigger;
        o.addComponent<ReportLog>(reports);
        return c;
    }
    // One physics step; returns and clears what it reported.
    std::vector<std::string> step() {
        world().simulate();
        std::vector<std::string> out;
        out.swap(reports);
        return out;
    }
    using Lines = std::vector<std::string>;

    Engine engine;
    std::vector<std::string> reports;
};

}  // namespace tz::quarn::platform::testing
