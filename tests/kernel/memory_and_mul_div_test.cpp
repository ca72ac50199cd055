/*
 * Pins down the Win32 memory macros and MulDiv by example: one eight-byte block goes through a
 * chain of edits, each building on the last, and a table gives MulDiv's inputs and answers.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

TEST(memory_blocks, macros_take_their_arguments_in_the_documented_order) {
    std::array<char, 8> block{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    FillMemory(block.data() + 1, 3, 'x'); // length before the fill byte
    // All eight bytes are compared, so a write past the requested length shows up too, even beyond
    // a nul.
    EXPECT_EQ(std::memcmp(block.data(), "axxxefgh", 8), 0);
    ZeroMemory(block.data() + 6, 2);
    EXPECT_EQ(std::memcmp(block.data(), "axxxef\0\0", 8), 0);
    CopyMemory(block.data(), "12", 2); // destination first
    EXPECT_EQ(std::memcmp(block.data(), "12xxef\0\0", 8), 0);
    MoveMemory(block.data() + 1, block.data(), 5); // overlapping blocks move as through a copy
    // The five bytes 12xxe land one place to the right. A plain forward byte copy would read what
    // it had just written and give 111111.
    EXPECT_EQ(std::memcmp(block.data(), "112xxe\0\0", 8), 0);
    EXPECT_EQ(SecureZeroMemory(block.data(), 3), block.data());
    EXPECT_EQ(std::memcmp(block.data(), "\0\0\0xxe\0\0", 8), 0);
}

// Answers measured under Wine: rounding halves away from zero whatever the signs, and -1 for a
// zero denominator and for any result outside -(2^31 - 1) .. 2^31 - 1.
TEST(mul_div, rounds_and_overflows_as_measured) {
    constexpr int min = -2147483647 - 1;
    constexpr int max = 2147483647;
    struct row {
        int number, numerator, denominator, expected;
    };
    // -1 is also an honest answer: 1 * 1 / -2 is -0.5, which rounds to -1. The product may pass 32
    // bits, as in 65536 * 65536 / 65536, if the quotient fits.
    const row rows[] = {
        {1, 1, 2, 1},           {1, 3, 2, 2},          {-1, 3, 2, -2},
        {3, -1, 2, -2},         {-3, -1, 2, 2},        {1, 1, -2, -1},
        {5, 1, -2, -3},         {7, 1, 3, 2},          {-7, 1, 3, -2},
        {7, 1, -3, -2},         {3, 3, 4, 2},          {5, 1, 4, 1},
        {-5, 1, 4, -1},         {3, 1, -4, -1},        {65536, 65536, 65536, 65536},
        {max, 2, 2, max},       {max, 2, 1, -1},       {max, 1, -1, -max},
        {-max, 1, 1, -max},     {min, 1, 1, -1},       {min, -1, 1, -1},
        {min, 1, -1, -1},       {min, -1, 2, 1 << 30}, {1 << 30, 4, 2, -1},
        {-(1 << 30), 2, 1, -1}, {100, 100, 0, -1},     {0, 5, 0, -1},
    };
    for (const row& r : rows)
        EXPECT_EQ(MulDiv(r.number, r.numerator, r.denominator), r.expected)
            << r.number << " * " << r.numerator << " / " << r.denominator;
}

} // namespace
