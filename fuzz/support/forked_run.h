// Runs a piece of code in a child process, as a program runs once, while the fuzzer still sees
// the code's coverage: the child counts into memory it shares with the fuzzer.
#pragma once

#include <cstddef>
#include <functional>

namespace vuro::fuzz {

// The child's exit status, or 128 + the signal that ended it. The child ends as a program does
// when `body` returns or calls exit, and its exit handlers run. It is
// killed if the fuzzer dies first, and may use at most `memory_mb` more memory than the fuzzer
// had when it was forked. No other thread may run (libFuzzer's -rss_limit_mb=0).
int run_forked(const std::function<int()>& body, std::size_t memory_mb);

} // namespace vuro::fuzz
