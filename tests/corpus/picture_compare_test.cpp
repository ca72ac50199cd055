// The corpus comparison: exact outside text regions, ink boxes within one pixel inside them.
#include "picture_compare.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace vuro::testing;

// Checks the picture comparison and the text region parser on small pictures and strings built in
// memory. Each picture starts as one flat colour and may get boxes painted over it, so the
// expected counts and boxes can be worked out by hand. Differences outside the text regions are
// read from the comparison's count, bounding box and diff picture, those inside from its
// per-region ink boxes.
rgb_image filled(int width, int height, std::uint32_t colour) {
    return {width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height, colour)};
}

// Right and bottom are exclusive, and nothing is clipped: a box must lie inside the picture, or
// the index runs into another row or past the vector.
void paint_box(rgb_image& picture, pixel_box box, std::uint32_t colour) {
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = colour;
}

TEST(corpus_compare, counts_and_locates_pixels_that_differ_outside_text) {
    rgb_image golden = filled(40, 30, 0x000080);
    rgb_image ours = golden;
    EXPECT_TRUE(compare_pictures(ours, golden, {}).matches());

    ours.pixels[5 * 40 + 3] = 0x000081; // one step of one channel is a difference
    // 3 by 2 pixels, which with the single one above makes 7; the box round both runs from (3, 5)
    // to (33, 22).
    paint_box(ours, {30, 20, 33, 22}, 0xFFFFFF);
    comparison result = compare_pictures(ours, golden, {});
    EXPECT_FALSE(result.matches());
    EXPECT_EQ(result.differing, 7);
    EXPECT_EQ(result.where, (pixel_box{3, 5, 33, 22}));
    EXPECT_EQ(result.diff.at(3, 5), 0xFF0000u);
    EXPECT_EQ(result.diff.at(0, 0), 0x000020u); // the rest dimmed
}

struct ink_case {
    const char* what;
    pixel_box golden_ink, ours_ink; // empty: no ink
    bool matches;
};

// GoogleTest finds this overload by argument lookup and prints the case's name when a test fails.
void PrintTo(const ink_case& tested, std::ostream* out) {
    *out << tested.what;
}

class corpus_text_regions : public ::testing::TestWithParam<ink_case> {};

// The golden's ink and ours are drawn in different shapes (a solid box against its outline), as
// two fonts would write one word: only the boxes they fill are compared.
TEST_P(corpus_text_regions, compare_boxes_of_ink_within_one_pixel) {
    const ink_case& tested = GetParam();
    rgb_image golden = filled(60, 40, 0x006000);
    rgb_image ours = golden;
    if (!tested.golden_ink.empty()) paint_box(golden, tested.golden_ink, 0xFFFFFF);
    if (!tested.ours_ink.empty()) {
        paint_box(ours, tested.ours_ink, 0xC0C0C0);
        pixel_box inside = tested.ours_ink;
        // Moving each edge in by one leaves a ring one pixel thick with the same outer box: {10,
        // 10, 40, 20} is hollowed from 11, 11 to 39, 19.
        ++inside.left, ++inside.top, --inside.right, --inside.bottom;
        if (!inside.empty()) paint_box(ours, inside, 0x006000);
    }
    // The region encloses the ink of every case, so a mismatch shows up in the region's result
    // while the count outside stays 0.
    comparison result = compare_pictures(ours, golden, {{{5, 5, 50, 30}, std::nullopt}});
    ASSERT_EQ(result.texts.size(), 1u);
    EXPECT_EQ(result.differing, 0);
    EXPECT_EQ(result.texts[0].background, 0x006000u);
    EXPECT_EQ(result.texts[0].golden_ink, tested.golden_ink);
    EXPECT_EQ(result.texts[0].ours_ink, tested.ours_ink);
    EXPECT_EQ(result.matches(), tested.matches);
}

// The tolerance holds for each edge by itself: four edges one off still match, a single edge two
// off does not. Ink on one side only is a mismatch, on neither side a match.
const ink_case ink_cases[] = {
    {"same_box", {10, 10, 40, 20}, {10, 10, 40, 20}, true},
    {"each_edge_one_off", {10, 10, 40, 20}, {9, 11, 41, 19}, true},
    {"left_two_off", {10, 10, 40, 20}, {8, 10, 40, 20}, false},
    {"bottom_two_off", {10, 10, 40, 20}, {10, 10, 40, 22}, false},
    {"ours_missing", {10, 10, 40, 20}, {}, false},
    {"golden_missing", {}, {10, 10, 40, 20}, false},
    {"neither_has_ink", {}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(corpus_compare, corpus_text_regions, ::testing::ValuesIn(ink_cases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(corpus_compare, text_region_holds_its_ink_and_only_its_ink) {
    rgb_image golden = filled(60, 40, 0x000000);
    paint_box(golden, {10, 10, 30, 20}, 0xFFFF00);
    rgb_image ours = golden;
    paint_box(ours, {10, 10, 30, 20}, 0xFF0000); // other glyph colours inside: not judged
    paint_box(ours, {30, 10, 32, 20}, 0xFF0000); // but a pixel past the region is
    // The region ends before column 30, so columns 30 and 31 over ten rows give the 20 differing
    // pixels.
    comparison result = compare_pictures(ours, golden, {{{8, 8, 30, 22}, std::nullopt}});
    EXPECT_TRUE(result.texts[0].matches);
    EXPECT_EQ(result.differing, 20);
    EXPECT_EQ(result.where, (pixel_box{30, 10, 32, 20}));

    // A region mostly covered by a band: the given background decides what ink is.
    rgb_image banded = filled(60, 40, 0x000000);
    paint_box(banded, {0, 0, 60, 30}, 0x0000FF);
    paint_box(banded, {20, 12, 26, 18}, 0xFFFFFF);
    comparison given = compare_pictures(banded, banded, {{{0, 0, 60, 40}, 0x0000FF}});
    // Against blue, both the white square (top at 12) and the black rows 30 to 39 are ink, so
    // their joint box spans the full width.
    EXPECT_EQ(given.texts[0].golden_ink, (pixel_box{0, 12, 60, 40}));
}

TEST(corpus_compare, reads_text_regions_and_refuses_malformed_lines) {
    std::istringstream good("# the title\n10 20 300 60\n\n  0 0 5 5 00ff80  # on green\n");
    auto regions = parse_text_regions(good, nullptr);
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->size(), 2u);
    EXPECT_EQ((*regions)[0].box, (pixel_box{10, 20, 300, 60}));
    EXPECT_FALSE((*regions)[0].background);
    EXPECT_EQ((*regions)[1].background, 0x00FF80u);

    // In turn: a number too few, right before left, a colour that is not hex, a trailing word,
    // five hex digits. The valid first line proves that the error counts lines.
    for (const char* bad :
         {"10 20 300", "10 20 5 60", "1 2 3 4 red", "1 2 3 4 0000FF extra", "1 2 3 4 12345"}) {
        std::istringstream in(std::string("0 0 1 1\n") + bad + "\n");
        std::string error;
        EXPECT_FALSE(parse_text_regions(in, &error)) << bad;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

} // namespace
