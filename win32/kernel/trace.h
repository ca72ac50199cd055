// VURO_TRACE=messages,gdi,... : one line per traced event on standard error. Tests read the same
// lines in-process through the testing header.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace vuro::trace {

enum class channel { messages, gdi, display };

// Reads VURO_TRACE now, if no trace has read it yet; a malformed value ends the process with
// status 2 and a one-line message.
void check_setting();

namespace detail {
// Per channel: 1 when its events are wanted, 0 when not, -1 until VURO_TRACE has been read.
extern std::atomic<signed char> wanted[3];
bool read_setting_then_enabled(channel which);
} // namespace detail

// True when the channel is named in VURO_TRACE or a test is recording it. Every traced call asks,
// so the answer is one load once the setting has been read.
inline bool enabled(channel which) {
    const signed char known =
        detail::wanted[static_cast<std::size_t>(which)].load(std::memory_order_relaxed);
    return known >= 0 ? known != 0 : detail::read_setting_then_enabled(which);
}

// Writes one event (without line end) to standard error when the channel is enabled in
// VURO_TRACE, and to the test recording when one runs.
void write(channel which, std::string_view line);

namespace detail {
[[gnu::format(printf, 2, 3)]] void write_formatted(channel which, const char* format, ...);
}

// printf-style convenience; formats only when the channel is enabled, and costs one load when it
// is not. Arguments are numbers and pointers, as printf takes them.
template <class... Args> void writef(channel which, const char* format, Args... arguments) {
    static_assert(((std::is_arithmetic_v<Args> || std::is_pointer_v<Args>)&&...),
                  "trace lines format numbers and pointers");
    if (!enabled(which)) [[likely]]
        return;
    // A line without arguments is written as it is: there is nothing to format.
    if constexpr (sizeof...(Args) == 0)
        write(which, format);
    else
        detail::write_formatted(which, format, arguments...);
}

} // namespace vuro::trace
