#include "platform/physics/layers.hpp"

namespace tz::quarn::platform {

namespace {

struct NamedLayer {
    int number;
    std::string_view name;
};

constexpr NamedLayer kNamed[] = {
    {kDefaultLayer, "Default"}, {kSlotLayer, "Slot"}, {kPlayerLayer, "Player"},
    {kEnemyLayer, "Enemy"},     {kBallLayer, "Ball"},
};

}  // namespace

std::string_view layerName(int layer) {
    for (const NamedLayer& l : kNamed) {
        if (l.number == layer) return l.name;
    }
    return {};
}

int layerNumber(std::string_view name) {
    if (name.empty()) return -1;
    for (const NamedLayer& l : kNamed) {
        if (l.name == name) return l.number;
    }
    return -1;
}

std::uint32_t layerMask(std::string_view name) { return layerBit(layerNumber(name)); }

bool LayerCollisionTable::collides(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return true;
    return (masks_[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
}

bool LayerCollisionTable::setCollides(int a, int b, bool on) {
    if (!validLayer(a) || !validLayer(b)) return false;
    auto& ma = masks_[static_cast<std::size_t>(a)];
    auto& mb = masks_[static_cast<std::size_t>(b)];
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
