#pragma once
// Heap allocations made by the benchmark binary so far. alloc_counter.cpp replaces the
// global operator new, so any benchmark can read the counter before and after its loop.
#include <cstdint>

namespace tz::quarn::bench {

std::uint64_t allocationCount();

}  // namespace tz::quarn::bench
