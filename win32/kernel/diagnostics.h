// The one line the layer writes on standard error when a run cannot go on ("vuro: ..."), and how
// words from the user's settings and scripts appear in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuro::diagnostics {

// Words quoted in a message are cut to this many bytes.
constexpr std::size_t word_limit = 40;
// File names are the user's own and longer; they are cut too.
constexpr std::size_t path_limit = 200;

// `text` as a message shows it: bytes other than printable ASCII as \xNN, a backslash or a quote
// escaped, and only the first `limit` bytes, followed by "..." when it is longer.
std::string shown(std::string_view text, std::size_t limit = word_limit);

// Writes "vuro: LINE" and ends the process with `status`, without running exit handlers.
[[noreturn]] void stop(std::string_view line, int status);

// A malformed environment setting: one line naming it and what is expected, then status 2.
[[noreturn]] void reject_setting(const char* variable, std::string_view value,
                                 const char* expected);

} // namespace vuro::diagnostics
