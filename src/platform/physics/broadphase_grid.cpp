#include "platform/physics/broadphase_grid.hpp"

#include <algorithm>
#include <cmath>

namespace tz::quarn::platform {

namespace {

// A box covering more cells than this is checked against the others one by one.
constexpr std::int64_t kMaxCellsPerBox = 64;
// Cell coordinates stay well inside 32 bits; boxes beyond are treated as too big.
constexpr float kCellLimit = 1 << 30;
constexpr std::size_t kFirstBuckets = 64;
constexpr std::size_t kNodesPerBox = 4;  // room taken per box: most cover one to four cells

// The cell of a coordinate already divided by the cell size, if within range. The same as
// std::floor there, which is a library call on the baseline x86-64 and the busiest line of
// the grid: a whole float fits an int32 exactly below 2^30.
bool cellOf(float v, std::int32_t& cell) {
    if (!(std::abs(v) < kCellLimit)) return false;
    std::int32_t i = static_cast<std::int32_t>(v);
    if (static_cast<float>(i) > v) --i;
    cell = i;
    return true;
}

bool overlap(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool finiteBox(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

}  // namespace

BroadphaseGrid::CellRange BroadphaseGrid::rangeOf(const Aabb& b) const {
    CellRange r;
    if (!finiteBox(b)) return r;
    r.present = true;
    CellRange cells{0, 0, 0, 0, true, true};
    const bool inRange = cellOf(b.min.x * inverseCell_, cells.x0) && cellOf(b.max.x * inverseCell_, cells.x1) &&
                         cellOf(b.min.z * inverseCell_, cells.z0) && cellOf(b.max.z * inverseCell_, cells.z1);
    if (!inRange) return r;
    if ((std::int64_t(cells.x1) - cells.x0 + 1) * (std::int64_t(cells.z1) - cells.z0 + 1) > kMaxCellsPerBox) return r;
    return cells;
}

std::uint32_t BroadphaseGrid::bucketOf(std::int32_t x, std::int32_t z) const {
    // Rows along z stay side by side, so that the cells of one box mostly share a cache
    // line of heads; the rows themselves are scattered by a large odd multiplier.
    const std::uint32_t key = std::uint32_t(x) * 0x9E3779B1u + std::uint32_t(z);
    return key & static_cast<std::uint32_t>(heads_.size() - 1);
}

void BroadphaseGrid::chooseCellSize(const std::vector<Aabb>& bounds) {
    // Cells about twice the mean footprint: most boxes then cover one to four cells.
    double extent = 0.0;
    std::uint32_t counted = 0;
    for (const Aabb& b : bounds) {
        if (!finiteBox(b)) continue;
        extent += std::max(b.max.x - b.min.x, b.max.z - b.min.z);
        ++counted;
    }
    const double cellSize = counted ? std::max(2.0 * extent / counted, 1e-3) : 1.0;
    inverseCell_ = static_cast<float>(1.0 / cellSize);
}

void BroadphaseGrid::insert(std::uint32_t box, const CellRange& r) {
    if (!r.inCells) {
        large_.push_back(box);
        return;
    }
    for (std::int32_t x = r.x0; x <= r.x1; ++x) {
        for (std::int32_t z = r.z0; z <= r.z1; ++z) {
            if (liveNodes_ + 1 > heads_.size()) growBuckets();
            std::uint32_t n;
            if (!freeNodes_.empty()) {
                n = freeNodes_.back();
                freeNodes_.pop_back();
            } else {
                n = static_cast<std::uint32_t>(nodes_.size());
                nodes_.push_back({});
                // Room for every node to be free at once, taken while the grid grows anyway,
                // so that moving boxes about never allocates.
                freeNodes_.reserve(nodes_.capacity());
            }
            const std::uint32_t b = bucketOf(x, z);
            nodes_[n] = {x, z, box, heads_[b], r.x0, r.z0};
            heads_[b] = n;
            ++liveNodes_;
        }
    }
}

void BroadphaseGrid::erase(std::uint32_t box, const CellRange& r) {
    if (!r.inCells) {
        large_.erase(std::find(large_.begin(), large_.end(), box));
        return;
    }
    for (std::int32_t x = r.x0; x <= r.x1; ++x) {
        for (std::int32_t z = r.z0; z <= r.z1; ++z) {
            std::uint32_t* link = &heads_[bucketOf(x, z)];
            while (*link != kNone) {
                Node& node = nodes_[*link];
                if (node.box == box && node.x == x && node.z == z) {
                    const std::uint32_t gone = *link;
                    *link = node.next;
                    node.box = kNone;
                    freeNodes_.push_back(gone);
                    --liveNodes_;
                    break;
                }
                link = &node.next;
            }
        }
    }
}

void BroadphaseGrid::growBuckets() {
    // Doubling keeps chains short; a steady scene stops growing after its first steps.
    heads_.assign(std::max(kFirstBuckets, heads_.size() * 2), kNone);
    for (std::uint32_t n = 0; n < nodes_.size(); ++n) {
        Node& node = nodes_[n];
        if (node.box == kNone) continue;
        const std::uint32_t b = bucketOf(node.x, node.z);
        node.next = heads_[b];
        heads_[b] = n;
    }
}

void BroadphaseGrid::rebuild() { rebuilt_ = true; }

std::size_t BroadphaseGrid::bucketsFor(std::size_t nodes) {
    std::size_t buckets = kFirstBuckets;
    while (buckets < nodes) buckets <<= 1;
    return buckets;
}

void BroadphaseGrid::reserve(std::size_t boxes) {
    // Most boxes cover one to four cells; room for that many nodes, and for all of them to
    // be free at once, means boxes moving about rarely make the grid grow.
    const std::size_t nodes = kNodesPerBox * boxes;
    ranges_.reserve(boxes);
    listed_.reserve(boxes);
    moved_.reserve(boxes);
    all_.reserve(boxes);
    large_.reserve(boxes);
    nodes_.reserve(nodes);
    freeNodes_.reserve(nodes_.capacity());
    heads_.reserve(bucketsFor(nodes));
}

void BroadphaseGrid::update(const std::vector<Aabb>& bounds, const std::vector<std::uint32_t>& changed, Pairs& out) {
    const auto n = static_cast<std::uint32_t>(bounds.size());
    if (rebuilt_) {
        rebuilt_ = false;
        chooseCellSize(bounds);
        ranges_.assign(n, CellRange{});
        nodes_.clear();
        freeNodes_.clear();
        liveNodes_ = 0;
        large_.clear();
        reserve(n);
        heads_.assign(bucketsFor(kNodesPerBox * changed.size()), kNone);
    }
    ranges_.resize(n);
    // Marks stay zero between updates: only the listed boxes are marked, and unmarked at
    // the end, so the work follows the list and not the number of boxes.
    listed_.resize(n, 0);

    // First every listed box takes its new place, then the neighbours of each are looked
    // for. The first loop is short and its boxes lie all over memory: kept apart from the
    // search, the processor waits on several of them at once instead of on one at a time,
    // and the search then reads the moved boxes one after the other.
    moved_.clear();
    for (std::uint32_t c : changed) {
        listed_[c] = 1;
        const CellRange now = rangeOf(bounds[c]);
        CellRange& rc = ranges_[c];
        // A box mostly moves within the cells it covered: then it stays where it is.
        const bool sameCells = now.present == rc.present && now.inCells == rc.inCells && now.x0 == rc.x0 &&
                               now.z0 == rc.z0 && now.x1 == rc.x1 && now.z1 == rc.z1;
        if (!sameCells) {
            if (rc.present) erase(c, rc);
            rc = now;
            if (now.present) insert(c, now);
        }
        if (now.present) moved_.push_back({c, now, bounds[c]});
    }
    for (const Moved& m : moved_) {
        const std::uint32_t c = m.box;
        const CellRange& rc = m.range;
        const Aabb& bc = m.bounds;
        // Every box stands in its new place now, so a pair of two listed boxes is met from
        // both sides: the lower index reports it.
        auto wanted = [&](std::uint32_t j) { return j > c || (j != c && !listed_[j]); };
        auto emit = [&](std::uint32_t j) { out.emplace_back(std::min(c, j), std::max(c, j)); };
        if (!rc.inCells) {
            for (std::uint32_t j = 0; j < n; ++j) {
                if (ranges_[j].present && wanted(j) && overlap(bc, bounds[j])) emit(j);
            }
            continue;
        }
        for (std::uint32_t j : large_) {
            if (wanted(j) && overlap(bc, bounds[j])) emit(j);
        }
        // A pair of two boxes in the cells is met only in the cell holding the low corner
        // of their overlap.
        for (std::int32_t x = rc.x0; x <= rc.x1; ++x) {
            for (std::int32_t z = rc.z0; z <= rc.z1; ++z) {
                for (std::uint32_t e = heads_[bucketOf(x, z)]; e != kNone; e = nodes_[e].next) {
                    const Node& node = nodes_[e];
                    if (node.x != x || node.z != z || !wanted(node.box)) continue;
                    if (std::max(rc.x0, node.x0) != x || std::max(rc.z0, node.z0) != z) continue;
                    if (overlap(bc, bounds[node.box])) emit(node.box);
                }
            }
        }
    }
    for (std::uint32_t c : changed) listed_[c] = 0;
}

void BroadphaseGrid::findPairs(const std::vector<Aabb>& bounds, Pairs& out) {
    rebuild();
    all_.resize(bounds.size());
    for (std::uint32_t i = 0; i < all_.size(); ++i) all_[i] = i;
    update(bounds, all_, out);
}

}  // namespace tz::quarn::platform
