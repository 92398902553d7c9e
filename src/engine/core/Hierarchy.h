#pragma once
// Inside the engine: a count of every change to a parent link anywhere. A
// transform's pose version sums its chain, so a cache keyed on it alone could
// miss a reparenting that happens to keep the sum; keyed on this too, it cannot.
#include <cstdint>

namespace wl::detail {

inline uint64_t hierarchyEpoch = 0;

}  // namespace wl::detail
