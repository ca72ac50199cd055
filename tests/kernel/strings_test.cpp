/*
 * Checks the lstr functions on ordinary and null strings, through one buffer that carries its text
 * from call to call.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(kernel_strings, lengths_count_bytes_up_to_the_nul) {
    const struct {
        const char* text;
        int length;
    } rows[] = {
        {nullptr, 0}, {"", 0}, {"abc", 3}, {"ab\0cd", 2}, {"\x83\x76\x83\x8D", 4} /* two kana */,
    };
    // The message swaps in a word for the null row, since streaming a null char pointer is
    // undefined.
    for (const auto& r : rows) EXPECT_EQ(lstrlenA(r.text), r.length) << (r.text ? r.text : "null");
}

TEST(kernel_strings, copies_and_joins_give_back_the_destination) {
    // The old text is one character longer than the new, so a copy without its nul would read
    // "Score: t".
    char buffer[16] = "old text";
    EXPECT_EQ(lstrcpyA(buffer, "Score: "), buffer);
    EXPECT_STREQ(buffer, "Score: ");
    EXPECT_EQ(lstrcatA(buffer, "42"), buffer);
    EXPECT_STREQ(buffer, "Score: 42");
    EXPECT_EQ(lstrcatA(buffer, ""), buffer);
    EXPECT_STREQ(buffer, "Score: 42");
    // A null on either side gives null and leaves the destination alone.
    EXPECT_EQ(lstrcpyA(buffer, nullptr), nullptr);
    EXPECT_EQ(lstrcatA(buffer, nullptr), nullptr);
    EXPECT_EQ(lstrcpyA(nullptr, "x"), nullptr);
    EXPECT_EQ(lstrcatA(nullptr, "x"), nullptr);
    EXPECT_STREQ(buffer, "Score: 42");
}

} // namespace
