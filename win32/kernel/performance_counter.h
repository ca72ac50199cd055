// The performance counter's real clock: the monotonic clock, in ticks of 100 ns. The frequency is
// fixed for the life of the system, as programs expect; 10 MHz keeps the usual `count * 1000000 /
// frequency` of a program far from overflowing.
#pragma once

#include <cstdint>

namespace vuro::kernel {

constexpr std::int64_t performance_ticks_per_second = 10'000'000;

// Ticks of the monotonic clock since an arbitrary moment.
std::int64_t monotonic_ticks();

} // namespace vuro::kernel
