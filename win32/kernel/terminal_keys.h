// Keys from a terminal as the console gives them: the terminal in raw input while the program
// reads keys, given back as it was however the program ends, and the terminal's byte sequences
// decoded into the console's codes (0 or 0xE0, then a scan code, for the keys without a
// character).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vuro::kernel {

// What the first bytes of `bytes` stand for: the codes _getch returns for them, one after the
// other, and how many bytes they took. Nothing taken while `bytes` may be the start of a longer
// sequence (a lone Escape byte waits for what follows, unless `complete`).
struct decoded_key {
    std::vector<int> codes;
    std::size_t used = 0;
};
decoded_key decode_terminal_key(std::string_view bytes, bool complete);

// Puts the terminal on `fd` into raw input (no line editing, no echo, Enter as a carriage
// return; Ctrl+C still interrupts), once; its settings come back at exit, on a fatal signal and
// on a crash. False when `fd` is not a terminal.
bool raw_terminal_input(int fd);

// The next byte of the terminal, waiting at most `timeout_ms` (negative: as long as it takes);
// nothing at the end of input or when none came in time.
std::optional<unsigned char> terminal_byte(int fd, int timeout_ms);

} // namespace vuro::kernel
