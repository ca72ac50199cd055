// A terminal's bytes decoded into the console's key codes.
#include "kernel/terminal_keys.h"

#include <gtest/gtest.h>

namespace {

using vuro::kernel::decode_terminal_key;

// Each row gives the input, the codes expected and the bytes consumed. Special keys yield two
// codes, a 0 or 0xE0 prefix and then the key's own. Bytes after the first key stay for the next
// call: "\x1b[3~x" uses 4 of its 5.
TEST(terminal_keys, sequences_become_the_codes_of_the_console) {
    struct row {
        std::string_view bytes;
        std::vector<int> codes;
        std::size_t used;
    } rows[] = {
        {"a", {'a'}, 1},
        {"ab", {'a'}, 1},
        {"\r", {0x0D}, 1},
        {"\x7f", {0x08}, 1},
        {"\x1b[A", {0xE0, 0x48}, 3},
        {"\x1bOD", {0xE0, 0x4B}, 3},
        {"\x1b[3~x", {0xE0, 0x53}, 4},
        {"\x1b[5~", {0xE0, 0x49}, 4},
        {"\x1b[1;5C", {0xE0, 0x74}, 6},
        {"\x1bOP", {0, 0x3B}, 3},
        {"\x1b[21~", {0, 0x44}, 5},
        {"\x1b[23~", {0xE0, 0x85}, 5},
        // Not a key's sequence: the Escape alone, then the rest as characters.
        {"\x1bx", {0x1B}, 1},
        {"\x1b[Z", {0x1B}, 1},
    };
    for (const auto& r : rows) {
        auto key = decode_terminal_key(r.bytes, false);
        // Dropping the first byte keeps a raw Escape out of the failure message; a one-byte row
        // gives an empty view, which substr allows.
        EXPECT_EQ(key.codes, r.codes) << r.bytes.substr(1);
        EXPECT_EQ(key.used, r.used) << r.bytes.substr(1);
    }
}

// With false, an unfinished sequence consumes 0 bytes; with true, the Escape is taken alone.
TEST(terminal_keys, the_start_of_a_sequence_waits_for_the_rest_unless_complete) {
    for (std::string_view start : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO"}) {
        EXPECT_EQ(decode_terminal_key(start, false).used, 0u) << start.substr(1);
        auto alone = decode_terminal_key(start, true);
        EXPECT_EQ(alone.codes, std::vector<int>{0x1B});
        EXPECT_EQ(alone.used, 1u);
    }
    EXPECT_EQ(decode_terminal_key("", true).used, 0u);
}

} // namespace
