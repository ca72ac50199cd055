// The performance counter: the monotonic clock, in ticks of 100 ns. The frequency is fixed for
// the life of the system, as programs expect; 10 MHz keeps the usual `count * 1000000 /
// frequency` of a program far from overflowing.
#include <windows.h>

#include <time.h>

namespace {

constexpr LONGLONG ticks_per_second = 10'000'000;
constexpr LONGLONG nanoseconds_per_tick = 1'000'000'000 / ticks_per_second;

// A null pointer is refused as Windows refuses an unwritable one.
bool refuse_null(const LARGE_INTEGER* out) {
    if (out) return false;
    SetLastError(ERROR_NOACCESS);
    return true;
}

} // namespace

extern "C" BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (refuse_null(count)) return FALSE;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    count->QuadPart = LONGLONG{now.tv_sec} * ticks_per_second + now.tv_nsec / nanoseconds_per_tick;
    return TRUE;
}

extern "C" BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (refuse_null(frequency)) return FALSE;
    frequency->QuadPart = ticks_per_second;
    return TRUE;
}
