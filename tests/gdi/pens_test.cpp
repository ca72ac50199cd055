// Pens as programs make and use them: what each style and width reads back and draws, extended
// pens and their refusals, the dash pattern across calls and around a rectangle, gaps in the
// background colour through the mix mode, wide bands and inside frames. Masks and values are
// what the same calls give under Wine on a 32-bpp bitmap.
#include "canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vuro::gdi {
namespace {

using test::canvas;
using test::rows;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

// A white canvas with the pen selected and no brush.
struct pen_canvas : canvas {
    pen_canvas(int width, int height, HPEN pen) : canvas(width, height, white), pen_(pen) {
        old_pen_ = SelectObject(dc(), pen);
        SelectObject(dc(), GetStockObject(NULL_BRUSH));
    }
    ~pen_canvas() {
        SelectObject(dc(), old_pen_);
        DeleteObject(pen_);
    }
    pen_canvas(const pen_canvas&) = delete;
    pen_canvas& operator=(const pen_canvas&) = delete;

    [[nodiscard]] std::string row(int y, int left, int right) const {
        std::string r = mask(left, y, right, y + 1, black, white);
        r.pop_back();
        return r;
    }
    void line(int x0, int y0, int x1, int y1) const {
        MoveToEx(dc(), x0, y0, nullptr);
        LineTo(dc(), x1, y1);
    }

  private:
    HPEN pen_;
    HGDIOBJ old_pen_;
};

TEST(pens, every_style_and_width_reads_back_and_draws_as_gdi_does) {
    struct pen_case {
        int style, width;
        UINT read_style;
        LONG read_width;
        const char* first_24; // of a line from (0, 5) to the right, row 5
    };
    const pen_case cases[] = {
        {PS_SOLID, 0, PS_SOLID, 0, "########################"},
        {PS_DASH, 0, PS_DASH, 0, "##################......"},
        {PS_DASH, 1, PS_DASH, 1, "##################......"},
        {PS_DOT, 1, PS_DOT, 1, "###...###...###...###..."},
        {PS_DASHDOT, 0, PS_DASHDOT, 0, "#########......###......"},
        {PS_DASHDOTDOT, 0, PS_DASHDOTDOT, 0, "#########...###...###..."},
        // Wider dashed pens are solid pens of that width, as documented (Wine draws them solid
        // but reads back the dash style).
        {PS_DASH, 2, PS_SOLID, 2, "########################"},
        {PS_DASH, 5, PS_SOLID, 5, "########################"},
        {PS_INSIDEFRAME, 1, PS_INSIDEFRAME, 1, "########################"},
        {PS_NULL, 7, PS_NULL, 1, "........................"},
        {PS_SOLID, -5, PS_SOLID, 5, "########################"},
        {9, 0, PS_SOLID, 0, "########################"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        HPEN pen = CreatePen(c.style, c.width, black);
        ASSERT_NE(pen, nullptr);
        LOGPEN lp{};
        EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, c.read_style);
        EXPECT_EQ(lp.lopnWidth.x, c.read_width);
        const pen_canvas on(40, 11, pen);
        on.line(0, 5, 30, 5);
        EXPECT_EQ(on.row(5, 0, 24), c.first_24);
    }
}

TEST(pens, extended_pens_are_refused_as_gdi_refuses_them) {
    const LOGBRUSH solid{BS_SOLID, black, 0};
    const LOGBRUSH hatched{BS_HATCHED, black, HS_CROSS};
    const LOGBRUSH hollow{BS_NULL, 0, 0};
    const DWORD entries[17] = {2, 3, 5, 1};
    struct refusal {
        const char* name;
        DWORD style, width;
        const LOGBRUSH* brush;
        DWORD count;
        const DWORD* entries;
        DWORD error; // 0: none set
    };
    const refusal cases[] = {
        {"cosmetic width 0", PS_COSMETIC | PS_SOLID, 0, &solid, 0, nullptr,
         ERROR_INVALID_PARAMETER},
        {"cosmetic width 2", PS_COSMETIC | PS_SOLID, 2, &solid, 0, nullptr,
         ERROR_INVALID_PARAMETER},
        {"cosmetic hatched", PS_COSMETIC | PS_SOLID, 1, &hatched, 0, nullptr,
         ERROR_INVALID_PARAMETER},
        {"cosmetic hollow", PS_COSMETIC | PS_SOLID, 1, &hollow, 0, nullptr,
         ERROR_INVALID_PARAMETER},
        {"geometric alternate", PS_GEOMETRIC | PS_ALTERNATE, 3, &solid, 0, nullptr,
         ERROR_INVALID_PARAMETER},
        {"user style of 17", PS_COSMETIC | PS_USERSTYLE, 1, &solid, 17, entries,
         ERROR_INVALID_PARAMETER},
        {"entries without a user style", PS_COSMETIC | PS_SOLID, 1, &solid, 2, entries,
         ERROR_INVALID_PARAMETER},
        {"user style without entries", PS_COSMETIC | PS_USERSTYLE, 1, &solid, 2, nullptr,
         ERROR_INVALID_PARAMETER},
        {"style 9", PS_COSMETIC | 9, 1, &solid, 0, nullptr, ERROR_INVALID_PARAMETER},
        {"type 0x20000", 0x20000, 1, &solid, 0, nullptr, ERROR_INVALID_PARAMETER},
        {"no brush", PS_COSMETIC | PS_SOLID, 1, nullptr, 0, nullptr, ERROR_INVALID_PARAMETER},
        {"user style count 0", PS_COSMETIC | PS_USERSTYLE, 1, &solid, 0, entries, 0},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(ExtCreatePen(c.style, c.width, c.brush, c.count, c.entries), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // Accepted: sixteen entries, a geometric pen of width 0 or with a hatched brush.
    for (HPEN pen : {ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &solid, 16, entries),
                     ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 0, &solid, 0, nullptr),
                     ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 4, &hatched, 0, nullptr)}) {
        EXPECT_NE(pen, nullptr);
        DeleteObject(pen);
    }
}

TEST(pens, get_object_of_an_extended_pen_gives_its_style_word_and_entries) {
    const LOGBRUSH brush{BS_SOLID, RGB(1, 2, 3), 0};
    const DWORD style = PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER;
    HPEN pen = ExtCreatePen(style, 7, &brush, 0, nullptr);
    EXTLOGPEN elp{};
    EXPECT_EQ(GetObjectA(pen, 0, nullptr), 28);
    EXPECT_EQ(GetObjectA(pen, sizeof(LOGPEN), &elp), 0) << "a LOGPEN's room is too little";
    EXPECT_EQ(GetObjectA(pen, sizeof elp, &elp), 28);
    EXPECT_EQ(elp.elpPenStyle, style);
    EXPECT_EQ(elp.elpWidth, 7u);
    EXPECT_EQ(elp.elpColor, RGB(1, 2, 3));
    EXPECT_EQ(elp.elpNumEntries, 0u);
    DeleteObject(pen);

    const DWORD entries[] = {2, 3, 5, 1};
    HPEN user = ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 4, entries);
    unsigned char buffer[64] = {};
    EXPECT_EQ(GetObjectA(user, sizeof buffer, buffer), 28 + 16);
    const auto* read = reinterpret_cast<const EXTLOGPEN*>(buffer);
    EXPECT_EQ(read->elpNumEntries, 4u);
    EXPECT_EQ(read->elpStyleEntry[2], 5u);
    DeleteObject(user);
}

// A cosmetic user style unit is three pixels; PS_ALTERNATE lights every other pixel from the
// start of each call and never paints its gaps.
TEST(pens, user_styles_and_alternate_pixels) {
    const LOGBRUSH brush{BS_SOLID, black, 0};
    const DWORD entries[] = {2, 3, 5, 1};
    const pen_canvas user(40, 3, ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 4, entries));
    SetBkMode(user.dc(), TRANSPARENT);
    user.line(0, 1, 39, 1);
    EXPECT_EQ(user.row(1, 0, 36), "######.........###############...###");

    const pen_canvas alternate(16, 3,
                               ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr));
    SetBkColor(alternate.dc(), RGB(255, 0, 0));
    alternate.line(0, 1, 7, 1);
    LineTo(alternate.dc(), 14, 1);
    EXPECT_EQ(alternate.row(1, 0, 16), "#.#.#.##.#.#.#..");
}

// Separate LineTo calls start the pattern again; one Polyline carries it on.
TEST(pens, the_pattern_restarts_per_line_to_and_runs_on_through_a_polyline) {
    const pen_canvas steps(110, 3, CreatePen(PS_DASH, 0, black));
    SetBkMode(steps.dc(), TRANSPARENT);
    MoveToEx(steps.dc(), 0, 1, nullptr);
    for (int x = 10; x <= 100; x += 10) LineTo(steps.dc(), x, 1);
    EXPECT_EQ(steps.row(1, 0, 100), std::string(100, '#'));

    const pen_canvas one(110, 3, CreatePen(PS_DASH, 0, black));
    SetBkMode(one.dc(), TRANSPARENT);
    POINT points[11];
    for (int i = 0; i <= 10; ++i) points[i] = {10 * i, 1};
    EXPECT_TRUE(Polyline(one.dc(), points, 11));
    std::string expected;
    while (expected.size() < 100) expected += "##################......";
    EXPECT_EQ(one.row(1, 0, 100), expected.substr(0, 100));
}

// The gaps are the background colour, through the mix mode: XOR of black dots on white leaves
// the dots white, and a red background in the gaps XORs white into cyan.
TEST(pens, opaque_gaps_are_painted_through_the_mix_mode) {
    const pen_canvas on(20, 3, CreatePen(PS_DOT, 0, black));
    SetBkColor(on.dc(), RGB(255, 0, 0));
    SetROP2(on.dc(), R2_XORPEN);
    on.line(0, 1, 12, 1);
    EXPECT_EQ(on.at(0, 1), white);
    EXPECT_EQ(on.at(3, 1), RGB(0, 255, 255));
    EXPECT_EQ(on.at(12, 1), white) << "the end point is not drawn";
}

TEST(pens, a_dashed_rectangle_runs_one_pattern_around_from_its_arc_direction) {
    const pen_canvas ccw(41, 12, CreatePen(PS_DASH, 0, black));
    SetBkMode(ccw.dc(), TRANSPARENT);
    Rectangle(ccw.dc(), 0, 0, 40, 12);
    EXPECT_EQ(ccw.row(0, 0, 41), "################......##################.");
    EXPECT_EQ(ccw.row(2, 0, 41), "#......................................#.");
    EXPECT_EQ(ccw.row(3, 0, 41), ".......................................#.");
    EXPECT_EQ(ccw.row(9, 0, 41), "#........................................");
    EXPECT_EQ(ccw.row(11, 0, 41), "################......##################.");
}

// Wide pens: centred bands with round caps and joins; PS_INSIDEFRAME keeps a bounded figure's
// band inside its box but leaves polygons and lines alone.
TEST(pens, wide_pens_stroke_and_inside_frames_shrink_bounded_figures) {
    for (int width : {4, 5}) {
        const pen_canvas wide(50, 40, CreatePen(PS_SOLID, width, black));
        Rectangle(wide.dc(), 10, 10, 40, 30);
        const int far = width == 5 ? 41 : 40;
        EXPECT_EQ(wide.row(9, 0, 50).find('#'), 8u) << width;
        EXPECT_EQ(wide.row(12, 0, 50).rfind('#'), static_cast<std::size_t>(far)) << width;
        EXPECT_EQ(wide.at(8, 8), white) << "the round join leaves the corner pixel";
    }
    for (int width = 2; width <= 6; ++width) {
        const pen_canvas frame(50, 40, CreatePen(PS_INSIDEFRAME, width, black));
        Rectangle(frame.dc(), 10, 10, 40, 30);
        Ellipse(frame.dc(), 10, 10, 40, 30);
        int left = 50, right = -1, top = 40, bottom = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                if (frame.at(x, y) == black) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{10, 10, 39, 29}))
            << width;
    }
    const pen_canvas polygon(50, 40, CreatePen(PS_INSIDEFRAME, 5, black));
    const POINT corners[] = {{10, 10}, {39, 10}, {39, 29}, {10, 29}};
    Polygon(polygon.dc(), corners, 4);
    EXPECT_EQ(polygon.row(9, 0, 50).find('#'), 8u) << "polygons are not shrunk";
}

// A wide pen strokes an ellipse as the round rectangle whose corners are its whole box: the
// band's rows are not symmetric left to right, as the pen's path goes round the box.
TEST(pens, a_wide_ellipse_is_stroked_as_its_whole_round_rectangle) {
    const pen_canvas three(15, 12, CreatePen(PS_SOLID, 3, black));
    Ellipse(three.dc(), 3, 3, 12, 9);
    EXPECT_EQ(three.mask(0, 0, 15, 12, black, white),
              rows({"...............", "...............", ".....#######...", "...##########..",
                    "..##########...", "..#####..####..", "..#####..####..", "..##########...",
                    "...##########..", ".....#######...", "...............", "..............."}));
    const pen_canvas four(14, 10, CreatePen(PS_SOLID, 4, black));
    Ellipse(four.dc(), 3, 3, 11, 7);
    EXPECT_EQ(four.mask(0, 0, 14, 10, black, white),
              rows({"..............", "....#####.....", "..#########...", ".###########..",
                    ".###########..", ".###########..", "..#########...", "....#######...",
                    "..............", ".............."}));
    // Three rows high: the path goes out along the middle row's ends and comes back.
    const pen_canvas flat(18, 9, CreatePen(PS_SOLID, 4, black));
    Ellipse(flat.dc(), 3, 3, 15, 6);
    EXPECT_EQ(flat.mask(0, 0, 18, 9, black, white),
              rows({"..................", "....#########.....", "..#############...",
                    ".###############..", ".###############..", "..#############...",
                    "....###########...", "..................", ".................."}));
    for (int width : {2, 5, 6, 9})
        for (const RECT box : {RECT{6, 6, 40, 20}, RECT{6, 6, 19, 31}, RECT{5, 7, 33, 30}}) {
            const pen_canvas ellipse(46, 40, CreatePen(PS_SOLID, width, black));
            const pen_canvas rounded(46, 40, CreatePen(PS_SOLID, width, black));
            Ellipse(ellipse.dc(), box.left, box.top, box.right, box.bottom);
            RoundRect(rounded.dc(), box.left, box.top, box.right, box.bottom, box.right - box.left,
                      box.bottom - box.top);
            EXPECT_EQ(ellipse.mask(0, 0, 46, 40, black, white),
                      rounded.mask(0, 0, 46, 40, black, white))
                << "width " << width << ", box " << box.right - box.left << " x "
                << box.bottom - box.top;
        }
}

// A wide inside-frame pen draws a round rectangle as a plain pen of its width draws the one on
// the box it shrinks to (by half the width, the odd pixel on the left and above), its corners
// held to that box; the brush fills inside that figure's outline. Whether the corners are square
// is still decided on the whole box.
TEST(pens, an_inside_frame_round_rect_is_the_plain_one_of_the_shrunk_box) {
    const struct {
        int width;
        RECT box;
        int corner_width, corner_height;
    } cases[] = {{4, {4, 4, 26, 14}, 8, 8},  {6, {3, 3, 22, 19}, 16, 16},
                 {3, {5, 2, 25, 13}, 6, 6},  {5, {2, 2, 30, 20}, 40, 40},
                 {8, {3, 4, 31, 30}, 13, 9}, {7, {4, 3, 30, 24}, 20, 15}};
    for (const auto& c : cases) {
        const int before = c.width / 2, after = c.width - 1 - c.width / 2;
        const pen_canvas framed(36, 34, CreatePen(PS_INSIDEFRAME, c.width, black));
        const pen_canvas plain(36, 34, CreatePen(PS_SOLID, c.width, black));
        for (const pen_canvas* canvas : {&framed, &plain})
            SelectObject(canvas->dc(), GetStockObject(GRAY_BRUSH));
        RoundRect(framed.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom, c.corner_width,
                  c.corner_height);
        RoundRect(plain.dc(), c.box.left + before, c.box.top + before, c.box.right - after,
                  c.box.bottom - after, c.corner_width, c.corner_height);
        EXPECT_EQ(framed.mask(0, 0, 36, 34, black, white), plain.mask(0, 0, 36, 34, black, white))
            << "width " << c.width << ", corners " << c.corner_width << " x " << c.corner_height;
        EXPECT_EQ(framed.mask(0, 0, 36, 34, RGB(128, 128, 128), white),
                  plain.mask(0, 0, 36, 34, RGB(128, 128, 128), white))
            << "the inside, width " << c.width;
    }
}

// The width is in logical units: a viewport twice the window draws it twice as wide.
TEST(pens, a_wide_pen_scales_with_the_mapping) {
    const pen_canvas scaled(60, 40, CreatePen(PS_SOLID, 3, black));
    SetMapMode(scaled.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(scaled.dc(), 1, 1, nullptr);
    SetViewportExtEx(scaled.dc(), 2, 2, nullptr);
    scaled.line(5, 10, 25, 10);
    int rows_lit = 0;
    for (int y = 0; y < 40; ++y) rows_lit += scaled.at(30, y) == black;
    EXPECT_EQ(rows_lit, 6);
}

// The runs of lit pixels in a row, as "first..last" items.
std::string runs_of(const std::string& row, std::size_t most) {
    std::string runs;
    std::size_t found = 0;
    for (std::size_t x = 0; x < row.size() && found < most; ++x) {
        if (row[x] != '#' || (x > 0 && row[x - 1] == '#')) continue;
        std::size_t end = x;
        while (end + 1 < row.size() && row[end + 1] == '#') ++end;
        runs += std::to_string(x) + ".." + std::to_string(end) + " ";
        ++found;
    }
    return runs;
}

HPEN geometric_pen(DWORD style, int width) {
    const LOGBRUSH brush{BS_SOLID, black, 0};
    return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, 0, nullptr);
}

// Geometric styles: dashes 3 widths long and gaps of one, dots one; round and square caps
// reach half the width beyond each end, which comes out of the dashes (a dot is its caps
// alone). Gaps are never painted, even OPAQUE. A pen of CreatePen draws solid whatever its style.
TEST(pens, geometric_dashes_scale_with_the_width_and_give_their_caps_reach) {
    struct style_case {
        DWORD style;
        const char* centre_runs; // row 20 of (10,20)-(200,20), width 4
        const char* edge_runs;   // row 18
    };
    const style_case cases[] = {
        {PS_DASH | PS_ENDCAP_FLAT, "10..21 26..37 42..53 58..69 ", "10..21 26..37 "},
        {PS_DASH | PS_ENDCAP_SQUARE, "8..19 24..35 40..51 56..67 ", "8..19 24..35 "},
        {PS_DASH | PS_ENDCAP_ROUND, "8..19 24..35 40..51 56..67 ", "9..18 25..34 "},
        {PS_DOT | PS_ENDCAP_FLAT, "10..13 18..21 26..29 34..37 ", "10..13 18..21 "},
        {PS_DASHDOT | PS_ENDCAP_FLAT, "10..21 26..29 34..45 50..53 ", "10..21 26..29 "},
        {PS_DASHDOT | PS_ENDCAP_SQUARE, "8..19 24..27 32..43 48..51 ", "8..19 24..27 "},
        {PS_DASHDOT | PS_ENDCAP_ROUND, "8..19 24..27 32..43 48..51 ", "9..18 25..26 "},
        // Where every dash is a dot of caps alone, only a segment's first is drawn.
        {PS_DOT | PS_ENDCAP_SQUARE, "8..11 ", "8..11 "},
        {PS_DOT | PS_ENDCAP_ROUND, "8..11 ", "9..10 "},
    };
    for (const auto& c : cases) {
        const pen_canvas dashes(210, 30, geometric_pen(c.style, 4));
        SetBkMode(dashes.dc(), OPAQUE);
        SetBkColor(dashes.dc(), RGB(255, 0, 0));
        dashes.line(10, 20, 200, 20);
        EXPECT_EQ(runs_of(dashes.row(20, 0, 210), 4), c.centre_runs) << std::hex << c.style;
        EXPECT_EQ(runs_of(dashes.row(18, 0, 210), 2), c.edge_runs) << std::hex << c.style;
        EXPECT_EQ(dashes.at(23, 20), RGB(255, 255, 255))
            << "no gap painted " << std::hex << c.style;
    }
    // A dash that begins exactly at the line's end is drawn there as its caps alone.
    const pen_canvas at_end(210, 30, geometric_pen(PS_DASH | PS_ENDCAP_SQUARE, 4));
    at_end.line(10, 20, 202, 20);
    EXPECT_EQ(at_end.row(20, 160, 210), "####....############....############....####......");

    const pen_canvas created(60, 8, CreatePen(PS_DASH, 3, black));
    created.line(5, 3, 55, 3);
    EXPECT_EQ(runs_of(created.row(3, 0, 60), 4), "4..56 ");
}

// An extended geometric pen one pixel wide dashes by pixels as the cosmetic line does, in its
// own runs (3 and 1 for a dash; user entries as pixels), and leaves its gaps even OPAQUE.
TEST(pens, a_geometric_pen_one_pixel_wide_dashes_by_pixels) {
    const LOGBRUSH brush{BS_SOLID, black, 0};
    const DWORD entries[] = {2, 3, 5, 1};
    struct one_pixel_case {
        HPEN pen;
        const char* row; // (2,3)-(60,3), x 0..63
    };
    const one_pixel_case cases[] = {
        {geometric_pen(PS_DASH, 1),
         "..###.###.###.###.###.###.###.###.###.###.###.###.###.###.##...."},
        {ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, &brush, 4, entries),
         "..##...#####.##...#####.##...#####.##...#####.##...#####.##....."},
        {geometric_pen(PS_DASHDOTDOT, 1),
         "..###.#.#.###.#.#.###.#.#.###.#.#.###.#.#.###.#.#.###.#.#.##...."},
    };
    for (const auto& c : cases) {
        const pen_canvas one(64, 8, c.pen);
        SetBkMode(one.dc(), OPAQUE);
        SetBkColor(one.dc(), RGB(255, 0, 0));
        one.line(2, 3, 60, 3);
        EXPECT_EQ(one.row(3, 0, 64), c.row);
    }
}

// Along a slanted line the dashes lie at their true length; a dash that runs over a vertex is
// joined there by the pen's join; the pattern moves on by each segment's whole pixels and
// starts again with each LineTo.
TEST(pens, geometric_dashes_run_on_over_vertices_at_true_lengths) {
    const pen_canvas slanted(42, 20, geometric_pen(PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3));
    slanted.line(2, 2, 40, 18);
    EXPECT_EQ(slanted.mask(0, 0, 42, 20, black, white),
              rows({"..........................................",
                    "...###....................................",
                    "..#######.................................",
                    ".##########...............................",
                    "....#######...............................",
                    ".......###....##..........................",
                    ".............#####........................",
                    "............########......................",
                    "..............########....................",
                    "................######....................",
                    "..................###....###..............",
                    "........................#######...........",
                    ".......................##########.........",
                    "..........................#######.........",
                    ".............................###....##....",
                    "...................................#####..",
                    "..................................#######.",
                    "....................................#####.",
                    "......................................##..",
                    ".........................................."}));

    const pen_canvas corner(34, 23, geometric_pen(PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3));
    const POINT bend[] = {{4, 4}, {31, 4}, {31, 24}};
    Polyline(corner.dc(), bend, 3);
    EXPECT_EQ(
        corner.mask(26, 2, 34, 23, black, white),
        rows({"........", "..#####.", "..#####.", "..#####.", "....###.", "....###.", "....###.",
              "....###.", "........", "........", "........", "....###.", "....###.", "....###.",
              "....###.", "....###.", "....###.", "....###.", "....###.", "....###.", "........"}));

    // A dot that falls exactly on a vertex is drawn there, and the next segment goes on from it.
    const pen_canvas on_vertex(32, 42, geometric_pen(PS_DASHDOT | PS_ENDCAP_ROUND, 4));
    const POINT hook[] = {{10, 10}, {26, 10}, {26, 40}};
    Polyline(on_vertex.dc(), hook, 3);
    EXPECT_EQ(on_vertex.mask(4, 8, 32, 36, black, white),
              rows({".....##########......##.....", "....############....####....",
                    "....############....####....", ".....##########......##.....",
                    "............................", "............................",
                    "............................", "............................",
                    ".....................##.....", "....................####....",
                    "....................####....", "....................####....",
                    "....................####....", "....................####....",
                    "....................####....", "....................####....",
                    "....................####....", "....................####....",
                    "....................####....", ".....................##.....",
                    "............................", "............................",
                    "............................", "............................",
                    ".....................##.....", "....................####....",
                    "....................####....", ".....................##....."}));

    // Round caps close every dash, the last one's where the line ends inside it.
    const pen_canvas short_dashes(18, 15,
                                  geometric_pen(PS_DASH | PS_ENDCAP_ROUND | PS_JOIN_BEVEL, 2));
    const POINT steps[] = {{15, 12}, {12, 9}, {8, 10}};
    Polyline(short_dashes.dc(), steps, 3);
    EXPECT_EQ(short_dashes.mask(4, 8, 18, 13, black, white),
              rows({"....##........", "...###..##....", "...###..###...", "........####..",
                    ".........###.."}));

    const POINT dots[] = {{4, 6}, {30, 6}, {30, 30}};
    const pen_canvas polyline(33, 34, geometric_pen(PS_DOT | PS_ENDCAP_ROUND, 4));
    Polyline(polyline.dc(), dots, 3);
    const pen_canvas line_to(33, 34, geometric_pen(PS_DOT | PS_ENDCAP_ROUND, 4));
    line_to.line(4, 6, 30, 6);
    LineTo(line_to.dc(), 30, 30);
    EXPECT_EQ(polyline.mask(0, 4, 6, 8, black, white),
              rows({"...##.", "..####", "..####", "...##."}));
    EXPECT_EQ(polyline.mask(28, 10, 33, 14, black, white),
              rows({".##..", "####.", "####.", ".##.."}))
        << "the second segment's first dot, 32 pixels along";
    EXPECT_EQ(line_to.mask(28, 4, 33, 8, black, white), rows({".##..", "####.", "####.", ".##.."}))
        << "a LineTo starts with a dot";
}

} // namespace
} // namespace vuro::gdi
