/*
 * Reads the monotonic clock as 100 ns ticks: seconds times 10,000,000, plus the nanoseconds
 * divided by 100, rounded down.
 */
#include "kernel/performance_counter.h"

#include <time.h>

namespace vuro::kernel {

std::int64_t monotonic_ticks() {
    constexpr std::int64_t nanoseconds_per_tick = 1'000'000'000 / performance_ticks_per_second;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * performance_ticks_per_second +
           now.tv_nsec / nanoseconds_per_tick;
}

} // namespace vuro::kernel
