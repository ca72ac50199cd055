// The pixels of Arc, Chord and Pie at their ends, where the rules that choose the first and the
// last pixel of an arc show: rays along the axes of boxes of every parity, both directions, rays
// that coincide, pies and chords of arcs with no pixel, wide pens at the arc's end. Every mask and
// pixel list is what the same call draws under Wine on a 32-bpp bitmap.
#include "canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vuro::gdi {
namespace {

using test::rows;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

struct arc_canvas : test::outline_canvas {
    explicit arc_canvas(int size = 20) : outline_canvas(size, size) {}
};

struct arc_case {
    int direction;
    RECT box;
    POINT start, end;
    std::vector<POINT> lit;
};

std::string described(const arc_case& c) {
    return "box " + std::to_string(c.box.left) + "," + std::to_string(c.box.top) + " " +
           std::to_string(c.box.right) + "," + std::to_string(c.box.bottom) + " from " +
           std::to_string(c.start.x) + "," + std::to_string(c.start.y) + " to " +
           std::to_string(c.end.x) + "," + std::to_string(c.end.y) +
           (c.direction == AD_CLOCKWISE ? " clockwise" : " counter-clockwise");
}

std::string joined(const std::vector<const char*>& lines) {
    std::string out;
    for (const char* line : lines) out += std::string(line) + "\n";
    return out;
}

void expect_lit(const arc_case& c) {
    arc_canvas drawn, expected;
    SetArcDirection(drawn.dc(), c.direction);
    EXPECT_TRUE(Arc(drawn.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom, c.start.x,
                    c.start.y, c.end.x, c.end.y));
    for (const POINT p : c.lit) SetPixel(expected.dc(), p.x, p.y, black);
    EXPECT_EQ(drawn.all(), expected.all()) << described(c);
}

// Quarter arcs from axis ray to axis ray, for odd and even widths and heights: rays from the
// lower right quarter's centre (left + W/2, top + H/2), pixels' directions from their own
// quarter's centre. A pixel on a vertical ray lies a hair west of it; of the two east pixels of
// an even height the upper one lies a hair above the axis and the lower one below; the single
// east pixel of an odd height and the west pixels lie on the ray: reached at a start, and at an
// end ray due east passed before it.
TEST(arc_ends, quarter_arcs_between_axis_rays_in_boxes_of_every_parity) {
    const arc_case cases[] = {
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 9}, {26, 5}, {6, -15}, {{8, 2}, {9, 3}, {10, 4}, {10, 5}}},
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 9}, {6, -15}, {-14, 5}, {{4, 2}, {5, 2}, {6, 2}, {3, 3}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 11, 9},
         {-14, 5},
         {6, 25},
         {{2, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 8}}},
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 9}, {6, 25}, {26, 5}, {{10, 6}, {9, 7}, {7, 8}, {8, 8}}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {6, -15}, {26, 5}, {{7, 2}, {8, 2}, {9, 3}, {10, 4}}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {-14, 5}, {6, -15}, {{4, 2}, {5, 2}, {3, 3}, {2, 4}, {2, 5}}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {6, 25}, {-14, 5}, {{3, 7}, {4, 8}, {5, 8}, {6, 8}}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {26, 5}, {6, 25}, {{10, 5}, {10, 6}, {9, 7}, {8, 8}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 12, 9},
         {27, 5},
         {7, -15},
         {{9, 3}, {10, 3}, {11, 4}, {11, 5}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 12, 9},
         {7, -15},
         {-13, 5},
         {{5, 2}, {6, 2}, {7, 2}, {3, 3}, {4, 3}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 12, 9},
         {-13, 5},
         {7, 25},
         {{2, 5}, {2, 6}, {3, 7}, {4, 7}, {5, 8}, {6, 8}}},
        {AD_COUNTERCLOCKWISE, {2, 2, 12, 9}, {7, 25}, {27, 5}, {{11, 6}, {9, 7}, {10, 7}, {8, 8}}},
        {AD_CLOCKWISE, {2, 2, 12, 9}, {7, -15}, {27, 5}, {{8, 2}, {9, 3}, {10, 3}, {11, 4}}},
        {AD_CLOCKWISE,
         {2, 2, 12, 9},
         {-13, 5},
         {7, -15},
         {{5, 2}, {6, 2}, {3, 3}, {4, 3}, {2, 4}, {2, 5}}},
        {AD_CLOCKWISE, {2, 2, 12, 9}, {7, 25}, {-13, 5}, {{3, 7}, {4, 7}, {5, 8}, {6, 8}, {7, 8}}},
        {AD_CLOCKWISE, {2, 2, 12, 9}, {27, 5}, {7, 25}, {{11, 5}, {11, 6}, {9, 7}, {10, 7}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 11, 10},
         {26, 6},
         {6, -14},
         {{8, 3}, {9, 3}, {10, 4}, {10, 5}}},
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 10}, {6, -14}, {-14, 6}, {{5, 2}, {6, 2}, {3, 3}, {4, 3}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 11, 10},
         {-14, 6},
         {6, 26},
         {{2, 5}, {2, 6}, {2, 7}, {3, 8}, {4, 8}, {5, 9}}},
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 10}, {6, 26}, {26, 6}, {{10, 7}, {8, 8}, {9, 8}, {7, 9}}},
        {AD_CLOCKWISE, {2, 2, 11, 10}, {6, -14}, {26, 6}, {{7, 2}, {8, 3}, {9, 3}, {10, 4}}},
        {AD_CLOCKWISE,
         {2, 2, 11, 10},
         {-14, 6},
         {6, -14},
         {{5, 2}, {3, 3}, {4, 3}, {2, 4}, {2, 5}, {2, 6}}},
        {AD_CLOCKWISE, {2, 2, 11, 10}, {6, 26}, {-14, 6}, {{3, 8}, {4, 8}, {5, 9}, {6, 9}}},
        {AD_CLOCKWISE, {2, 2, 11, 10}, {26, 6}, {6, 26}, {{10, 6}, {10, 7}, {8, 8}, {9, 8}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 12, 10},
         {27, 6},
         {7, -14},
         {{9, 3}, {10, 3}, {11, 4}, {11, 5}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 12, 10},
         {7, -14},
         {-13, 6},
         {{5, 2}, {6, 2}, {7, 2}, {3, 3}, {4, 3}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 12, 10},
         {-13, 6},
         {7, 26},
         {{2, 5}, {2, 6}, {2, 7}, {3, 8}, {4, 8}, {5, 9}, {6, 9}}},
        {AD_COUNTERCLOCKWISE, {2, 2, 12, 10}, {7, 26}, {27, 6}, {{11, 7}, {9, 8}, {10, 8}, {8, 9}}},
        {AD_CLOCKWISE, {2, 2, 12, 10}, {7, -14}, {27, 6}, {{8, 2}, {9, 3}, {10, 3}, {11, 4}}},
        {AD_CLOCKWISE,
         {2, 2, 12, 10},
         {-13, 6},
         {7, -14},
         {{5, 2}, {6, 2}, {3, 3}, {4, 3}, {2, 4}, {2, 5}, {2, 6}}},
        {AD_CLOCKWISE, {2, 2, 12, 10}, {7, 26}, {-13, 6}, {{3, 8}, {4, 8}, {5, 9}, {6, 9}, {7, 9}}},
        {AD_CLOCKWISE, {2, 2, 12, 10}, {27, 6}, {7, 26}, {{11, 6}, {11, 7}, {9, 8}, {10, 8}}},
    };
    for (const auto& c : cases) expect_lit(c);
}

// Rays that coincide go all the way round and leave out the pixel before the start; rays due
// east, or from the centre itself, which points due east, end where they began: the whole
// outline for an odd height, all but the lower east pixel for an even one.
TEST(arc_ends, coinciding_rays_go_all_the_way_round) {
    struct full_turn {
        int direction;
        RECT box;
        POINT start, end;
        std::vector<POINT> left_out;
    };
    const full_turn cases[] = {
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 9}, {20, 3}, {20, 3}, {{10, 5}}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {20, 3}, {20, 3}, {{10, 4}}},
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 9}, {20, 5}, {30, 5}, {}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {20, 5}, {30, 5}, {}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {6, 5}, {6, 5}, {}},
        {AD_COUNTERCLOCKWISE, {2, 2, 11, 10}, {20, 6}, {20, 6}, {{10, 6}}},
        {AD_CLOCKWISE, {2, 2, 11, 10}, {20, 6}, {20, 6}, {{10, 5}}},
        {AD_CLOCKWISE, {2, 2, 11, 9}, {6, 5}, {6, -10}, {{6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 4}}},
        {AD_COUNTERCLOCKWISE,
         {2, 2, 11, 9},
         {6, -10},
         {6, 5},
         {{7, 2}, {8, 2}, {9, 3}, {10, 4}, {10, 5}}},
    };
    for (const auto& c : cases) {
        arc_canvas drawn, expected;
        SetArcDirection(drawn.dc(), c.direction);
        Arc(drawn.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom, c.start.x, c.start.y,
            c.end.x, c.end.y);
        Ellipse(expected.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom);
        for (const POINT p : c.left_out) SetPixel(expected.dc(), p.x, p.y, white);
        EXPECT_EQ(drawn.all(), expected.all())
            << described({c.direction, c.box, c.start, c.end, {}});
    }
}

// A flat box's middle rows hold runs of pixels in one direction from their quarter's centre; the
// arc walks them in the walk's order, outwards along the upper quarters and back along the
// lower ones.
TEST(arc_ends, runs_in_one_direction_follow_the_walk) {
    arc_canvas ccw(28), cw(28);
    Arc(ccw.dc(), 2, 2, 26, 6, 30, 4, -5, 4);
    EXPECT_EQ(ccw.mask(0, 1, 28, 7, black, white),
              rows({"............................", ".......###############......",
                    "......................####..", "............................",
                    "............................", "............................"}));
    SetArcDirection(cw.dc(), AD_CLOCKWISE);
    Arc(cw.dc(), 2, 2, 26, 6, 30, 3, -5, 3);
    EXPECT_EQ(cw.mask(0, 1, 28, 7, black, white),
              rows({"............................", "............................",
                    "..###.................####..", "..####................####..",
                    "......################......", "............................"}));
}

// Pie and Chord join the pixel where the arc stops to their straight edges and fill inside; an
// arc of no pixel leaves a pie its two radii and a chord nothing at all.
TEST(arc_ends, pies_and_chords_close_from_where_the_arc_stops) {
    struct closed_case {
        bool pie;
        int direction;
        POINT start, end;
        std::vector<const char*> mask;
    };
    const closed_case cases[] = {
        {true,
         AD_COUNTERCLOCKWISE,
         {30, 12},
         {30, 8},
         {"................", "................", "................", "................",
          "................", "................", ".......###......", "..........###...",
          "................", "................", "................", "................"}},
        {false,
         AD_COUNTERCLOCKWISE,
         {30, 12},
         {30, 8},
         {"................", "................", "................", "................",
          "................", "................", "................", "................",
          "................", "................", "................", "................"}},
        {true,
         AD_COUNTERCLOCKWISE,
         {30, 2},
         {2, -20},
         {"................", "................", ".......###......", ".......#??#.....",
          ".......#???#....", ".......#??###...", ".......###......", "................",
          "................", "................", "................", "................"}},
        {false,
         AD_COUNTERCLOCKWISE,
         {30, 2},
         {2, -20},
         {"................", "................", ".......###......", "........###.....",
          "..........##....", "............#...", "................", "................",
          "................", "................", "................", "................"}},
        {true,
         AD_CLOCKWISE,
         {30, 2},
         {2, -20},
         {"................", "................", ".....##.........", "....#?#.........",
          "...#??#.........", "..#????#........", "..#????######...", "..#?????????#...",
          "...#???????#....", "....#?????#.....", ".....#####......", "................"}},
        {false,
         AD_CLOCKWISE,
         {30, 2},
         {2, -20},
         {"................", "................", ".....##.........", "....#??##.......",
          "...#?????#......", "..#???????##....", "..#?????????#...", "..#?????????#...",
          "...#???????#....", "....#?????#.....", ".....#####......", "................"}},
    };
    for (const auto& c : cases) {
        arc_canvas drawn;
        SelectObject(drawn.dc(), GetStockObject(GRAY_BRUSH));
        SetArcDirection(drawn.dc(), c.direction);
        if (c.pie)
            Pie(drawn.dc(), 2, 2, 13, 11, c.start.x, c.start.y, c.end.x, c.end.y);
        else
            Chord(drawn.dc(), 2, 2, 13, 11, c.start.x, c.start.y, c.end.x, c.end.y);
        EXPECT_EQ(drawn.mask(0, 0, 16, 12, black, white), joined(c.mask))
            << (c.pie ? "pie" : "chord") << " from " << c.start.x << "," << c.start.y << " to "
            << c.end.x << "," << c.end.y << " direction " << c.direction;
    }
}

// A wide pen's arc runs on to the pixel where a one-pixel arc stops; an arc of no pixel draws no
// dot of the pen, nor does its chord.
TEST(arc_ends, wide_arcs_cover_their_last_pixel_and_empty_ones_nothing) {
    arc_canvas arc, empty_arc, empty_chord;
    for (const arc_canvas* c : {&arc, &empty_arc, &empty_chord})
        SelectObject(c->dc(), CreatePen(PS_SOLID, 3, black));
    Arc(arc.dc(), 4, 4, 15, 13, 30, 4, 4, -20);
    EXPECT_EQ(arc.mask(0, 2, 18, 10, black, white),
              rows({"..................", ".........#####....", "........#######...",
                    ".........#######..", "...........####...", "............####..",
                    "..............#...", ".................."}));
    Arc(empty_arc.dc(), 4, 4, 15, 13, 30, 14, 30, 10);
    SelectObject(empty_chord.dc(), GetStockObject(GRAY_BRUSH));
    Chord(empty_chord.dc(), 4, 4, 15, 13, 30, 14, 30, 10);
    const std::string blank = arc_canvas().all();
    EXPECT_EQ(empty_arc.all(), blank);
    EXPECT_EQ(empty_chord.all(), blank);
    for (const arc_canvas* c : {&arc, &empty_arc, &empty_chord})
        DeleteObject(SelectObject(c->dc(), GetStockObject(BLACK_PEN)));
}

// ArcTo leaves the position where its end ray meets the ellipse through the box's edges, around
// the middle of the box, rounded to a pixel: (46, 36) here, where the outline's own middle and
// semi-axes would give (45, 36).
TEST(arc_ends, arc_to_leaves_the_position_on_the_ellipse_through_the_box_edges) {
    arc_canvas c(70);
    MoveToEx(c.dc(), 0, 0, nullptr);
    EXPECT_TRUE(ArcTo(c.dc(), 35, 36, 62, 59, 41, 69, 42, 23));
    POINT at{};
    GetCurrentPositionEx(c.dc(), &at);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y}), (std::vector<LONG>{46, 36}));
}

// AngleArc draws the arc between its start point and the point its sweep ends at: a sweep past
// a whole turn draws only what lies beyond the turn, and leaves the position there. This is
// Wine's behaviour; the documentation says that such sweeps go round again.
TEST(arc_ends, angle_arc_past_a_whole_turn_draws_only_beyond_it) {
    for (const float sweep : {400.0F, -400.0F, 370.0F}) {
        arc_canvas past(50), within(50);
        const float beyond = sweep > 0 ? sweep - 360 : sweep + 360;
        MoveToEx(past.dc(), 25, 25, nullptr);
        MoveToEx(within.dc(), 25, 25, nullptr);
        EXPECT_TRUE(AngleArc(past.dc(), 25, 25, 20, 0, sweep));
        EXPECT_TRUE(AngleArc(within.dc(), 25, 25, 20, 0, beyond));
        EXPECT_EQ(past.all(), within.all()) << "sweep " << sweep;
        POINT a{}, b{};
        GetCurrentPositionEx(past.dc(), &a);
        GetCurrentPositionEx(within.dc(), &b);
        EXPECT_EQ((std::vector<LONG>{a.x, a.y}), (std::vector<LONG>{b.x, b.y}));
    }
}

// In a tall narrow box the arc climbs the centre column only as far as the walk goes before it
// would turn left: it stops short of the box's top row, which the figures' outline reaches.
TEST(arc_ends, arcs_of_tall_narrow_boxes_stop_where_the_walk_turns) {
    arc_canvas over_the_top(40), whole_turn(40);
    Arc(over_the_top.dc(), 2, 2, 6, 30, 20, 16, -20, 16);
    EXPECT_EQ(over_the_top.mask(0, 0, 8, 8, black, white),
              rows({"........", "........", "........", "...##...", "...##...", "...##...",
                    "...##...", "..#..#.."}));
    Arc(whole_turn.dc(), 2, 2, 5, 20, 20, 11, 20, 11);
    EXPECT_EQ(whole_turn.mask(0, 0, 7, 6, black, white),
              rows({".......", ".......", ".......", ".......", "...#...", "..#.#.."}));
}

// On the middle row of an odd height the east and west runs of pixels, all in one direction from
// their centre, belong to two quarters: the walk goes out along a run and back, so an arc stops
// on the way back, and a ray due east meets the run at its far end. A chord's line starts from
// where the arc stops.
TEST(arc_ends, runs_on_a_shared_axis_are_walked_out_and_back) {
    struct run_case {
        int direction;
        POINT start, end;
        std::vector<const char*> mask;
    };
    const run_case cases[] = {
        {AD_COUNTERCLOCKWISE,
         {40, 3},
         {-5, -10},
         {".....................................", ".................#############.......",
          "..........................#########..", ".....................................",
          "....................................."}},
        {AD_CLOCKWISE,
         {41, 2},
         {-4, 13},
         {".....................................", ".....................................",
          ".......................############..", "................##############.......",
          "....................................."}},
        {AD_COUNTERCLOCKWISE,
         {-25, 3},
         {-4, -7},
         {".....................................", "...........###################.......",
          "..#########...................#####..", ".......#######################.......",
          "....................................."}},
    };
    for (const auto& c : cases) {
        arc_canvas drawn(40);
        SetArcDirection(drawn.dc(), c.direction);
        Chord(drawn.dc(), 2, 2, 35, 5, c.start.x, c.start.y, c.end.x, c.end.y);
        EXPECT_EQ(drawn.mask(0, 1, 37, 6, black, white), joined(c.mask))
            << "from " << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
    }
}

} // namespace
} // namespace vuro::gdi
