/*
 * Keeps at most one selected object together with the finger that picked it: pick casts the camera
 * ray and sets both, release clears them for that same finger only, and disabling clears them
 * before leaving the scene's InputSystem.
 */
#include "platform/input/select_by_finger.hpp"

#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/selectable.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/camera/camera.hpp"

namespace tz::quarn::platform {

// Leaves out refs whose object is gone, so pick treats a dead selection as empty and lets another
// finger in.
std::vector<Ref<GameObject>> SelectByFinger::selection() const {
    std::vector<Ref<GameObject>> out;
    for (const Ref<GameObject>& r : selection_) {
        if (r) out.push_back(r);
    }
    return out;
}

void SelectByFinger::clearSelection() {
    selection_.clear();
    finger_ = -1;
}

bool SelectByFinger::pick(const Finger& finger) {
    if (!isActiveAndEnabled()) return false;
    // A finger already holding something keeps it.
    if (!selection().empty() && finger_ != finger.index) return false;
    Camera* camera = Camera::main(scene());
    if (!camera) return false;
    Ray ray = camera->screenPointToRay(finger.screen);
    float reach = camera->farClip - camera->nearClip;
    // Hits without a selectable owner are passed over, so a selectable behind them can still be
    // picked; when none is found, the earlier selection stays.
    for (const RaycastHit& hit : scene().system<PhysicsWorld>().raycastAll(ray, reach, layerMask)) {
        Collider* c = hit.collider.get();
        if (!c) continue;
        if (GameObject* owner = selectableOwner(c->gameObject())) {
            selection_.clear();
            selection_.push_back(owner->ref());
            finger_ = finger.index;
            return true;
        }
    }
    return false;
}

void SelectByFinger::release(const Finger& finger) {
    if (finger_ == finger.index) clearSelection();
}

void SelectByFinger::onEnable() { scene().system<InputSystem>().addSelector(*this); }

void SelectByFinger::onDisable() {
    clearSelection();
    // Unlike onEnable, this copes with a scene that has no input system.
    if (auto* input = scene().findSystem<InputSystem>()) input->removeSelector(*this);
}

}  // namespace tz::quarn::platform
