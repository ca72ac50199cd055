/*
 * Checks the blending of one colour through 8-bit coverage onto 32-bit pixels, each stage resting
 * on the one before. The one-pixel mix() is held against plain integer arithmetic, and then serves
 * itself as the reference for blend_coverage, so when the first test fails the later ones prove
 * little. In between, glyph_coverage is compared with the mask bytes it was built from, since
 * blend_coverage reads the mask only in that form. Random masks and pixels come from generators
 * with fixed seeds, so a failure can be repeated.
 */
#include "raster/glyph_blend.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace vuro::raster {
namespace {

// round((colour * a + below * (255 - a)) / 255), halves up.
unsigned expected_channel(unsigned below, unsigned colour, unsigned a) {
    // Doubling the sum and adding 255 before dividing by 510 rounds without fractions: colour 128
    // over 0 at a = 128 gives 16384 * 2 + 255 = 33023, and 33023 / 510 = 64. As 255 is odd, the
    // quotient never falls on an exact half.
    return ((colour * a + below * (255 - a)) * 2 + 255) / 510;
}

TEST(mix, rounds_each_channel_to_nearest) {
    for (unsigned a = 0; a <= 255; ++a) {
        // Steps of 3 keep the run short and still reach both 0 and 255, as 255 = 85 * 3.
        for (unsigned b = 0; b <= 255; b += 3) {
            for (unsigned c = 0; c <= 255; c += 3) {
                // Each channel gets other values, so that channels cannot borrow from others.
                pixel below = b | c << 8 | (255 - b) << 16;
                pixel colour = c | b << 8 | (255 - c) << 16;
                // The channels are rounded one by one and then joined; a carry from one into the
                // next inside mix() would show as a difference of one in the higher channel.
                pixel expected = expected_channel(b, c, a) | expected_channel(c, b, a) << 8 |
                                 expected_channel(255 - b, 255 - c, a) << 16;
                // ASSERT ends the test at the first mismatch; EXPECT could print nearly 1.9
                // million of them.
                ASSERT_EQ(mix(below, colour, std::uint8_t(a)), expected)
                    << b << " " << c << " " << a;
            }
        }
    }
}

TEST(mix, keeps_channels_apart_and_the_top_byte_of_the_pixel_below) {
    EXPECT_EQ(mix(0xAA102030, 0x00F0E0D0, 0), 0xAA102030u);
    // Even at full coverage the top byte stays 0xAA, although the colour's own top byte is 0.
    EXPECT_EQ(mix(0xAA102030, 0x00F0E0D0, 255), 0xAAF0E0D0u);
    // 255 * 128 / 255 is 128 (0x80), while 128 * 128 / 255 = 64.25 rounds to 64 (0x40).
    EXPECT_EQ(mix(0x00000000, 0x00FF8000, 128), 0x00804000u);
    EXPECT_EQ(mix(0x00FFFFFF, 0x00000000, 64), 0x00BFBFBFu);
}

// A 6 x 4 surface with one spare column per row (stride 7), filled with 1.
struct small_surface {
    std::vector<pixel> pixels = std::vector<pixel>(7 * 4, 1);
    // The view points into this object's vector, so it must not outlive the surface.
    surface_view view() { return {pixels.data(), 6, 4, 7}; }
    // Indexes by the stride and not the width, so x = 6 reads the spare column that the view
    // leaves out.
    pixel at(int x, int y) const { return pixels[y * 7 + x]; }
};

// Full, zero and partial coverage all occur, and the lower row is not symmetric, so a mirrored
// mask would show.
const std::uint8_t alpha[] = {
    255, 0,   255, //
    128, 255, 0,   //
};
const coverage_mask mask{alpha, 3, 2, 3};

TEST(blend_coverage, places_the_mask_and_cuts_it_to_the_clip_and_surface) {
    constexpr pixel o = 1, c = 0xFFFFFF;
    // Comes to 0x808080; in the lowest channel, (255 * 128 + 1 * 127) / 255 = 128.498 rounds to
    // 128.
    const pixel h = mix(1, 0xFFFFFF, 128);
    struct blend_case {
        const char* name;
        int x, y;
        box clip;
        std::vector<pixel> expected; // 6 x 4
    };
    // The clip's right and bottom edges are exclusive: {2, 0, 6, 2} leaves only the mask's top
    // right pixel, at (3, 1). At (-1, -1) only the mask's pixel (1, 1) reaches the surface. At
    // INT_MAX - 1 the mask's far edge no longer fits an int, and a wrapped edge must not bring it
    // back into view.
    const std::vector<blend_case> cases = {
        {"whole mask", 1, 1, {0, 0, 6, 4}, {o, o, o, o, o, o, //
                                            o, c, o, c, o, o, //
                                            o, h, c, o, o, o, //
                                            o, o, o, o, o, o}},
        {"cut by the clip", 1, 1, {2, 0, 6, 2}, {o, o, o, o, o, o, //
                                                 o, o, o, c, o, o, //
                                                 o, o, o, o, o, o, //
                                                 o, o, o, o, o, o}},
        {"past the top-left corner",
         -1,
         -1,
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {c, o, o, o, o, o, //
          o, o, o, o, o, o, //
          o, o, o, o, o, o, //
          o, o, o, o, o, o}},
        {"past the bottom-right corner", 4, 3, {0, 0, 100, 100}, {o, o, o, o, o, o, //
                                                                  o, o, o, o, o, o, //
                                                                  o, o, o, o, o, o, //
                                                                  o, o, o, o, c, o}},
        {"at the end of the int range",
         INT_MAX - 1,
         INT_MAX - 1,
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         std::vector<pixel>(24, o)},
        {"reversed clip", 1, 1, {6, 4, 0, 0}, std::vector<pixel>(24, o)},
    };
    for (const auto& t : cases) {
        // A new surface for each case, as a blend left over from the last one would change what
        // lies below.
        small_surface s;
        blend_coverage(s.view(), t.clip, t.x, t.y, glyph_coverage(mask), 0xFFFFFF);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(s.at(x, y), t.expected[y * 6 + x]) << t.name << " at " << x << "," << y;
            }
            EXPECT_EQ(s.at(6, y), o) << t.name << ": the spare column is not the surface's";
        }
    }
}

// A mask of `width` x `height` (rows `stride` apart) with runs of empty and full coverage as
// glyphs have.
std::vector<std::uint8_t> random_mask(std::mt19937& rng, int width, int height, int stride) {
    // Bytes between the width and the stride are never drawn and stay 0.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(stride * height));
    std::uniform_int_distribution<int> kind(0, 3), any(0, 255);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int k = kind(rng);
            // k = 0 gives 0, k = 1 gives 255, and 2 or 3 give a random byte, so about half the
            // pixels are empty or full.
            alpha[row * stride + x] = static_cast<std::uint8_t>(k < 2 ? k * 255 : any(rng));
        }
    }
    return alpha;
}

TEST(glyph_coverage, holds_every_covered_pixel_once_with_its_weight) {
    std::mt19937 rng(3);
    // Widths from 1 to 24 take in masks narrower than one group of four and every remainder of a
    // division by four.
    for (int width = 1; width <= 24; ++width) {
        const int height = 4, stride = width + 3;
        const std::vector<std::uint8_t> alpha = random_mask(rng, width, height, stride);
        const glyph_coverage coverage({alpha.data(), width, height, stride});
        ASSERT_EQ(coverage.width(), width);
        ASSERT_EQ(coverage.height(), height);
        std::vector<int> held(static_cast<std::size_t>(width * height));
        int last_row = 0;
        for (const auto& f : coverage.fours()) {
            ASSERT_GE(f.row, last_row) << "sorted by row";
            last_row = f.row;
            // A group may reach past the right edge only when the mask is narrower than four
            // pixels; the weights out there must then be 0, which the loop below checks.
            ASSERT_TRUE(f.x >= 0 && (f.x + 4 <= width || width < 4)) << "inside the mask";
            for (int i = 0; i < 4; ++i) {
                if (f.weights[i] == 0) continue;
                // Must come before the count: with width 2, x = 2 would otherwise be counted as
                // the first pixel of the next row.
                ASSERT_LT(f.x + i, width);
                EXPECT_EQ(f.weights[i], alpha[f.row * stride + f.x + i]);
                ++held[static_cast<std::size_t>(f.row * width + f.x + i)];
            }
        }
        // Groups may overlap in position, but a pixel with weight in two of them would be blended
        // twice. A count of exactly one rules that out, and zero coverage must not be held at all.
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(held[row * width + x], alpha[row * stride + x] != 0 ? 1 : 0)
                    << "width " << width << " at " << x << "," << row;
    }
}

// Masks of every width up to 40 over pixels whose top byte is set, whole or cut by clips on
// any side: each pixel is mix() of what was below, wherever it lies in its row.
TEST(blend_coverage, every_pixel_of_a_random_mask_is_mixed_as_one_pixel_is) {
    std::mt19937 rng(5);
    const auto any = [&](unsigned lo, unsigned hi) {
        return std::uniform_int_distribution<unsigned>(lo, hi)(rng);
    };
    // The generator draws unsigned values, so the range is moved to start at 0 and shifted back:
    // at(-4, 24) draws 0 to 28 and takes off 4.
    const auto at = [&](int lo, int hi) { return static_cast<int>(any(0, hi - lo)) + lo; };
    for (int width = 1; width <= 40; ++width) {
        const int height = 5, stride = width + 5;
        const std::vector<std::uint8_t> alpha = random_mask(rng, width, height, stride);
        const glyph_coverage coverage({alpha.data(), width, height, stride});
        for (int round = 0; round < 4; ++round) {
            // Rows are 64 pixels apart but the view is 60 wide; the check below runs over all 64,
            // so a write into the last four columns is caught.
            std::vector<pixel> pixels(64 * 8);
            for (auto& p : pixels) p = any(0, UINT_MAX);
            const std::vector<pixel> before = pixels;
            const pixel colour = any(0, UINT_MAX);
            const surface_view view{pixels.data(), 60, 8, 64};
            const int x = at(-4, 24), y = at(-2, 4);
            // The first round leaves the mask cut by the surface alone. Later clips may cut any
            // side, reach past the surface, or be reversed, in which case nothing may change.
            const box clip = round == 0 ? box{0, 0, 60, 8}
                                        : box{at(-2, x + width), at(-2, 6), at(x, 62), at(1, 10)};
            blend_coverage(view, clip, x, y, coverage, colour);
            for (int row = 0; row < 8; ++row) {
                for (int col = 0; col < 64; ++col) {
                    const pixel was = before[row * 64 + col];
                    const bool inside = col >= x && col < x + width && col < 60 && row >= y &&
                                        row < y + height && clip.contains(col, row);
                    // The mask is indexed only for pixels inside it; elsewhere row - y or col - x
                    // could be negative or too large.
                    const pixel want =
                        inside ? mix(was, colour, alpha[(row - y) * stride + (col - x)]) : was;
                    ASSERT_EQ(pixels[row * 64 + col], want)
                        << "width " << width << " at " << col << "," << row << ", mask at " << x
                        << "," << y;
                }
            }
        }
    }
}

// Every text colour channel over every channel below at every coverage, through the blend of
// whole rows: each pixel as mix() gives it.
TEST(blend_coverage, every_channel_value_at_every_coverage_is_mixed_as_one_pixel_is) {
    std::vector<std::uint8_t> alpha(256);
    for (int a = 0; a < 256; ++a) alpha[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a);
    std::vector<pixel> pixels(256 * 256), before(256 * 256);
    // Row `below` holds one value per channel, and each of the three formulas runs through all 256
    // values as `below` does. The top byte 0xA5 has to survive every blend.
    for (pixel below = 0; below < 256; ++below)
        for (int a = 0; a < 256; ++a)
            before[below * 256 + static_cast<pixel>(a)] =
                0xA5000000u | below << 16 | (255 - below) << 8 | (below ^ 0x5Au);
    const surface_view view{pixels.data(), 256, 256, 256};
    // Column a of this single row has coverage a, so one blend per surface row meets every
    // coverage.
    const glyph_coverage every_coverage({alpha.data(), 256, 1, 256});
    for (pixel c = 0; c < 256; ++c) {
        const pixel colour = c << 16 | (c ^ 0x33u) << 8 | (255 - c);
        // Starts each colour from the same pixels, or the blends would pile up. The sizes are
        // equal, so the assignment keeps the storage that the view points to.
        pixels = before;
        for (int row = 0; row < 256; ++row)
            blend_coverage(view, {0, 0, 256, 256}, 0, row, every_coverage, colour);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], mix(before[i], colour, alpha[i % 256]))
                << "colour " << c << " at " << i;
    }
}

} // namespace
} // namespace vuro::raster
