#pragma once
// Candidate pairs for the overlap test: boxes whose bounds overlap, each pair once. The
// boxes live in a uniform grid over the ground plane (x, z) from step to step, and a step
// moves only the boxes that changed and looks for their neighbours: most colliders of a
// level stand still, and pairs of two unchanged boxes are already known. The work so
// follows the number of changed boxes and their true neighbours, however long the track.
// The cell size follows the typical box when the grid is rebuilt; boxes that would cover
// too many cells are checked against the others one by one.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/shapes.hpp"

namespace tz::quarn::platform {

class BroadphaseGrid {
public:
    using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

    // Brings the grid up to date and appends the pairs (i, j), i < j, of indices into
    // `bounds` whose boxes overlap (touching counts) and of which at least one is listed in
    // `changed` (each index once). Every box not listed must be as it was at the last call,
    // and the first call after rebuild() must list them all. The order of the output is
    // unspecified.
    // A box with a non-finite corner overlaps nothing (use one for a box that is gone).
    void update(const std::vector<Aabb>& bounds, const std::vector<std::uint32_t>& changed, Pairs& out);
    // Forgets every box (when the indices of the boxes change).
    void rebuild();
    // Takes room for `boxes` boxes in advance (the world does when colliders join), so that
    // later updates and rebuilds of up to that many do not allocate.
    void reserve(std::size_t boxes);
    // Every overlapping pair of these boxes, from scratch.
    void findPairs(const std::vector<Aabb>& bounds, Pairs& out);

private:
    struct CellRange {
        std::int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // empty
        bool inCells = false;                             // in the cells, else in large_
        bool present = false;                             // in the grid at all
    };
    // One box in one cell, chained with the others of its bucket. The low corner of the
    // box's cells rides along: the search of a neighbour's cells needs it for every node it
    // meets, and reading it here spares a look into ranges_ at a random place.
    struct Node {
        std::int32_t x, z;
        std::uint32_t box;
        std::uint32_t next;
        std::int32_t x0, z0;
    };
    static constexpr std::uint32_t kNone = UINT32_MAX;

    CellRange rangeOf(const Aabb& box) const;
    std::uint32_t bucketOf(std::int32_t x, std::int32_t z) const;
    void chooseCellSize(const std::vector<Aabb>& bounds);
    void insert(std::uint32_t box, const CellRange& r);
    void erase(std::uint32_t box, const CellRange& r);
    void growBuckets();
    static std::size_t bucketsFor(std::size_t nodes);

    float inverseCell_ = 1.0f;  // cells per unit of length
    bool rebuilt_ = true;
    std::vector<CellRange> ranges_;     // per box: where it stands in the grid
    std::vector<std::uint32_t> heads_;  // bucket -> first node
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> freeNodes_;
    std::size_t liveNodes_ = 0;
    std::vector<std::uint32_t> large_;  // boxes kept out of the cells
    std::vector<std::uint8_t> listed_;  // per box, during an update: 1 if listed
    // The listed boxes still in the grid with their new places, in the order listed.
    struct Moved {
        std::uint32_t box;
        CellRange range;
        Aabb bounds;
    };
    std::vector<Moved> moved_;
    std::vector<std::uint32_t> all_;    // 0..n-1, for the search of every pair
};

}  // namespace tz::quarn::platform
