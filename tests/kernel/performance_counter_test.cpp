/*
 * Checks the Win32 performance counter against std::chrono::steady_clock. One test nests readings
 * of the two clocks and compares the elapsed times; the others cover the frequency, the parts of
 * LARGE_INTEGER and null pointers.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using steady = std::chrono::steady_clock;

LONGLONG counter_now() {
    LARGE_INTEGER now{};
    EXPECT_TRUE(QueryPerformanceCounter(&now));
    return now.QuadPart;
}

TEST(performance_counter, frequency_is_fixed_and_halves_name_the_whole) {
    LARGE_INTEGER first{}, second{};
    ASSERT_TRUE(QueryPerformanceFrequency(&first));
    ASSERT_TRUE(QueryPerformanceFrequency(&second));
    EXPECT_GT(first.QuadPart, 0);
    EXPECT_EQ(first.QuadPart, second.QuadPart);

    LARGE_INTEGER value{};
    // The two halves differ, so swapped halves would show.
    value.QuadPart = 0x123456789ABCDEF0;
    EXPECT_EQ(value.LowPart, 0x9ABCDEF0u);
    EXPECT_EQ(value.HighPart, 0x12345678);
    EXPECT_EQ(value.u.LowPart, value.LowPart);
    EXPECT_EQ(value.u.HighPart, value.HighPart);
}

// Read between two readings of the steady clock, and around two others, the counter's interval
// holds the inner one and is held by the outer one, to a tick.
TEST(performance_counter, counts_the_time_that_passes_at_its_frequency) {
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    const auto outer_start = steady::now();
    const LONGLONG start = counter_now();
    const auto inner_start = steady::now();
    LONGLONG previous = start;
    while (steady::now() - inner_start < std::chrono::milliseconds(20)) {
        const LONGLONG now = counter_now();
        // Equal readings are allowed, since two calls can fall within one tick.
        ASSERT_GE(now, previous);
        previous = now;
    }
    const auto inner_end = steady::now();
    const LONGLONG end = counter_now();
    const auto outer_end = steady::now();

    const double counted = static_cast<double>(end - start) / frequency.QuadPart;
    // Readings are whole ticks, so an interval can be off by up to one tick; both comparisons
    // below allow for that.
    const double tick = 1.0 / frequency.QuadPart;
    const auto seconds = [](steady::duration d) {
        return std::chrono::duration<double>(d).count();
    };
    EXPECT_GE(counted + tick, seconds(inner_end - inner_start));
    EXPECT_LE(counted, seconds(outer_end - outer_start) + tick);
}

TEST(performance_counter, refuses_a_null_pointer) {
    for (auto query : {QueryPerformanceCounter, QueryPerformanceFrequency}) {
        // Cleared before each call so that the code checked below cannot be left over from an
        // earlier one.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(query(nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOACCESS));
    }
}

} // namespace
