#pragma once
// Physics layers: 32 numbered layers, the names content gives them, and the table of which
// layer pairs collide. An object's layer is GameObject::layer().
#include <array>
#include <cstdint>
#include <string_view>

namespace tz::quarn::platform {

constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xffffffffu;

// Where every object starts; its name is "Default".
constexpr int kDefaultLayer = 0;

constexpr bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
// The mask bit of a layer; 0 for a number outside 0..31, which no mask selects.
constexpr std::uint32_t layerBit(int layer) { return validLayer(layer) ? (1u << layer) : 0u; }

// Names layer `layer` (0..31; false for another number or an empty name), in place of its
// old name; a name given to another layer before moves to this one.
bool nameLayer(int layer, std::string_view name);
// The name of a layer, or "" for one without a name (or out of range).
std::string_view layerName(int layer);
// The number of a named layer, or -1 for an unknown name.
int layerNumber(std::string_view name);
// The mask bit of a named layer; 0 for an unknown name.
std::uint32_t layerMask(std::string_view name);

// Which layer pairs collide; symmetric; every pair collides until switched off. Layers
// outside 0..31 collide with everything and cannot be switched.
class LayerCollisionTable {
public:
    LayerCollisionTable() { masks_.fill(kAllLayers); }
    bool collides(int a, int b) const;
    // False (and nothing changes) when a layer is out of range.
    bool setCollides(int a, int b, bool on);
    // Counts every change of the table, so that results worked out from it can be kept
    // until then.
    std::uint64_t version() const { return version_; }

private:
    std::array<std::uint32_t, kLayerCount> masks_;
    std::uint64_t version_ = 0;
};

}  // namespace tz::quarn::platform
