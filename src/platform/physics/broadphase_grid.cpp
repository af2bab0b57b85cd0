#include "platform/physics/broadphase_grid.hpp"

#include <algorithm>
#include <cmath>

namespace tz::quarn::platform {

namespace {

// A box covering more cells than this goes to the list checked against every box.
constexpr std::int64_t kMaxCellsPerBox = 64;

bool overlap(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool finiteBox(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

std::uint64_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    return k;
}

}  // namespace

std::int64_t BroadphaseGrid::cellKey(std::int64_t ix, std::int64_t iz) const {
    auto bits = (static_cast<std::uint64_t>(ix) << 32) ^ (static_cast<std::uint64_t>(iz) & 0xffffffffull);
    return static_cast<std::int64_t>(bits);
}

void BroadphaseGrid::findPairs(const std::vector<Aabb>& bounds,
                               std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
    const auto n = static_cast<std::uint32_t>(bounds.size());
    // Cells about twice the mean footprint: most boxes then cover one to four cells.
    double extent = 0.0;
    std::uint32_t counted = 0;
    for (const Aabb& b : bounds) {
        if (!finiteBox(b)) continue;
        extent += std::max(b.max.x - b.min.x, b.max.z - b.min.z);
        ++counted;
    }
    cellSize_ = counted ? static_cast<float>(std::max(2.0 * extent / counted, 1e-3)) : 1.0f;

    // Cell coordinates are kept within 31 bits; boxes beyond that are treated as large.
    auto cellOf = [this](float v) { return static_cast<std::int64_t>(std::floor(v / cellSize_)); };
    constexpr std::int64_t kLimit = std::int64_t(1) << 30;

    scratch_.clear();
    large_.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const Aabb& b = bounds[i];
        if (!finiteBox(b)) continue;  // a broken transform meets nothing
        std::int64_t x0 = cellOf(b.min.x), x1 = cellOf(b.max.x), z0 = cellOf(b.min.z), z1 = cellOf(b.max.z);
        bool inRange = std::abs(x0) < kLimit && std::abs(x1) < kLimit && std::abs(z0) < kLimit && std::abs(z1) < kLimit;
        if (!inRange || (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerBox) {
            large_.push_back(i);
            continue;
        }
        for (std::int64_t x = x0; x <= x1; ++x) {
            for (std::int64_t z = z0; z <= z1; ++z) scratch_.push_back({cellKey(x, z), i, 0});
        }
    }

    // Counting sort into buckets by a hash of the cell; a bucket may hold several cells.
    std::size_t buckets = 1;
    while (buckets < scratch_.size()) buckets <<= 1;
    start_.assign(buckets + 1, 0);
    for (Cell& c : scratch_) {
        c.bucket = static_cast<std::uint32_t>(mix(static_cast<std::uint64_t>(c.key)) & (buckets - 1));
        ++start_[c.bucket + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    cells_.resize(scratch_.size());
    fill_.assign(start_.begin(), start_.end() - 1);
    for (const Cell& c : scratch_) cells_[fill_[c.bucket]++] = c;

    for (std::uint32_t p = 0; p < cells_.size(); ++p) {
        const Cell& cp = cells_[p];
        const Aabb& bp = bounds[cp.box];
        const std::uint32_t end = start_[cp.bucket + 1];
        for (std::uint32_t q = p + 1; q < end; ++q) {
            const Cell& cq = cells_[q];
            if (cq.key != cp.key) continue;
            const Aabb& bq = bounds[cq.box];
            if (!overlap(bp, bq)) continue;
            // Two boxes share every cell of their overlap; count the pair only in the
            // cell holding the low corner of that overlap.
            std::int64_t cx = cellOf(std::max(bp.min.x, bq.min.x));
            std::int64_t cz = cellOf(std::max(bp.min.z, bq.min.z));
            if (cellKey(cx, cz) != cp.key) continue;
            out.emplace_back(std::min(cp.box, cq.box), std::max(cp.box, cq.box));
        }
    }

    // Large boxes against everything, each pair once.
    if (large_.empty()) return;
    isLarge_.assign(n, false);
    for (std::uint32_t i : large_) isLarge_[i] = true;
    for (std::uint32_t i : large_) {
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == i || (isLarge_[j] && j < i) || !finiteBox(bounds[j])) continue;
            if (overlap(bounds[i], bounds[j])) out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
}

}  // namespace tz::quarn::platform
