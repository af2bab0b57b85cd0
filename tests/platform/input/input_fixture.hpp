#pragma once
// A board seen by a main camera: a slot on layer 6 with a selectable, draggable unit on
// it, a down and an up reporter that log what they see, and the host's finger input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/drag_behaviour.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/input/finger_reporters.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/select_by_finger.hpp"
#include "platform/input/selectable.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/camera/camera.hpp"
#include "support/game_layers.hpp"

namespace tz::quarn::platform::testing {

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine takes ownership and the fixture keeps a borrowed pointer. The service is
        // installed before the scene loads, so it is already there when the input components are
        // added.
        fingers = &engine.install(std::make_unique<FingerInput>());
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
        Scene& s = scene();

        GameObject& cam = s.createObject("camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition(Vec3(0, 12, -8));
        cam.transform().lookAt(Vec3(0, 0, 0));
        camera = &cam.addComponent<Camera>();

        slot = &slotAt("slot", Vec3(0, 0, 0));
        // Each slot is 2 wide, so the first covers x from -1 to 1 and this one 2 to 4, leaving a
        // gap of 1 that belongs to neither.
        otherSlot = &slotAt("other slot", Vec3(3, 0, 0));
        unit = &unitAt("unit", Vec3(0, 0.5f, 0));

        GameObject& manager = s.createObject("input");
        // The selector is set before the callbacks are subscribed, since describe() reads the
        // selection through it.
        selector = &manager.addComponent<SelectByFinger>();
        auto& down = manager.addComponent<FingerDownReporter>();
        auto& up = manager.addComponent<FingerUpReporter>();
        down.subscribe([this](const Finger& f) { log.push_back("down " + describe(f)); });
        up.subscribe([this](const Finger& f) { log.push_back("up " + describe(f)); });
    }

    Scene& scene() { return *engine.scene(); }
    InputSystem& input() { return scene().system<InputSystem>(); }

    // Slots and units carry different layers, which lets a ray be limited to one kind even where a
    // unit stands over a slot.
    GameObject& slotAt(const std::string& name, Vec3 at) {
        GameObject& o = scene().createObject(name);
        o.setLayer(kSlotLayer);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(Vec3(2, 0.2f, 2));
        return o;
    }
    GameObject& unitAt(const std::string& name, Vec3 at) {
        GameObject& o = scene().createObject(name);
        o.setLayer(kPlayerLayer);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        o.addComponent<Selectable>();
        o.addComponent<DragBehaviour>().dragHeight = 2.0f;
        return o;
    }
    // The depth is dropped, so the result means something only for points in front of the camera.
    Vec2 pixelOf(const GameObject& o) const { return Vec2(camera->worldToScreenPoint(o.transform().position())); }
    Vec2 pixelOf(Vec3 world) const { return Vec2(camera->worldToScreenPoint(world)); }

    // "<finger> held=<names of the selection>"
    std::string describe(const Finger& f) const {
        std::string held;
        // Names are joined by commas in selection order: finger 0 holding a and b gives "0
        // held=a,b", and with nothing held the line ends at "held=".
        for (const auto& r : selector->selection()) held += (held.empty() ? "" : ",") + r->name();
        return std::to_string(f.index) + " held=" + held;
    }
    void frame() { engine.frame(1.0 / 60.0); }

    Engine engine;
    // These stay null until SetUp has run, and the scene objects behind them last only as long as
    // the loaded scene.
    FingerInput* fingers = nullptr;
    Camera* camera = nullptr;
    GameObject* slot = nullptr;
    GameObject* otherSlot = nullptr;
    GameObject* unit = nullptr;
    SelectByFinger* selector = nullptr;
    std::vector<std::string> log;
};

// A UI stand-in: takes presses below y = 200 and logs what reaches it.
class FakeCanvas : public PressClaimer {
public:
    // The log is kept by address, so it must outlive the canvas.
    explicit FakeCanvas(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}
    bool claimPress(int finger, Vec2 screen) override {
        // The bound is strict: a press at y = 199 is taken and one at 200 is passed on. The
        // question is logged either way, and " took" marks a claim.
        bool mine = screen.y < 200.0f;
        log_->push_back(name_ + " asked " + std::to_string(finger) + (mine ? " took" : ""));
        return mine;
    }
    void movePress(int finger, Vec2) override { log_->push_back(name_ + " move " + std::to_string(finger)); }
    void releasePress(int finger, Vec2) override { log_->push_back(name_ + " release " + std::to_string(finger)); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

using Lines = std::vector<std::string>;

}  // namespace tz::quarn::platform::testing
