// Polygons, polylines, arcs, pies, chords, rounded rectangles, Bézier curves and the regions of
// figure shapes, as GDI answers them: which pixels, which counts and modes are refused, where
// the current position is left. Masks and values are those of the same calls under Wine on a
// 32-bpp bitmap unless a comment says the documentation was followed instead.
#include "canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace vuro::gdi {
namespace {

using test::rows;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

struct figure_canvas : test::outline_canvas {
    using outline_canvas::outline_canvas;
    void fill_only() const {
        SelectObject(dc(), GetStockObject(NULL_PEN));
        SelectObject(dc(), GetStockObject(BLACK_BRUSH));
    }
    // The smallest box of black pixels as {left, top, right, bottom}, inclusive.
    [[nodiscard]] std::vector<int> ink() const {
        int l = width(), t = height(), r = -1, b = -1;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (at(x, y) == black)
                    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
        return {l, t, r, b};
    }
};

TEST(figures, polygon_fill_modes_and_the_outline_drawn_over_the_fill) {
    const POINT star[] = {{10, 1}, {16, 19}, {1, 8}, {19, 8}, {4, 19}};
    figure_canvas alternate(21, 21), winding(21, 21);
    alternate.fill_only();
    winding.fill_only();
    EXPECT_EQ(GetPolyFillMode(alternate.dc()), ALTERNATE);
    EXPECT_EQ(SetPolyFillMode(winding.dc(), WINDING), ALTERNATE);
    EXPECT_TRUE(Polygon(alternate.dc(), star, 5));
    EXPECT_TRUE(Polygon(winding.dc(), star, 5));
    EXPECT_EQ(alternate.mask(0, 8, 21, 13, black, white),
              rows({".#######.....######..", "...#####.....#####...", "....###......####....",
                    "......#.......#......", "....................."}));
    EXPECT_EQ(winding.mask(0, 8, 21, 13, black, white),
              rows({".##################..", "...###############...", "....#############....",
                    "......#########......", ".......#######......."}));

    // With a pen the outline passes through every vertex: one more than the fill each way.
    const POINT square[] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
    figure_canvas filled(12, 10), outlined(12, 10);
    filled.fill_only();
    SelectObject(outlined.dc(), GetStockObject(BLACK_BRUSH));
    Polygon(filled.dc(), square, 4);
    Polygon(outlined.dc(), square, 4);
    EXPECT_EQ(filled.ink(), (std::vector<int>{2, 2, 7, 5}));
    EXPECT_EQ(outlined.ink(), (std::vector<int>{2, 2, 8, 6}));
}

TEST(figures, poly_polygon_members_close_apart_and_fill_together) {
    const POINT nested[] = {{1, 1}, {13, 1}, {13, 13}, {1, 13}, {4, 4}, {10, 4}, {10, 10}, {4, 10}};
    const INT counts[] = {4, 4};
    for (const int mode : {ALTERNATE, WINDING}) {
        figure_canvas c(15, 15);
        c.fill_only();
        SetPolyFillMode(c.dc(), mode);
        EXPECT_TRUE(PolyPolygon(c.dc(), nested, counts, 2));
        EXPECT_EQ(c.at(6, 6), mode == ALTERNATE ? white : black) << mode;
        EXPECT_EQ(c.at(2, 2), black);
    }
}

TEST(figures, counts_modes_and_handles_are_refused_the_win32_way) {
    figure_canvas c(20, 20);
    const POINT p[8] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {2, 2}, {3, 3}, {4, 4}, {6, 6}};
    const INT one_point[] = {4, 1};
    const DWORD short_member[] = {3, 1};
    struct count_case {
        const char* name;
        BOOL result;
        BOOL expected;
    };
    const count_case cases[] = {
        {"Polygon 0", Polygon(c.dc(), p, 0), FALSE},
        {"Polygon 1", Polygon(c.dc(), p, 1), FALSE},
        {"Polygon -1", Polygon(c.dc(), p, -1), FALSE},
        {"Polygon 2", Polygon(c.dc(), p, 2), TRUE},
        {"PolyPolygon of none", PolyPolygon(c.dc(), p, one_point, 0), TRUE},
        {"PolyPolygon with a 1-point member", PolyPolygon(c.dc(), p, one_point, 2), FALSE},
        {"Polyline 1", Polyline(c.dc(), p, 1), FALSE},
        {"PolylineTo 0", PolylineTo(c.dc(), p, 0), FALSE},
        {"PolyPolyline with a 1-point member", PolyPolyline(c.dc(), p, short_member, 2), FALSE},
        {"PolyBezier 1", PolyBezier(c.dc(), p, 1), FALSE},
        {"PolyBezier 3", PolyBezier(c.dc(), p, 3), FALSE},
        {"PolyBezier 4", PolyBezier(c.dc(), p, 4), TRUE},
        {"PolyBezier 5", PolyBezier(c.dc(), p, 5), FALSE},
        {"PolyBezier 7", PolyBezier(c.dc(), p, 7), TRUE},
        {"PolyBezierTo 2", PolyBezierTo(c.dc(), p, 2), FALSE},
        {"PolyBezierTo 4", PolyBezierTo(c.dc(), p, 4), FALSE},
        {"PolyBezierTo 6", PolyBezierTo(c.dc(), p, 6), TRUE},
    };
    for (const auto& k : cases) EXPECT_EQ(k.result, k.expected) << k.name;

    for (const int mode : {0, 3}) {
        SetLastError(0);
        EXPECT_EQ(SetPolyFillMode(c.dc(), mode), 0);
        EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
        SetLastError(0);
        EXPECT_EQ(SetArcDirection(c.dc(), mode), 0);
        EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    }
    SetLastError(0);
    EXPECT_FALSE(Polygon(nullptr, p, 4));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    EXPECT_FALSE(Pie(reinterpret_cast<HDC>(pen), 0, 0, 9, 9, 9, 4, 4, 0));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    DeleteObject(pen);
}

// Polyline neither uses nor moves the current position, PolylineTo draws from it and leaves it
// at its last point. PolyBezier leaves it too, as documented (Wine moves it to the last point).
TEST(figures, the_current_position_is_used_and_left_as_documented) {
    figure_canvas c(20, 20);
    MoveToEx(c.dc(), 7, 7, nullptr);
    const POINT line[] = {{0, 5}, {10, 5}};
    POINT at{};
    Polyline(c.dc(), line, 2);
    GetCurrentPositionEx(c.dc(), &at);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y}), (std::vector<LONG>{7, 7}));
    const POINT curve[] = {{0, 5}, {3, 5}, {7, 5}, {10, 5}};
    PolyBezier(c.dc(), curve, 4);
    GetCurrentPositionEx(c.dc(), &at);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y}), (std::vector<LONG>{7, 7}));
    EXPECT_EQ(c.mask(0, 5, 11, 6, black, white), "##########.\n") << "the last pixel is left";
    const POINT to[] = {{7, 15}};
    EXPECT_TRUE(PolylineTo(c.dc(), to, 1));
    GetCurrentPositionEx(c.dc(), &at);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y}), (std::vector<LONG>{7, 15}));
    EXPECT_EQ(c.at(7, 10), black);
}

TEST(figures, arcs_run_counter_clockwise_from_ray_to_ray_unless_told_otherwise) {
    figure_canvas ccw(24, 24), cw(24, 24), full(24, 24), ellipse(24, 24);
    EXPECT_TRUE(Arc(ccw.dc(), 1, 1, 22, 22, 30, 11, 11, 0));
    EXPECT_EQ(ccw.at(21, 11), black);
    EXPECT_EQ(ccw.at(13, 1), black);
    EXPECT_EQ(ccw.at(11, 1), white) << "the end is not drawn";
    EXPECT_EQ(ccw.at(12, 1), white) << "nor the outline pixel nearest the end point";
    EXPECT_EQ(ccw.at(1, 11), white);
    EXPECT_EQ(ccw.at(11, 21), white);
    EXPECT_EQ(SetArcDirection(cw.dc(), AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(GetArcDirection(cw.dc()), AD_CLOCKWISE);
    Arc(cw.dc(), 1, 1, 22, 22, 30, 11, 11, 0);
    EXPECT_EQ(cw.at(14, 1), white);
    EXPECT_EQ(cw.at(1, 11), black);
    EXPECT_EQ(cw.at(11, 21), black);
    // Start and end on one ray: the whole outline.
    Arc(full.dc(), 1, 1, 22, 22, 30, 11, 30, 11);
    Ellipse(ellipse.dc(), 1, 1, 22, 22);
    EXPECT_EQ(full.all(), ellipse.all());
}

// An arc stops short of the outline pixel nearest its end point even when that leaves nothing:
// a sweep whose start pixel is that nearest pixel draws no pixel at all, in either direction,
// while a sweep that reaches one pixel further draws that one pixel.
TEST(figures, short_arcs_stop_short_of_their_end_even_when_nothing_is_left) {
    struct short_arc {
        int direction;
        RECT box;
        POINT start, end;
        std::vector<POINT> lit;
    };
    const short_arc cases[] = {
        {AD_CLOCKWISE, {19, 43, 42, 21}, {26, 47}, {24, 47}, {}},
        {AD_COUNTERCLOCKWISE, {19, 27, 10, 40}, {10, 0}, {8, 1}, {}},
        {AD_CLOCKWISE, {6, 19, 34, 6}, {0, 1}, {0, -1}, {}},
        {AD_COUNTERCLOCKWISE, {22, 22, 43, 6}, {47, 23}, {49, 22}, {}},
        {AD_CLOCKWISE, {40, 7, 5, 30}, {47, 19}, {45, 20}, {}},
        {AD_COUNTERCLOCKWISE, {16, 40, 29, 4}, {0, 18}, {-2, 20}, {}},
        {AD_COUNTERCLOCKWISE, {7, 7, 34, 38}, {14, 0}, {12, 0}, {{16, 8}}},
        {AD_COUNTERCLOCKWISE, {8, 27, 39, 38}, {47, 26}, {48, 25}, {{35, 29}}},
    };
    for (const auto& c : cases) {
        figure_canvas drawn(48, 48), expected(48, 48);
        SetArcDirection(drawn.dc(), c.direction);
        EXPECT_TRUE(Arc(drawn.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom, c.start.x,
                        c.start.y, c.end.x, c.end.y));
        for (const POINT p : c.lit) SetPixel(expected.dc(), p.x, p.y, black);
        EXPECT_EQ(drawn.all(), expected.all())
            << "box " << c.box.left << "," << c.box.top << " " << c.box.right << "," << c.box.bottom
            << " from " << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y
            << " direction " << c.direction;
    }
}

// A ray through the centre of an outline pixel: the pixel counts as lying a hair west of its
// centre. Where the arc runs east (the lower half counter-clockwise, the upper half clockwise)
// it is passed before the ray: left out at the start, kept up to the end, where the arc stops
// short of it; elsewhere it lies past the ray: kept at the start, and at the end left out with
// the pixel before it. The 5 x 5 window around each such pixel, box (10,10)-(31,25).
TEST(figures, pixels_exactly_on_a_ray_belong_to_the_side_west_of_it) {
    struct on_ray {
        int direction;
        POINT start, end;
        POINT window;
        const char* mask;
    };
    const on_ray cases[] = {
        {AD_COUNTERCLOCKWISE, {47, 17}, {44, 25}, {27, 18}, ".....\n.....\n.....\n.#...\n#....\n"},
        {AD_COUNTERCLOCKWISE, {47, 17}, {20, 44}, {18, 22}, ".....\n.....\n##...\n.....\n.....\n"},
        {AD_COUNTERCLOCKWISE, {47, 17}, {4, 33}, {12, 21}, "#....\n.#...\n.....\n.....\n.....\n"},
        {AD_COUNTERCLOCKWISE, {47, 17}, {44, 5}, {26, 11}, ".....\n.....\n.....\n.....\n....#\n"},
        {AD_COUNTERCLOCKWISE, {47, 17}, {4, 9}, {10, 11}, "....#\n.....\n.....\n.....\n.....\n"},
        {AD_COUNTERCLOCKWISE, {4, 4}, {47, 17}, {28, 15}, ".....\n.....\n.....\n..#..\n..#..\n"},
        {AD_CLOCKWISE, {47, 17}, {20, 4}, {18, 8}, ".....\n.....\n##...\n.....\n.....\n"},
        {AD_CLOCKWISE, {47, 17}, {44, 9}, {26, 11}, "#....\n.#...\n..#..\n.....\n.....\n"},
        {AD_CLOCKWISE, {47, 17}, {20, 44}, {18, 22}, ".....\n.....\n....#\n.....\n.....\n"},
        {AD_CLOCKWISE, {47, 17}, {4, 25}, {10, 19}, ".....\n.....\n.....\n.....\n....#\n"},
        {AD_COUNTERCLOCKWISE, {44, 25}, {47, 17}, {27, 18}, "...#.\n...#.\n.....\n.....\n.....\n"},
        {AD_COUNTERCLOCKWISE, {4, 9}, {47, 17}, {10, 11}, ".....\n.....\n..#..\n.#...\n#....\n"},
        {AD_CLOCKWISE, {20, 4}, {47, 17}, {18, 8}, ".....\n.....\n...##\n.....\n.....\n"},
        {AD_CLOCKWISE, {20, 44}, {47, 17}, {18, 22}, ".....\n.....\n###..\n.....\n.....\n"},
    };
    for (const auto& c : cases) {
        figure_canvas drawn(48, 48);
        SetArcDirection(drawn.dc(), c.direction);
        Arc(drawn.dc(), 10, 10, 31, 25, c.start.x, c.start.y, c.end.x, c.end.y);
        EXPECT_EQ(drawn.mask(c.window.x, c.window.y, c.window.x + 5, c.window.y + 5, black, white),
                  c.mask)
            << "from " << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y
            << " direction " << c.direction;
    }
}

TEST(figures, arc_to_and_angle_arc_draw_from_the_position_and_leave_it_at_the_arc_end) {
    figure_canvas c(40, 40);
    MoveToEx(c.dc(), 0, 11, nullptr);
    EXPECT_TRUE(ArcTo(c.dc(), 1, 1, 22, 22, 30, 11, 11, 0));
    POINT at{};
    GetCurrentPositionEx(c.dc(), &at);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y}), (std::vector<LONG>{11, 1})) << "on the ellipse";
    EXPECT_EQ(c.at(5, 11), black) << "the line to the arc's start";

    // AngleArc's direction is its sweep's sign; SetArcDirection does not touch it. A sweep of
    // whole turns draws the whole circle.
    figure_canvas a(24, 24);
    SetArcDirection(a.dc(), AD_CLOCKWISE);
    MoveToEx(a.dc(), 11, 11, nullptr);
    EXPECT_TRUE(AngleArc(a.dc(), 11, 11, 9, 45, 720));
    GetCurrentPositionEx(a.dc(), &at);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y}), (std::vector<LONG>{17, 5}));
    EXPECT_FALSE(AngleArc(a.dc(), 11, 11, 0x80000000u, 0, 90));
    EXPECT_TRUE(AngleArc(a.dc(), 5, 6, 0, 0, 90));
    GetCurrentPositionEx(a.dc(), &at);
    EXPECT_EQ((std::vector<LONG>{at.x, at.y}), (std::vector<LONG>{5, 6}));
}

TEST(figures, pies_and_chords_close_their_arcs_and_fill_with_the_brush) {
    figure_canvas pie(24, 24), chord(24, 24);
    SelectObject(pie.dc(), GetStockObject(GRAY_BRUSH));
    SelectObject(chord.dc(), GetStockObject(GRAY_BRUSH));
    // The upper right quarter.
    EXPECT_TRUE(Pie(pie.dc(), 1, 1, 22, 22, 30, 11, 11, 0));
    EXPECT_TRUE(Chord(chord.dc(), 1, 1, 22, 22, 30, 11, 11, 0));
    const COLORREF grey = RGB(128, 128, 128);
    EXPECT_EQ(pie.at(11, 6), black) << "the radius up to the top";
    EXPECT_EQ(pie.at(16, 11), black) << "the radius out to the right";
    EXPECT_EQ(pie.at(15, 7), grey);
    EXPECT_EQ(pie.at(8, 8), white);
    EXPECT_EQ(chord.at(16, 6), black) << "the chord";
    EXPECT_EQ(chord.at(17, 5), grey);
    EXPECT_EQ(chord.at(14, 9), white);
}

// Each corner is the matching quarter of Ellipse(L, T, L + w, T + h).
TEST(figures, round_rect_corners_are_ellipse_quarters) {
    figure_canvas rounded(24, 16), ellipse(24, 16);
    EXPECT_TRUE(RoundRect(rounded.dc(), 1, 1, 21, 13, 6, 6));
    Ellipse(ellipse.dc(), 1, 1, 7, 7);
    EXPECT_EQ(rounded.mask(0, 0, 4, 4, black, white), ellipse.mask(0, 0, 4, 4, black, white));
    EXPECT_EQ(
        rounded.mask(0, 1, 23, 4, black, white),
        rows({"...################....", "..#................#...", ".#..................#.."}));
    figure_canvas flat(24, 16);
    RoundRect(flat.dc(), 1, 1, 21, 13, 8, 4);
    EXPECT_EQ(flat.mask(0, 1, 23, 3, black, white),
              rows({"...################....", ".##................##.."}));
}

// Corners under 3 pixels either way (after their sign is dropped and they are held to the box)
// make the figure a plain Rectangle, with all that Rectangle does: without a pen the brush stops
// one pixel short on the right and below, and wide pens join as on a rectangle.
TEST(figures, round_rect_with_square_corners_is_a_rectangle) {
    struct look {
        const char* name;
        int pen_style, pen_width;
        bool brush;
    };
    const look looks[] = {{"null pen, brush", PS_NULL, 1, true},
                          {"pen, brush", PS_SOLID, 1, true},
                          {"wide pen, no brush", PS_SOLID, 3, false},
                          {"inside frame, brush", PS_INSIDEFRAME, 4, true}};
    const int corners[][2] = {{0, 0}, {2, 9}, {9, 2}, {1, 1}, {-2, 6}, {6, 40}};
    for (const look& l : looks)
        for (const auto& corner : corners) {
            figure_canvas rounded(16, 12), square(16, 12);
            for (const figure_canvas* c : {&rounded, &square}) {
                SelectObject(c->dc(), CreatePen(l.pen_style, l.pen_width, black));
                SelectObject(c->dc(), GetStockObject(l.brush ? BLACK_BRUSH : NULL_BRUSH));
            }
            // The box is 2 pixels high for the last corner: held to the box, 2 again.
            const int bottom = corner[1] == 40 ? 4 : 10;
            EXPECT_TRUE(RoundRect(rounded.dc(), 2, 2, 13, bottom, corner[0], corner[1]));
            Rectangle(square.dc(), 2, 2, 13, bottom);
            EXPECT_EQ(rounded.all(), square.all())
                << l.name << ", corners " << corner[0] << " x " << corner[1];
            for (const figure_canvas* c : {&rounded, &square})
                DeleteObject(SelectObject(c->dc(), GetStockObject(BLACK_PEN)));
        }
    figure_canvas filled(8, 6);
    filled.fill_only();
    RoundRect(filled.dc(), 1, 1, 7, 5, 2, 5);
    EXPECT_EQ(filled.all(),
              rows({"........", ".#####..", ".#####..", ".#####..", "........", "........"}));
}

// A figure drawn with a wide pen looks the same through a small surface as the matching part of
// it on a large one: what lies beyond the surface neither shows nor draws strokes across it.
TEST(figures, wide_figures_seen_through_a_small_surface_are_the_part_of_the_whole) {
    using figure = void (*)(HDC, int dx, int dy);
    const struct {
        const char* name;
        figure draw;
    } figures[] = {
        {"round rect", [](HDC dc, int dx,
                          int dy) { RoundRect(dc, 20 - dx, 20 - dy, 180 - dx, 150 - dy, 40, 30); }},
        {"ellipse",
         [](HDC dc, int dx, int dy) { Ellipse(dc, 20 - dx, 20 - dy, 180 - dx, 150 - dy); }},
        {"pie",
         [](HDC dc, int dx, int dy) {
             Pie(dc, 20 - dx, 20 - dy, 180 - dx, 150 - dy, 180 - dx, 20 - dy, 20 - dx, 150 - dy);
         }},
        {"chord",
         [](HDC dc, int dx, int dy) {
             Chord(dc, 20 - dx, 20 - dy, 180 - dx, 150 - dy, 20 - dx, 60 - dy, 180 - dx, 100 - dy);
         }},
        {"rectangle",
         [](HDC dc, int dx, int dy) { Rectangle(dc, 20 - dx, 20 - dy, 180 - dx, 150 - dy); }},
    };
    // Windows onto the whole: across one edge, across a corner, inside the figure, beyond it.
    const RECT windows[] = {{0, 100, 200, 170},
                            {140, 110, 200, 170},
                            {60, 60, 140, 110},
                            {150, 0, 200, 60},
                            {0, 0, 40, 40}};
    for (const auto& f : figures) {
        for (int width : {3, 8}) {
            figure_canvas whole(200, 170);
            HPEN pen = CreatePen(PS_SOLID, width, black);
            SelectObject(whole.dc(), pen);
            f.draw(whole.dc(), 0, 0);
            for (const RECT& w : windows) {
                figure_canvas part(w.right - w.left, w.bottom - w.top);
                SelectObject(part.dc(), pen);
                f.draw(part.dc(), w.left, w.top);
                EXPECT_EQ(part.all(), whole.mask(w.left, w.top, w.right, w.bottom, black, white))
                    << f.name << ", width " << width << ", window at " << w.left << "," << w.top;
                SelectObject(part.dc(), GetStockObject(BLACK_PEN));
            }
            SelectObject(whole.dc(), GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
    }
}

// Where Wine's elliptic regions go their own way, they are the inside of the ellipse figure on
// the region's box, as the figures are: a region box 2 pixels wide is the whole box (Wine keeps
// its middle rows only, and adds rows across the whole surface), and a tall narrow ellipse keeps
// its top and bottom rows (Wine's loses them, as its outline does).
TEST(figures, thin_elliptic_regions_are_the_inside_of_the_figure) {
    const struct {
        RECT box;
        std::string mask;
    } cases[] = {
        {{1, 1, 4, 6}, rows({".....", ".##..", ".##..", ".##..", ".##..", "....."})},
        {{1, 1, 5, 12},
         rows({".....", "..#..", "..#..", ".###.", ".###.", ".###.", ".###.", ".###.", ".###.",
               "..#..", "..#..", "....."})},
    };
    for (const auto& c : cases) {
        figure_canvas painted(5, c.box.bottom);
        HRGN shape = CreateEllipticRgnIndirect(&c.box);
        EXPECT_TRUE(FillRgn(painted.dc(), shape, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
        EXPECT_EQ(painted.all(), c.mask) << c.box.right - c.box.left << " wide";
        DeleteObject(shape);
    }
}

// Region shapes are one pixel smaller to the right and below than the figures.
TEST(figures, regions_of_figure_shapes) {
    HRGN ellipse = CreateEllipticRgn(1, 1, 11, 9);
    figure_canvas painted(13, 10);
    SelectClipRgn(painted.dc(), ellipse);
    painted.fill(black);
    EXPECT_EQ(painted.all(),
              rows({".............", "...#####.....", "..#######....", ".#########...",
                    ".#########...", ".#########...", "..#######....", "...#####.....",
                    ".............", "............."}));
    RECT box{};
    const RECT r{11, 9, 1, 1};
    HRGN reversed = CreateEllipticRgnIndirect(&r);
    EXPECT_EQ(GetRgnBox(reversed, &box), COMPLEXREGION);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{1, 1, 10, 8}));
    HRGN rounded = CreateRoundRectRgn(1, 1, 21, 13, 6, 6);
    GetRgnBox(rounded, &box);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{1, 1, 20, 12}));
    HRGN square = CreateRoundRectRgn(1, 1, 21, 13, 0, 0);
    EXPECT_EQ(GetRgnBox(square, &box), SIMPLEREGION);
    const POINT triangle[] = {{0, 0}, {9, 0}, {0, 9}};
    HRGN flat = CreateEllipticRgn(1, 1, 1, 9);
    EXPECT_EQ(GetRgnBox(flat, &box), NULLREGION) << "no width holds nothing (Wine: a strip)";
    DeleteObject(flat);
    HRGN polygon = CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_EQ(GetRgnBox(polygon, &box), COMPLEXREGION);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{0, 0, 9, 9}));
    HRGN segment = CreatePolygonRgn(triangle, 2, 3);
    ASSERT_NE(segment, nullptr) << "two points and an unknown mode still make a region";
    EXPECT_EQ(GetRgnBox(segment, &box), NULLREGION);
    EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
    for (HRGN h : {ellipse, reversed, rounded, square, polygon, segment}) DeleteObject(h);
}

// Points at the ends of the int range, huge counts and widths: answered, never a crash or an
// allocation without bound.
TEST(figures, hostile_points_counts_and_widths) {
    figure_canvas c(16, 16);
    const POINT far[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Polygon(c.dc(), far, 3));
    EXPECT_EQ(c.at(2, 5), black);
    EXPECT_EQ(c.at(5, 2), white);
    SetLastError(0);
    EXPECT_FALSE(Polyline(c.dc(), far, INT_MAX)) << "more points than any program draws";
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
    HPEN huge = CreatePen(PS_SOLID, INT_MAX, RGB(0, 0, 255));
    SelectObject(c.dc(), huge);
    MoveToEx(c.dc(), 3, 3, nullptr);
    EXPECT_TRUE(LineTo(c.dc(), 9, 9));
    EXPECT_EQ(c.count(RGB(0, 0, 255)), 16 * 16) << "the band covers everything";
    EXPECT_TRUE(Arc(c.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 5, 5));
    EXPECT_TRUE(Arc(c.dc(), INT_MIN, 0, INT_MIN, 9, 0, 0, 5, 5)) << "a box of no width";
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(huge);
    // Region shapes whose corners meet at INT_MIN hold nothing.
    RECT box{};
    for (HRGN shape : {CreateEllipticRgn(INT_MIN, 0, INT_MIN, 9),
                       CreateRoundRectRgn(0, INT_MIN, 9, INT_MIN, 4, 4)}) {
        EXPECT_EQ(GetRgnBox(shape, &box), NULLREGION);
        DeleteObject(shape);
    }
}

} // namespace
} // namespace vuro::gdi
