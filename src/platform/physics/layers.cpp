/*
 * Maps layer names to numbers and mask bits through one table shared by the whole process, while
 * each LayerCollisionTable holds its own masks, indexed by number. An empty string in the name
 * table marks an unnamed layer.
 */
#include "platform/physics/layers.hpp"

#include <string>

namespace tz::quarn::platform {

namespace {

std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> table = [] {
        std::array<std::string, kLayerCount> t;
        t[kDefaultLayer] = "Default";
        return t;
    }();
    return table;
}

}  // namespace

bool nameLayer(int layer, std::string_view name) {
    if (!validLayer(layer) || name.empty()) return false;
    // Clearing before the write keeps names unique, so layerNumber has at most one match.
    for (std::string& n : names()) {
        if (n == name) n.clear();
    }
    names()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

std::string_view layerName(int layer) {
    return validLayer(layer) ? std::string_view(names()[static_cast<std::size_t>(layer)]) : std::string_view();
}

int layerNumber(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names()[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

std::uint32_t layerMask(std::string_view name) { return layerBit(layerNumber(name)); }

bool LayerCollisionTable::collides(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return true;
    // Reading one row is enough because setCollides writes both.
    return (masks_[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
}

bool LayerCollisionTable::setCollides(int a, int b, bool on) {
    if (!validLayer(a) || !validLayer(b)) return false;
    auto& ma = masks_[static_cast<std::size_t>(a)];
    auto& mb = masks_[static_cast<std::size_t>(b)];
    // Only a real change raises the version, since PhysicsWorld searches every pair again after
    // one. Switching off (2, 5) clears bit 5 of row 2 and bit 2 of row 5; repeating it changes
    // nothing.
    const std::uint32_t beforeA = ma, beforeB = mb;
    if (on) {
        ma |= layerBit(b);
        mb |= layerBit(a);
    } else {
        ma &= ~layerBit(b);
        mb &= ~layerBit(a);
    }
    if (ma != beforeA || mb != beforeB) ++version_;
    return true;
}

}  // namespace tz::quarn::platform
