/*
 * Checks a set of fonts from the request down to the realised font: which requests share one, how
 * long one lives, what metrics and trace it reports, and what happens when none can be had. Most
 * tests go through fonts(), whose contents carry over from one call to the next, so pointers can
 * be compared to tell a kept font from a new one. The two failure tests build a font_set on a
 * fontconfig configuration of their own and compare everything written to stderr with one exact
 * message.
 */
#include "text/font_set.h"
#include "text/sjis_decode.h"
#include "testing/font_testing.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace vuro::text {
namespace {

TEST(font_set, realises_each_request_once) {
    const auto f = fonts().find(mincho_request(150, 21));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fonts().find(mincho_request(150, 21)), f);
    // Only the width differs here, so the width has to be part of what tells requests apart.
    EXPECT_NE(fonts().find(mincho_request(150, 42)), f);
    EXPECT_EQ(&fonts().find(mincho_request(150, 42))->face(), &f->face()); // one face, opened once
}

TEST(font_set, keeps_only_the_recent_fonts_and_those_still_held) {
    const auto held = fonts().find(mincho_request(30, 0));
    // The temporary shared_ptr is gone after this line, so a weak_ptr that has not expired proves
    // that the set itself holds the font.
    const std::weak_ptr<const font> let_go = fonts().find(mincho_request(31, 0));
    const std::weak_ptr<const font> in_use = fonts().find(mincho_request(32, 0));
    ASSERT_NE(held, nullptr);
    ASSERT_FALSE(let_go.expired());
    // Each height is new to this test, and there are twice as many as the set keeps, which is
    // enough to push out 31 even though 32 takes a place throughout. If 32 were dropped as well,
    // lock() would give null while find() gave a font, and the comparison would fail.
    for (int h = 100; h < 100 + 2 * static_cast<int>(font_set::kept_fonts); ++h) {
        ASSERT_NE(fonts().find(mincho_request(h, 0)), nullptr);
        // Asked for all along, so never the least recently used.
        ASSERT_EQ(fonts().find(mincho_request(32, 0)), in_use.lock()) << h;
    }
    EXPECT_TRUE(let_go.expired());
    EXPECT_EQ(held->metrics().height, 30);                // still whole while a caller holds it
    EXPECT_NE(fonts().find(mincho_request(30, 0)), held); // realised afresh once let go
}

TEST(font_set, positive_height_is_the_cell_and_negative_the_em) {
    // Cells as GDI gives them for IPA Mincho: the em is a whole number of pixels.
    const std::pair<int, int> cells[] = {{7, 6},   {15, 15}, {16, 15}, {22, 22},
                                         {37, 38}, {48, 49}, {59, 59}, {102, 103}};
    // At 48 the em is 44: the ascent 1802 * 44 / 2048 rounds to 39 and the descent 455 * 44 / 2048
    // to 10, a cell of 49.
    for (const auto& [h, cell] : cells) {
        const auto f = fonts().find(mincho_request(h, 0));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->metrics().height, cell) << h;
        EXPECT_EQ(f->metrics().ascent + f->metrics().descent, cell) << h;
        const auto em = fonts().find(mincho_request(-h, 0));
        ASSERT_NE(em, nullptr);
        EXPECT_EQ(em->geometry().em_pixels, h) << h;
        // Holds even for the smallest em in the table: at 7 the ascent rounds to 6 and the descent
        // to 2, a cell of 8.
        EXPECT_GT(em->metrics().height, h); // IPA Mincho's win metrics exceed its em
    }
}

TEST(font_set, reports_the_metrics_of_the_library_font) {
    const auto f = fonts().find(mincho_request(150, 21));
    ASSERT_NE(f, nullptr);
    const text_metrics& m = f->metrics();
    EXPECT_EQ(m.height, 150);
    EXPECT_EQ(m.ascent, 120);
    EXPECT_EQ(m.descent, 30);
    // The cell less the em: 150 - 136.
    EXPECT_EQ(m.internal_leading, 14);
    EXPECT_EQ(m.external_leading, 0);
    EXPECT_EQ(m.average_width, 21);
    EXPECT_EQ(m.weight, 400); // FW_MEDIUM is drawn with the regular face, not emboldened
    EXPECT_EQ(m.italic, 0);
    EXPECT_EQ(m.charset, 128);
    EXPECT_EQ(m.break_char, ' ');
    EXPECT_EQ(f->metrics().pitch_and_family & 0x04, 0x04); // TMPF_TRUETYPE
    // With no width asked for, the average is the natural one, 1024 units at em 136, which is 68
    // pixels.
    EXPECT_EQ(fonts().find(mincho_request(150, 0))->metrics().average_width, 68);
}

TEST(font_set, traces_the_face_file_and_size) {
    const auto f = fonts().find(mincho_request(150, 21));
    ASSERT_NE(f, nullptr);
    font_trace t = f->trace();
    EXPECT_EQ(t.requested_face, "MSMINCHO");
    EXPECT_EQ(t.face_name, "IPAMincho");
    EXPECT_TRUE(std::filesystem::exists(t.file)) << t.file;
    EXPECT_EQ(t.face_index, 0);
    EXPECT_EQ(t.em_pixels, 136);
    // The stretch is 21 / 68, a fraction with no exact binary form, hence the tolerance.
    EXPECT_NEAR(t.x_stretch * 68, 21, 1e-9);
    EXPECT_EQ(t.cell_height, 150);
}

TEST(font_set, maps_undecodable_bytes_to_the_default_character) {
    const auto f = fonts().find(mincho_request(20, 0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->glyph_for(undecodable), f->glyph_for(U'\u30FB'));
    // Without this the line above would also pass if both lookups gave glyph 0, the missing glyph.
    EXPECT_NE(f->glyph_for(U'\u30FB'), 0u);
    EXPECT_EQ(f->glyph_for(U'\U0001F600'), 0u); // a character the face lacks: the missing glyph
}

TEST(font_set, without_fonts_finds_nothing_and_says_so_once) {
    font_set empty(FcConfigCreate());
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty.find(mincho_request(150, 21)), nullptr);
    EXPECT_EQ(empty.find(mincho_request(150, 21)), nullptr);
    // Another height but the same face and charset, so a message given once per request would show
    // up twice.
    EXPECT_EQ(empty.find(mincho_request(20, 0)), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vuro: no font found for \"MSMINCHO\" (charset 128); text will not be drawn\n");
}

TEST(font_set, an_unreadable_font_file_finds_nothing_and_says_so_once) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("vuro_font_set_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto copy = dir / "copy.ttf";
    std::filesystem::copy_file("/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", copy,
                               std::filesystem::copy_options::overwrite_existing);
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigAppFontAddFile(config, (const FcChar8*)copy.c_str()));
    font_set set(config);
    // Taken while the copy still exists, because canonical() fails on a missing path and the
    // folder is removed before the message is compared.
    std::string canonical_copy = std::filesystem::canonical(copy).string();
    // Has to come after the file was added: fontconfig reads a font when it is added, and a file
    // cut to 100 bytes would already fail there instead of when the face is opened.
    std::filesystem::resize_file(copy, 100); // fontconfig has seen it; FreeType cannot read it
    testing::internal::CaptureStderr();
    EXPECT_EQ(set.find(mincho_request(150, 21)), nullptr);
    EXPECT_EQ(set.find(mincho_request(20, 0)), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(said, "vuro: cannot open the font file \"" + canonical_copy +
                        "\"; text will not be drawn\n");
}

} // namespace
} // namespace vuro::text
