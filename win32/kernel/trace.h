// VURO_TRACE=messages,gdi,... : one line per traced event on standard error. Tests read the same
// lines in-process through the testing header.
#pragma once

#include <string>
#include <string_view>

namespace vuro::trace {

enum class channel { messages, gdi, display };

// Reads VURO_TRACE now, if no trace has read it yet; a malformed value ends the process with
// status 2 and a one-line message.
void check_setting();

// True when the channel is named in VURO_TRACE or a test is recording it.
bool enabled(channel which);

// Writes one event (without line end) to standard error when the channel is enabled in
// VURO_TRACE, and to the test recording when one runs.
void write(channel which, std::string_view line);

// printf-style convenience; formats only when the channel is enabled.
[[gnu::format(printf, 2, 3)]] void writef(channel which, const char* format, ...);

} // namespace vuro::trace
