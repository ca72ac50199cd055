/*
 * Compares palette_color with a table of expected colours, first in the initial mode, then after
 * set_palette_swap with several non-zero modes and finally with 0.
 */
#include "vuro.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct palette_entry {
    ColorIndex color;
    COLORREF normal;
    COLORREF swapped;
};

// Values are 0x00BBGGRR. Swapping exchanges colours n and n + 8 for n from 1 to 7: colour 1 then
// answers 0x00770000, the normal value of 9. Colours 0 and 8 keep their own values.
constexpr palette_entry palette[] = {
    {0, 0x00000000, 0x00000000},
    {1, 0x00FF0000, 0x00770000},
    {2, 0x000000FF, 0x00000077},
    {3, 0x00FF00FF, 0x00770077},
    {4, 0x0000FF00, 0x00007700},
    {5, 0x00FFFF00, 0x00777700},
    {6, 0x0000FFFF, 0x00007777},
    {7, 0x00FFFFFF, 0x00777777},
    {8, 0x00444444, 0x00444444},
    {9, 0x00770000, 0x00FF0000},
    {10, 0x00000077, 0x000000FF},
    {11, 0x00770077, 0x00FF00FF},
    {12, 0x00007700, 0x0000FF00},
    {13, 0x00777700, 0x00FFFF00},
    {14, 0x00007777, 0x0000FFFF},
    {15, 0x00777777, 0x00FFFFFF},
    // Outside the palette: white in both modes.
    {16, 0x00FFFFFF, 0x00FFFFFF},
    {-1, 0x00FFFFFF, 0x00FFFFFF},
    {INT_MIN, 0x00FFFFFF, 0x00FFFFFF},
    {INT_MAX, 0x00FFFFFF, 0x00FFFFFF},
};

TEST(palette, answers_in_the_normal_mode_before_any_call) {
    for (const auto& entry : palette)
        EXPECT_EQ(palette_color(entry.color), entry.normal) << "colour " << entry.color;
}

TEST(palette, every_non_zero_mode_swaps_the_halves_and_zero_restores) {
    // With 2 and the negative modes, an implementation that tests for 1 or for a positive value
    // fails here.
    for (int mode : {1, 2, -1, INT_MIN}) {
        set_palette_swap(mode);
        EXPECT_EQ(library_state.palette_swap, mode) << "stored unchanged";
        for (const auto& entry : palette)
            EXPECT_EQ(palette_color(entry.color), entry.swapped)
                << "mode " << mode << " colour " << entry.color;
    }
    set_palette_swap(0);
    for (const auto& entry : palette)
        EXPECT_EQ(palette_color(entry.color), entry.normal) << "colour " << entry.color;
}

} // namespace
