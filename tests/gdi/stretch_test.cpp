// StretchBlt and its modes; every expected row was measured under Wine on 32-bit DIB sections
// (source pixel i holding bit i, or its complement for BLACKONWHITE, so that a result shows which
// source pixels were merged).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A memory DC holding a top-down 32-bit DIB section, its pixels open to the test.
class section_dc {
  public:
    // The negative height makes the section top-down, so row y starts at y * width; at 32 bits a
    // pixel, rows need no padding. The pixel memory belongs to the bitmap and goes with it. The
    // DC's first bitmap is kept in old_ because the destructor has to put it back.
    section_dc(int width, int height) : width_(width) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, bitmap_);
    }
    // The order matters: the section is taken out of the DC before either is deleted, and bits_ is
    // no longer valid once the bitmap is gone.
    ~section_dc() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    // A copy would delete the same DC and bitmap a second time.
    section_dc(const section_dc&) = delete;
    section_dc& operator=(const section_dc&) = delete;

    [[nodiscard]] HDC dc() const { return dc_; }
    // Neither coordinate is checked; the caller stays within the size given to the constructor.
    std::uint32_t& at(int x, int y) { return bits_[y * width_ + x]; }
    // Counts pixels from the start of the memory, not columns of a row: 32 is just row 0 of a 32 x
    // 32 section, but all of a 16 x 2 one.
    void fill(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bits_[i] = value;
    }
    // Gives whole 32-bit values, top byte included, where column() keeps only the 24 colour bits.
    [[nodiscard]] std::vector<std::uint32_t> row(int y, int from, int count) const {
        return {bits_ + y * width_ + from, bits_ + y * width_ + from + count};
    }
    [[nodiscard]] std::vector<std::uint32_t> column(int x, int count) const {
        std::vector<std::uint32_t> c;
        for (int y = 0; y < count; ++y) c.push_back(bits_[y * width_ + x] & 0xFFFFFF);
        return c;
    }

  private:
    int width_;
    std::uint32_t* bits_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

using pixels = std::vector<std::uint32_t>;
// Marks pixels a call must leave alone; no source pixel in these tests holds this value.
constexpr std::uint32_t untouched = 0x123456;

// `source` and `destination` are lengths along the stretched axis, which is horizontal in one test
// and vertical in the other.
struct stretch_case {
    int mode, source, destination;
    pixels expected;
};

// BLACKONWHITE merges a run of source pixels with AND, WHITEONBLACK with OR, and COLORONCOLOR
// keeps one of them. For 5 -> 3 the runs are {0,1}, {2} and {3,4}: OR gives 0x03, 0x04 and 0x18,
// while COLORONCOLOR keeps the last of each, bits 1, 2 and 4. For 16 -> 1 the run ends at pixel
// 14, so pixel 15 is not merged.
TEST(stretch_blt, each_mode_picks_and_merges_source_pixels_as_measured) {
    const stretch_case cases[] = {
        {BLACKONWHITE,
         3,
         7,
         {0xfffffe, 0xfffffe, 0xfffffd, 0xfffffd, 0xfffffd, 0xfffffb, 0xfffffb}},
        {BLACKONWHITE, 5, 3, {0xfffffc, 0xfffffb, 0xffffe7}},
        {BLACKONWHITE, 16, 1, {0xff8000}},
        {BLACKONWHITE, 16, 4, {0xfffff0, 0xffff0f, 0xfff0ff, 0xff0fff}},
        {BLACKONWHITE, 16, 5, {0xfffff8, 0xffffc7, 0xfffc3f, 0xffe3ff, 0xff1fff}},
        {BLACKONWHITE, 17, 6, {0xfffff8, 0xffffc7, 0xfffe3f, 0xfff9ff, 0xffc7ff, 0xfe3fff}},
        {WHITEONBLACK, 5, 3, {0x000003, 0x000004, 0x000018}},
        {WHITEONBLACK, 16, 1, {0x007fff}},
        {WHITEONBLACK, 16, 5, {0x000007, 0x000038, 0x0003c0, 0x001c00, 0x00e000}},
        {WHITEONBLACK, 17, 6, {0x000007, 0x000038, 0x0001c0, 0x000600, 0x003800, 0x01c000}},
        {COLORONCOLOR,
         3,
         7,
         {0x000001, 0x000001, 0x000002, 0x000002, 0x000002, 0x000004, 0x000004}},
        {COLORONCOLOR, 5, 3, {0x000002, 0x000004, 0x000010}},
        {COLORONCOLOR, 16, 1, {0x004000}},
        {COLORONCOLOR, 16, 4, {0x000008, 0x000080, 0x000800, 0x008000}},
        {COLORONCOLOR, 16, 5, {0x000004, 0x000020, 0x000200, 0x001000, 0x008000}},
        {COLORONCOLOR, 17, 6, {0x000004, 0x000020, 0x000100, 0x000400, 0x002000, 0x010000}},
    };
    section_dc source(32, 32), destination(32, 32);
    for (const auto& c : cases) {
        // AND over pixels with a single set bit would come out as 0 and hide which ones took part.
        // With complements each merged pixel leaves its own bit clear: pixels 0 and 1 give
        // 0xfffffc.
        for (int i = 0; i < c.source; ++i)
            source.at(i, 0) = c.mode == BLACKONWHITE ? ~(1U << i) & 0xFFFFFF : 1U << i;
        destination.fill(untouched, 32);
        SetStretchBltMode(destination.dc(), c.mode);
        ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, c.destination, 1, source.dc(), 0, 0,
                               c.source, 1, SRCCOPY));
        // One pixel more than was drawn is read, to show that the stretch stops at its extent.
        EXPECT_EQ(destination.row(0, 0, c.destination + 1),
                  [&] {
                      pixels p = c.expected;
                      p.push_back(untouched);
                      return p;
                  }())
            << "mode " << c.mode << ", " << c.source << " -> " << c.destination;
    }
}

// The runs are the same as in the horizontal test, but a different member survives: 5 -> 3 keeps
// rows 0, 2 and 3, where columns kept 1, 2 and 4. Merging with OR takes in the whole run, so the
// WHITEONBLACK values match those of the horizontal case.
TEST(stretch_blt, rows_keep_the_first_of_a_run_where_columns_keep_the_last) {
    const stretch_case cases[] = {
        {COLORONCOLOR, 5, 3, {0x000001, 0x000004, 0x000008}},
        {COLORONCOLOR, 16, 5, {0x000001, 0x000008, 0x000040, 0x000400, 0x002000}},
        {COLORONCOLOR,
         3,
         7,
         {0x000001, 0x000001, 0x000002, 0x000002, 0x000002, 0x000004, 0x000004}},
        {WHITEONBLACK, 16, 5, {0x000007, 0x000038, 0x0003c0, 0x001c00, 0x00e000}},
    };
    section_dc source(32, 32), destination(32, 32);
    for (const auto& c : cases) {
        for (int i = 0; i < c.source; ++i) source.at(0, i) = 1U << i;
        SetStretchBltMode(destination.dc(), c.mode);
        ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, 1, c.destination, source.dc(), 0, 0, 1,
                               c.source, SRCCOPY));
        EXPECT_EQ(destination.column(0, c.destination), c.expected)
            << "mode " << c.mode << ", " << c.source << " -> " << c.destination;
    }
}

TEST(stretch_blt, negative_extents_mirror_the_side_they_are_on) {
    section_dc source(32, 32), destination(32, 32);
    for (int i = 0; i < 16; ++i) source.at(i, 0) = 1U << i;
    SetStretchBltMode(destination.dc(), COLORONCOLOR);
    struct mirrored {
        int x, width, x_source, width_source;
        pixels expected; // columns 0..11
    };
    // A start coordinate is itself included when the extent is negative: x 10 with width -5 covers
    // columns 10 down to 6, and x_source 15 with width -16 reads columns 15 down to 0. In the
    // second case the picks 2 5 9 12 15, counted from the right end, are columns 13 10 6 3 0.
    const mirrored cases[] = {
        // The destination reversed: 16 -> 5 keeps 2 5 9 12 15, laid down from column 10 leftwards.
        {10,
         -5,
         0,
         16,
         {untouched, untouched, untouched, untouched, untouched, untouched, 0x8000, 0x1000, 0x200,
          0x20, 0x4, untouched}},
        // The source reversed: the same picks counted from its right end.
        {0,
         5,
         15,
         -16,
         {0x2000, 0x400, 0x40, 0x8, 0x1, untouched, untouched, untouched, untouched, untouched,
          untouched, untouched}},
        // Enlarged from a reversed source of columns 0..3.
        {0, 10, 3, -4, {0x8, 0x8, 0x8, 0x4, 0x4, 0x2, 0x2, 0x2, 0x1, 0x1, untouched, untouched}},
    };
    for (const auto& c : cases) {
        destination.fill(untouched, 32);
        ASSERT_TRUE(StretchBlt(destination.dc(), c.x, 0, c.width, 1, source.dc(), c.x_source, 0,
                               c.width_source, 1, SRCCOPY));
        EXPECT_EQ(destination.row(0, 0, 12), c.expected) << c.x << " " << c.width;
    }
}

TEST(stretch_blt, leaves_what_the_source_does_not_cover_and_answers_for_its_mode) {
    section_dc source(8, 8), destination(32, 32);
    for (int i = 0; i < 8; ++i) source.at(i, 0) = 0x10 + i;
    destination.fill(untouched, 32);
    SetStretchBltMode(destination.dc(), COLORONCOLOR);
    // Columns 4..7 of the source are there; what would come from beyond stays as it was.
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, 16, 1, source.dc(), 4, 0, 8, 1, SRCCOPY));
    // The scale is 2, so the four columns that exist fill destination columns 0 to 7, and column 8
    // is the first left alone.
    EXPECT_EQ(destination.row(0, 0, 10),
              (pixels{0x14, 0x14, 0x15, 0x15, 0x16, 0x16, 0x17, 0x17, untouched, untouched}));

    EXPECT_EQ(GetStretchBltMode(destination.dc()), COLORONCOLOR);
    // The setter answers with the mode it replaces, so 0 is free to mean failure.
    EXPECT_EQ(SetStretchBltMode(destination.dc(), HALFTONE), COLORONCOLOR);
    for (int bad : {0, 5}) {
        // Cleared on each pass, so that the second bad mode cannot pass on the error left by the
        // first.
        SetLastError(0);
        EXPECT_EQ(SetStretchBltMode(destination.dc(), bad), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // A refused mode leaves the one set before it in place.
    EXPECT_EQ(GetStretchBltMode(destination.dc()), HALFTONE);
    SetLastError(0);
    EXPECT_EQ(SetStretchBltMode(nullptr, COLORONCOLOR), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    HDC fresh = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetStretchBltMode(fresh), BLACKONWHITE);
    DeleteDC(fresh);
}

// HALFTONE interpolates between the two source pixels on each side of the point d * n / m.
TEST(stretch_blt, halftone_interpolates_between_neighbours) {
    // Each channel follows its own rule: the low byte grows with x, the middle one with y, and the
    // third with their product, so an error on one axis shows apart from the other.
    section_dc source(8, 8), destination(16, 16);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            source.at(x, y) = static_cast<std::uint32_t>((x * y) << 16 | (y * 30) << 8 | x * 30);
    SetStretchBltMode(destination.dc(), HALFTONE);
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, 3, 3, source.dc(), 0, 0, 8, 8, SRCCOPY));
    // Three pixels of the top row, then two on the diagonal, where the product is no longer 0.
    // Destination column 1 stands at 1 * 8 / 3 = 2.67, and 2.67 * 30 is 80, or 0x50.
    const pixels shrunk{destination.row(0, 0, 3)[0], destination.row(0, 0, 3)[1],
                        destination.row(0, 0, 3)[2], destination.row(1, 0, 3)[1],
                        destination.row(2, 0, 3)[2]};
    EXPECT_EQ(shrunk, (pixels{0x000000, 0x000050, 0x0000a0, 0x075050, 0x1da0a0}));
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, 13, 13, source.dc(), 0, 0, 8, 8, SRCCOPY));
    // Row 5 stands at 5 * 8 / 13 = 3.08, hence 0x5c in the middle byte throughout. Column 12 would
    // stand at 7.38, past the last source column, so its low byte is that of column 7: 210, or
    // 0xd2.
    EXPECT_EQ(destination.row(5, 0, 13),
              (pixels{0x005c00, 0x025c12, 0x045c25, 0x065c37, 0x075c4a, 0x095c5c, 0x0b5c6f,
                      0x0d5c81, 0x0f5c94, 0x115ca6, 0x135cb9, 0x155ccb, 0x165cd2}));
}

// Measured under Wine: the key colour leaves the destination; a stretch takes the source pixel
// where each destination pixel starts, whatever the DC's stretch mode; negative extents fail.
TEST(transparent_blt, leaves_the_key_colour_and_samples_where_each_pixel_starts) {
    section_dc source(8, 2), destination(16, 2);
    // The DIB keeps blue in the low byte and a COLORREF keeps red there; with both at 255 the key
    // is the same number either way.
    for (int i = 0; i < 8; ++i) source.at(i, 0) = i % 2 ? 0xFF00FF : 0x10 + i;
    const COLORREF key = RGB(255, 0, 255);
    struct keyed {
        int x, width, x_source, width_source;
        BOOL answer;
        pixels expected; // columns 0..8
    };
    // Going from 8 to 4, the start of each destination pixel falls on source columns 0 2 4 6, none
    // of them the key. Keeping the last of each pair, as COLORONCOLOR does in StretchBlt, would
    // meet only key pixels and draw nothing. A width of 0 succeeds without drawing, unlike a
    // negative one. The parentheses in pixels(9, untouched) matter: braces would make a list of
    // two values.
    const keyed cases[] = {
        {0,
         8,
         0,
         8,
         TRUE,
         {0x10, untouched, 0x12, untouched, 0x14, untouched, 0x16, untouched, untouched}},
        {0,
         16,
         0,
         8,
         TRUE,
         {0x10, 0x10, untouched, untouched, 0x12, 0x12, untouched, untouched, 0x14}},
        {0,
         4,
         0,
         8,
         TRUE,
         {0x10, 0x12, 0x14, 0x16, untouched, untouched, untouched, untouched, untouched}},
        {8, -8, 0, 8, FALSE, pixels(9, untouched)},
        {0, 8, 8, -8, FALSE, pixels(9, untouched)},
        {0, 0, 0, 8, TRUE, pixels(9, untouched)},
    };
    SetStretchBltMode(destination.dc(), COLORONCOLOR);
    for (const auto& c : cases) {
        destination.fill(untouched, 32);
        EXPECT_EQ(TransparentBlt(destination.dc(), c.x, 0, c.width, 1, source.dc(), c.x_source, 0,
                                 c.width_source, 1, key),
                  c.answer)
            << c.width << " from " << c.width_source;
        EXPECT_EQ(destination.row(0, 0, 9), c.expected) << c.width << " from " << c.width_source;
    }
    EXPECT_FALSE(TransparentBlt(destination.dc(), 0, 0, 8, 1, nullptr, 0, 0, 8, 1, key));
}

} // namespace
