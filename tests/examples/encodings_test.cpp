// Japanese text written as the characters themselves, in a Shift-JIS source file carried over
// from Windows and in a UTF-8 one, reaches draw_text and printf as the same Shift-JIS bytes as the
// byte-escaped string: the compiler flags in the README are enough.
#include "headless_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vuro::testing::run_headless;

// 表示ソフトの性能: 表, ソ and 能 end in the byte 0x5C, a backslash in ASCII.
constexpr char shift_jis_line[] =
    "\x95\x5C\x8E\xA6\x83\x5C\x83\x74\x83\x67\x82\xCC\x90\xAB\x94\x5C\n";

TEST(text_encodings, every_source_encoding_draws_and_prints_the_escaped_text) {
    auto reference = run_headless(VURO_TEXT_ESCAPED);
    ASSERT_EQ(reference.exit_status, 0) << reference.err;
    ASSERT_EQ(reference.out, shift_jis_line);
    ASSERT_TRUE(reference.client);
    int lit = 0;
    for (auto pixel : reference.client->pixels) lit += pixel != 0;
    ASSERT_GT(lit, 2000) << "the reference draws its text";

    for (const char* program : {VURO_TEXT_SHIFT_JIS, VURO_TEXT_UTF8}) {
        SCOPED_TRACE(program);
        auto run = run_headless(program);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out, shift_jis_line);
        ASSERT_TRUE(run.client);
        EXPECT_TRUE(run.client->pixels == reference.client->pixels) << "the same picture";
    }
}

} // namespace
