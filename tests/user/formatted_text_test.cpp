/*
 * Checks the text and the lengths that the Windows functions wvsprintfA and wsprintfA produce. A
 * variadic helper turns a pattern and its arguments into a string, which lets the first test hold
 * its calls in a table beside the expected texts. The second test calls wsprintfA directly, for
 * its return value and for results too long to fit.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string formatted(int* length, const char* pattern, ...) {
    // Room for the longest result, 1023 characters and the terminator, as the test of the cut
    // below shows.
    char buffer[1024];
    va_list args;
    va_start(args, pattern);
    *length = wvsprintfA(buffer, pattern, args);
    va_end(args);
    return buffer;
}

// Each row as Wine 8.0 writes it.
TEST(formatted_text, conversions_flags_widths_and_precisions) {
    int n = 0;
    const struct {
        std::string got, expected;
    } rows[] = {
        {formatted(&n, "Score: %d", 42), "Score: 42"},
        {formatted(&n, "%i|%d", -7, -2147483647 - 1), "-7|-2147483648"},
        {formatted(&n, "%u", -1), "4294967295"},
        {formatted(&n, "%x %X %#x %#X", 255, 255, 255, 48879), "ff FF 0xff 0XBEEF"},
        {formatted(&n, "[%5d][%-5d][%05d][%-05d]", 42, 42, -42, 42),
         "[   42][42   ][-0042][42   ]"},
        {formatted(&n, "[%.3d][%6.3d][%#06x]", 7, -7, 10), "[007][   -07][0x00000a]"},
        {formatted(&n, "%hd %hu %hx", 70000, -1, 0x12345), "70000 4294967295 12345"},
        {formatted(&n, "%ld %lu %lx", 123456789L, 4294967295UL, 0xABCDEFL),
         "123456789 4294967295 abcdef"},
        {formatted(&n, "%I64d %I64u %I64X", INT64_MIN, UINT64_MAX, 0x123456789ABCULL),
         "-9223372036854775808 18446744073709551615 123456789ABC"},
        {formatted(&n, "%c%c%3c", 'o', 'k', '!'), "ok  !"},
        {formatted(&n, "[%s][%6s][%-6s][%.2s][%s]", "abc", "abc", "abc", "abc", nullptr),
         "[abc][   abc][abc   ][ab][(null)]"},
        {formatted(&n, "100%% %q done%"), "100% q done"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.expected);
}

TEST(formatted_text, gives_the_length_and_cuts_at_1023_characters) {
    // Larger than the 1024 bytes that a cut result takes, so the limit seen is the function's own.
    char buffer[1100];
    EXPECT_EQ(wsprintfA(buffer, "%d apples", 12), 9);
    EXPECT_STREQ(buffer, "12 apples");
    EXPECT_EQ(wsprintfA(buffer, ""), 0);
    EXPECT_STREQ(buffer, "");
    const std::string long_text(1500, 'x');
    // Cut to 1023 characters, and then the answer is the buffer's size.
    EXPECT_EQ(wsprintfA(buffer, "%s", long_text.c_str()), 1024);
    EXPECT_EQ(std::string(buffer), std::string(1023, 'x'));
    // Exactly 1023 characters still fit, and the true length comes back; 1024 therefore marks a
    // cut.
    EXPECT_EQ(wsprintfA(buffer, "%s", long_text.substr(0, 1023).c_str()), 1023);
    // Padding counts towards the limit like text does: a width of 1100 is cut as well.
    EXPECT_EQ(wsprintfA(buffer, "ab%1100d", 5), 1024);
    EXPECT_EQ(std::string(buffer, 2), "ab");
}

} // namespace
