// The performance counter's real clock. The calls themselves follow the display's clock (the user
// tests and the desktop's).
#include "kernel/performance_counter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using steady = std::chrono::steady_clock;

using vuro::kernel::monotonic_ticks;
using vuro::kernel::performance_ticks_per_second;

TEST(performance_counter, halves_name_the_whole) {
    LARGE_INTEGER value{};
    value.QuadPart = 0x123456789ABCDEF0;
    EXPECT_EQ(value.LowPart, 0x9ABCDEF0u);
    EXPECT_EQ(value.HighPart, 0x12345678);
    EXPECT_EQ(value.u.LowPart, value.LowPart);
    EXPECT_EQ(value.u.HighPart, value.HighPart);
}

// Read between two readings of the steady clock, and around two others, the clock's interval
// holds the inner one and is held by the outer one, to a tick.
TEST(performance_counter, its_real_clock_counts_the_time_that_passes_at_its_frequency) {
    const auto outer_start = steady::now();
    const std::int64_t start = monotonic_ticks();
    const auto inner_start = steady::now();
    std::int64_t previous = start;
    while (steady::now() - inner_start < std::chrono::milliseconds(20)) {
        const std::int64_t now = monotonic_ticks();
        ASSERT_GE(now, previous);
        previous = now;
    }
    const auto inner_end = steady::now();
    const std::int64_t end = monotonic_ticks();
    const auto outer_end = steady::now();

    const double counted = static_cast<double>(end - start) / performance_ticks_per_second;
    const double tick = 1.0 / performance_ticks_per_second;
    const auto seconds = [](steady::duration d) {
        return std::chrono::duration<double>(d).count();
    };
    EXPECT_GE(counted + tick, seconds(inner_end - inner_start));
    EXPECT_LE(counted, seconds(outer_end - outer_start) + tick);
}

} // namespace
