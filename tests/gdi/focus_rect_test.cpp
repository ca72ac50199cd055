// DrawFocusRect: the dotted frame inverted, as Wine draws it (masks from the same calls there).
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using vuro::gdi::test::canvas;

constexpr COLORREF background = RGB(16, 32, 48);
constexpr COLORREF inverted = RGB(239, 223, 207);

TEST(focus_rect, dots_every_other_pixel_along_one_walk_round_the_edge) {
    const struct {
        RECT rect;
        const char* mask; // of the 13 x 10 corner
    } cases[] = {
        {{1, 1, 11, 8},
         ".............\n..#.#.#.#.#..\n.#...........\n..........#..\n.#...........\n"
         "..........#..\n.#...........\n..#.#.#.#.#..\n.............\n.............\n"},
        // One pixel wider and higher: the dots change their phase.
        {{1, 1, 12, 9},
         ".............\n.#.#.#.#.#.#.\n.............\n.#.........#.\n.............\n"
         ".#.........#.\n.............\n.#.........#.\n..#.#.#.#.#..\n.............\n"},
        // Edges in either order.
        {{5, 5, 1, 1},
         ".............\n..#.#........\n.#...........\n....#........\n.#.#.........\n"
         ".............\n.............\n.............\n.............\n.............\n"},
        // One pixel wide: the walk back up undoes the walk down.
        {{1, 1, 2, 5},
         ".............\n.#...........\n.............\n.............\n.............\n"
         ".............\n.............\n.............\n.............\n.............\n"},
    };
    for (const auto& c : cases) {
        canvas target(13, 10, background);
        // Neither the colours nor the mix mode of the DC change what it does.
        SetTextColor(target.dc(), RGB(255, 0, 0));
        SetBkColor(target.dc(), RGB(0, 255, 0));
        SetROP2(target.dc(), R2_BLACK);
        EXPECT_TRUE(DrawFocusRect(target.dc(), &c.rect));
        EXPECT_EQ(target.mask(0, 0, 13, 10, inverted, background), c.mask);
        // Drawn again, it is gone.
        EXPECT_TRUE(DrawFocusRect(target.dc(), &c.rect));
        EXPECT_EQ(target.count(background), 13 * 10);
    }
}

TEST(focus_rect, is_clipped_and_costs_no_more_for_a_huge_rectangle) {
    canvas target(20, 20, background);
    IntersectClipRect(target.dc(), 0, 0, 10, 20);
    const RECT huge{-2000000000, 3, 2000000000, 2000000000};
    EXPECT_TRUE(DrawFocusRect(target.dc(), &huge));
    // The top row is dotted across what the clip shows, in the phase of its far right end
    // (1999999999, lit), nothing right of the clip.
    EXPECT_EQ(target.mask(0, 3, 20, 4, inverted, background), ".#.#.#.#.#..........\n");
    EXPECT_EQ(target.count(inverted), 5);
    EXPECT_FALSE(DrawFocusRect(target.dc(), nullptr));
    EXPECT_FALSE(DrawFocusRect(reinterpret_cast<HDC>(0x1234), &huge));
}

} // namespace
