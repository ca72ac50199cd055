/*
 * Turns a count of milliseconds since 1970 into SYSTEMTIME fields: the whole seconds go through
 * the C library's UTC or local conversion, and the milliseconds are taken from the original count.
 */
#include "kernel/calendar.h"

#include <ctime>

namespace vuro::kernel {

namespace {

// Whole seconds before the epoch round down, so the milliseconds are never negative.
std::time_t seconds_of(std::int64_t unix_milliseconds) {
    auto seconds = unix_milliseconds / 1000;
    // Division truncates toward zero: -1 gives 0 with remainder -1, so it moves down to second -1,
    // while -1000 divides evenly and stays at -1.
    if (unix_milliseconds % 1000 < 0) --seconds;
    return static_cast<std::time_t>(seconds);
}

SYSTEMTIME from_fields(const std::tm& fields, std::int64_t unix_milliseconds) {
    SYSTEMTIME t{};
    // tm counts years from 1900 and months from 0.
    t.wYear = static_cast<WORD>(fields.tm_year + 1900);
    t.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    t.wDay = static_cast<WORD>(fields.tm_mday);
    t.wHour = static_cast<WORD>(fields.tm_hour);
    t.wMinute = static_cast<WORD>(fields.tm_min);
    t.wSecond = static_cast<WORD>(fields.tm_sec);
    // Pairs with the rounding in seconds_of: -1 gives 999, the last millisecond of second -1.
    t.wMilliseconds = static_cast<WORD>(((unix_milliseconds % 1000) + 1000) % 1000);
    return t;
}

} // namespace

SYSTEMTIME universal_time(std::int64_t unix_milliseconds) {
    std::time_t seconds = seconds_of(unix_milliseconds);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return from_fields(fields, unix_milliseconds);
}

SYSTEMTIME local_time(std::int64_t unix_milliseconds) {
    std::time_t seconds = seconds_of(unix_milliseconds);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return from_fields(fields, unix_milliseconds);
}

std::int64_t system_calendar_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace vuro::kernel
