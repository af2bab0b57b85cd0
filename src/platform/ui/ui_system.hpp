#pragma once
// The scene's screen-space UI: finds what is under a finger and turns a press and its
// release on the same control into a click. The scene's input system asks it first on
// every press, so a press it takes never reaches the world.
//
// What takes a press is the topmost (last drawn: hierarchy order, later siblings and
// children above) active element under the point among the raycast targets: controls
// that are active and enabled, over their touch area (at least a fingertip square, see
// UiRect::touchRect), and active raycast-target images, over what they draw. A press on
// an element inside a control counts as on that control.
#include <map>
#include <vector>

#include "platform/core/listeners.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/input/press_claimer.hpp"

namespace tz::quarn::platform {

class Canvas;
class GameObject;
class Scene;
class UiControl;
class UiRect;

class UiSystem : public SceneSystem, public PressClaimer {
public:
    explicit UiSystem(Scene& scene);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Raised on every press in the screen before it goes to whatever is under it: what
    // goes away on the next tap (a notice) listens here instead of taking the tap, so the
    // tap still reaches the control the player aimed at.
    Listeners<> anyPress;

    bool claimPress(int finger, Vec2 screen) override;
    void movePress(int finger, Vec2 screen) override;
    void releasePress(int finger, Vec2 screen) override;

    // The topmost raycast target under `screen`, or nullptr.
    UiRect* hitTest(Vec2 screen);
    // The control that a press at `screen` would go to, whether or not it reacts; nullptr
    // when the press is on no control (nothing there, or a blocking image).
    UiControl* controlAt(Vec2 screen);

    // Lays out every canvas of the scene.
    void layout();
    // Canvases join when created, so that the layout of every frame need not search the
    // whole scene for them.
    void addCanvas(Canvas& canvas);
    void step(FramePhase phase) override;
    FramePhases steppedPhases() const override { return phaseBit(FramePhase::Render); }
    void onSceneTeardown() override;

private:
    // The enabled control that `target` is, or is inside of.
    static UiControl* controlOf(UiRect* target);
    void collectTop(GameObject& object, const Canvas* canvas, Vec2 screen, UiRect*& top);

    Scene* scene_;
    // Fingers whose press this system took, with the control pressed (empty when the press
    // landed on a blocking image or the control has gone since).
    std::map<int, Ref<UiControl>> presses_;
    // Every canvas created in the scene and not yet destroyed, in creation order. Each
    // canvas lays out only its own tree, so the order among them does not matter.
    std::vector<Ref<Canvas>> canvases_;
    std::vector<const GameObject*> canvasRoots_;  // hitTest's, kept so that a press allocates nothing
};

}  // namespace tz::quarn::platform
