#pragma once
// Candidate pairs for the overlap test: boxes whose bounds overlap, each pair once. A
// uniform grid over the ground plane (x, z) keeps the work proportional to the number of
// boxes and their true neighbours, however long the track. The cell size follows the
// typical box; boxes that would cover too many cells are checked against everything.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/shapes.hpp"

namespace tz::quarn::platform {

class BroadphaseGrid {
public:
    // Pairs (i, j), i < j, of indices into `bounds` whose boxes overlap (touching counts).
    // The order of the output is unspecified.
    void findPairs(const std::vector<Aabb>& bounds, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out);

private:
    struct Cell {
        std::int64_t key;
        std::uint32_t box;
        std::uint32_t bucket;
    };
    std::int64_t cellKey(std::int64_t ix, std::int64_t iz) const;

    float cellSize_ = 1.0f;
    std::vector<Cell> cells_;          // one per (box, covered cell), grouped by bucket
    std::vector<std::uint32_t> start_;  // bucket -> first entry in cells_
    std::vector<Cell> scratch_;
    std::vector<std::uint32_t> fill_;
    std::vector<std::uint32_t> large_;
    std::vector<bool> isLarge_;
};

}  // namespace tz::quarn::platform
