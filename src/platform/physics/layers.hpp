#pragma once
// Physics layers: 32 numbered layers, some with the project's names, and the table of
// which layer pairs collide. An object's layer is GameObject::layer().
#include <array>
#include <cstdint>
#include <string_view>

namespace tz::quarn::platform {

constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xffffffffu;

// Layers of the project by number.
constexpr int kDefaultLayer = 0;
constexpr int kSlotLayer = 6;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kBallLayer = 10;

constexpr bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
// The mask bit of a layer; 0 for a number outside 0..31, which no mask selects.
constexpr std::uint32_t layerBit(int layer) { return validLayer(layer) ? (1u << layer) : 0u; }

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
