#pragma once
// Picks, on a world finger press, the nearest collider under the finger (a ray from the
// main camera) whose object or one of its parents has an enabled Selectable, and keeps the
// picked object as its selection until that finger is released. Colliders without a
// Selectable do not block the pick. One selection at a time: while a finger holds one,
// other fingers pick nothing here. Disabling the component drops what it holds.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/finger.hpp"
#include "platform/physics/layers.hpp"

namespace tz::quarn::platform {

class SelectByFinger : public Component {
public:
    // Layers whose colliders can be picked.
    std::uint32_t layerMask = kAllLayers;

    // The selected objects still alive, most recent pick first.
    std::vector<Ref<GameObject>> selection() const;
    // The finger that made the selection, or -1 when nothing is held.
    int selectingFinger() const { return selection_.empty() ? -1 : finger_; }
    void clearSelection();

    // Called by the input system on a world press; true when something was picked.
    bool pick(const Finger& finger);
    // Called by the input system on a release; clears what that finger picked.
    void release(const Finger& finger);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Ref<GameObject>> selection_;
    int finger_ = -1;
};

}  // namespace tz::quarn::platform
