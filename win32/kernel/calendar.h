// Moments of the calendar from milliseconds since 1970-01-01 00:00 UTC, as GetSystemTime (UTC)
// and GetLocalTime (the zone of TZ) give them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vuro::kernel {

SYSTEMTIME universal_time(std::int64_t unix_milliseconds);
SYSTEMTIME local_time(std::int64_t unix_milliseconds);

// The system's own calendar clock, in milliseconds since 1970.
std::int64_t system_calendar_now();

} // namespace vuro::kernel
