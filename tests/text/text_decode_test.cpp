/*
 * Checks the decoding of counted bytes into code points, one for each character, with a marker in
 * place of bytes that have no meaning. decode_cp932 is tested directly, then decode_text, which
 * takes the code page found from a charset.
 */
#include "text/sjis_decode.h"
#include "text/text_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vuro::text {
namespace {

constexpr char32_t bad = undecodable;

struct decode_case {
    const char* name;
    // A std::string carries its own length, so a case can hold a zero byte in the middle.
    std::string bytes;
    std::u32string expected;
};

TEST(decode_cp932, maps_bytes_to_unicode) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\x80a"
    // would be one escape. A lead byte with an impossible second byte costs only itself, so 83 20
    // 41 gives three characters, while the unmapped pair 85 40 is used up whole and gives one.
    const std::vector<decode_case> cases = {
        {"ascii", "Az 09~\\", U"Az 09~\\"},
        {"kanji", "\x8C\xA9\x96\x7B", U"見本"},
        {"katakana full width", "\x83\x76\x83\x8D", U"プロ"},
        {"half-width katakana edges", "\xA1\xB1\xDF", U"\uFF61\uFF71\uFF9F"},
        {"code page 932 only mappings", "\x81\x5F\x81\x60\x87\x40\xED\x40",
         U"\uFF3C\uFF5E\u2460\u7E8A"},
        {"nul is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"bytes that neither lead nor stand alone",
         "\x80"
         "a\xA0\xFD\xFE\xFF",
         {bad, U'a', bad, bad, bad, bad}},
        {"lead byte then a byte that cannot trail keeps that byte",
         "\x83\x20"
         "A",
         {bad, U' ', U'A'}},
        {"unmapped pair is one character",
         "\x85\x40"
         "A",
         {bad, U'A'}},
        {"lead byte at the end", "ab\x8C", {U'a', U'b', bad}},
        {"nothing", "", U""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode_cp932(c.bytes.data(), int(c.bytes.size())), c.expected) << c.name;
    }
}

TEST(decode_cp932, decodes_the_sample_text) {
    const char sample[] = "\x57\x69\x6E\x64\x6F\x77\x73\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
                          "\x8C\xA9\x96\x7B";
    // The terminating zero is left out of the count: 7 ASCII bytes and 7 pairs make 21 bytes,
    // which decode to 14 characters.
    static_assert(sizeof sample - 1 == 21);
    EXPECT_EQ(decode_cp932(sample, 21), U"Windowsプログラム見本");
}

TEST(decode_cp932, never_reads_past_the_length) {
    // The byte after the counted ones would complete a valid pair ("プ") if it were read.
    const char buffer[] = {'A', '\x83', '\x76'};
    // The count ends on the lead byte 83, which must become the marker although its partner
    // follows in memory.
    EXPECT_EQ(decode_cp932(buffer, 2), (std::u32string{U'A', bad}));
    EXPECT_EQ(decode_cp932(buffer + 1, 1), (std::u32string{bad}));
    EXPECT_EQ(decode_cp932(buffer, 0), U"");
    // A negative count is treated like an empty text.
    EXPECT_EQ(decode_cp932(buffer, -1), U"");
}

TEST(decode_text, follows_the_code_page_of_the_charset) {
    EXPECT_EQ(code_page_of_charset(128), code_page::japanese); // SHIFTJIS_CHARSET
    EXPECT_EQ(code_page_of_charset(1), code_page::japanese);   // DEFAULT_CHARSET: the system's
    EXPECT_EQ(code_page_of_charset(255), code_page::japanese); // OEM_CHARSET
    EXPECT_EQ(code_page_of_charset(0), code_page::western);    // ANSI_CHARSET
    EXPECT_EQ(default_char_of(code_page::japanese), U'\u30FB');

    const std::string bytes = "\x80\x8C\xA9\x81";
    const int n = int(bytes.size());
    // The same four bytes are four characters in the western page. In the Japanese one 8C A9 form
    // a pair, 80 stands for nothing and 81 is a lead byte with nothing after it, which makes
    // three.
    EXPECT_EQ(decode_text(code_page::western, bytes.data(), n), U"\u20AC\u0152\u00A9\u0081");
    EXPECT_EQ(decode_text(code_page::japanese, bytes.data(), n), (std::u32string{bad, U'見', bad}));
}

} // namespace
} // namespace vuro::text
