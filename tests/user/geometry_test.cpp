// Frame geometry: outer size for a client size, the client with and without scroll bars, the
// part under every point of the frame, the scroll bar layout and the script's named points.
#include "user/windows/frame_geometry.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using vuro::user::frame_part;
using vuro::user::frame_shape;

// The style with both scroll bars that most tests here start from.
constexpr DWORD library_style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

// For a client of 640 x 400 the sizing frame adds 4 on every side and the caption 19 more at the
// top, so top is -23; a menu takes another 19, giving -42. The first two rows agree because scroll
// bar styles add nothing. The outer size is 648 x 427, which the tests below use as their window.
TEST(geometry, adjust_window_rect_adds_frame_and_caption_only) {
    struct row {
        DWORD style;
        BOOL menu;
        RECT expected;
    } rows[] = {
        {library_style, FALSE, {-4, -23, 644, 404}},
        {WS_OVERLAPPEDWINDOW, FALSE, {-4, -23, 644, 404}},
        {WS_OVERLAPPEDWINDOW, TRUE, {-4, -42, 644, 404}},
        {WS_POPUP | WS_DLGFRAME, FALSE, {-3, -3, 643, 403}},
        {WS_POPUP | WS_BORDER, FALSE, {-1, -1, 641, 401}},
        {WS_POPUP, FALSE, {0, 0, 640, 400}},
    };
    for (const auto& r : rows) {
        // Set anew for each row, since AdjustWindowRect changes the rectangle in place.
        RECT rect{0, 0, 640, 400};
        ASSERT_TRUE(AdjustWindowRect(&rect, r.style, r.menu));
        EXPECT_EQ(rect.left, r.expected.left) << std::hex << r.style;
        EXPECT_EQ(rect.top, r.expected.top) << std::hex << r.style;
        EXPECT_EQ(rect.right, r.expected.right) << std::hex << r.style;
        EXPECT_EQ(rect.bottom, r.expected.bottom) << std::hex << r.style;
    }
    EXPECT_FALSE(AdjustWindowRect(nullptr, library_style, FALSE));
}

// From 648 x 427 the frame leaves a client of {4, 23, 644, 423}. A vertical bar takes 17 from the
// right, to 627, and a horizontal one 17 from the bottom, to 406. The row at {10, 20} shows that
// the result is in the window's own coordinates: 10 + 4 = 14 and 20 + 23 = 43. The 24 x 44 window
// has just 16 x 17 left inside its frame, so it keeps all of it.
TEST(geometry, each_bar_in_view_takes_17_pixels_from_the_client) {
    struct row {
        DWORD style;
        RECT window;
        RECT client;
    } rows[] = {
        {library_style, {0, 0, 648, 427}, {4, 23, 627, 406}},
        {WS_OVERLAPPEDWINDOW | WS_VSCROLL, {0, 0, 648, 427}, {4, 23, 627, 423}},
        {WS_OVERLAPPEDWINDOW | WS_HSCROLL, {0, 0, 648, 427}, {4, 23, 644, 406}},
        {WS_OVERLAPPEDWINDOW, {10, 20, 658, 447}, {14, 43, 654, 443}},
        // No room for a bar: it takes nothing.
        {library_style, {0, 0, 24, 44}, {4, 23, 20, 40}},
        // A minimized window has no client area.
        {library_style | WS_MINIMIZE,
         {-32000, -32000, -31840, -31976},
         {-32000, -32000, -32000, -32000}},
    };
    for (const auto& r : rows) {
        // A minimized window gives an empty rectangle at its top left corner rather than an error.
        RECT client = vuro::user::client_for_window(r.window, r.style);
        EXPECT_EQ(client.left, r.client.left);
        EXPECT_EQ(client.top, r.client.top);
        EXPECT_EQ(client.right, r.client.right);
        EXPECT_EQ(client.bottom, r.client.bottom);
    }
}

// Ties the sizes used by the geometry functions to those GetSystemMetrics reports, so that a
// change to one without the other fails here.
TEST(geometry, the_frame_has_the_sizes_that_get_system_metrics_reports) {
    struct row {
        DWORD style;
        int thickness_metric;
    } frames[] = {
        {WS_OVERLAPPEDWINDOW, SM_CXFRAME},
        {WS_POPUP | WS_DLGFRAME, SM_CXDLGFRAME},
        {WS_POPUP | WS_BORDER, SM_CXBORDER},
    };
    for (const auto& f : frames)
        EXPECT_EQ(vuro::user::frame_thickness(f.style), GetSystemMetrics(f.thickness_metric))
            << std::hex << f.style;
    EXPECT_EQ(vuro::user::caption_height(WS_OVERLAPPEDWINDOW), GetSystemMetrics(SM_CYCAPTION));
    const frame_shape shape{648, 427, library_style, {0, 100, 0}, {0, 100, 0}};
    EXPECT_EQ(vuro::user::horizontal_bar(shape).height(), GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(vuro::user::vertical_bar(shape).width(), GetSystemMetrics(SM_CXVSCROLL));
    // A length of 200 is ample for two arrows and a thumb, 51 pixels together, so the full sizes
    // apply.
    auto layout = vuro::user::layout_bar(200, {0, 100, 0});
    EXPECT_EQ(layout.arrow, GetSystemMetrics(SM_CYVSCROLL));
    EXPECT_EQ(layout.thumb_length, GetSystemMetrics(SM_CYVTHUMB));
}

// A 648 x 427 window of the library's style with both bars in view, range 0..100 at 0.
frame_shape library_window() {
    // A bar's state is its minimum, maximum and position. The shape is returned by value, so a
    // test may change its own copy, as the thumb test does.
    return {648, 427, library_style, {0, 100, 0}, {0, 100, 0}};
}

// Points are chosen at the borders between parts. The client is {4, 23, 627, 406} with right and
// bottom exclusive, so (626, 405) is its last pixel. Corners reach 22 pixels along the frame: (3,
// 21) is still the corner and (3, 22) the left border. The maximize button covers x 607 to 624 and
// the minimize button 589 to 606. Row 22, between caption and client, belongs to neither.
TEST(geometry, every_part_of_the_frame_has_its_hit_code) {
    struct row {
        int x, y;
        int code;
    } rows[] = {
        {-1, 10, HTNOWHERE},    {648, 10, HTNOWHERE},   {300, 200, HTCLIENT},
        {4, 23, HTCLIENT},      {626, 405, HTCLIENT},   {0, 200, HTLEFT},
        {647, 200, HTRIGHT},    {300, 0, HTTOP},        {300, 426, HTBOTTOM},
        {0, 0, HTTOPLEFT},      {3, 21, HTTOPLEFT},     {21, 3, HTTOPLEFT},
        {3, 22, HTLEFT},        {22, 3, HTTOP},         {647, 0, HTTOPRIGHT},
        {626, 2, HTTOPRIGHT},   {0, 426, HTBOTTOMLEFT}, {647, 426, HTBOTTOMRIGHT},
        {300, 10, HTCAPTION},   {10, 10, HTSYSMENU},    {635, 10, HTCLOSE},
        {625, 10, HTCLOSE},     {624, 10, HTMAXBUTTON}, {607, 10, HTMAXBUTTON},
        {606, 10, HTMINBUTTON}, {589, 10, HTMINBUTTON}, {588, 10, HTCAPTION},
        {300, 22, HTNOWHERE},   {630, 30, HTVSCROLL},   {630, 200, HTVSCROLL},
        {300, 410, HTHSCROLL},  {630, 410, HTSIZE},
    };
    auto shape = library_window();
    for (const auto& r : rows)
        EXPECT_EQ(vuro::user::hit_code(vuro::user::part_at(shape, {r.x, r.y})), r.code)
            << "at " << r.x << "," << r.y;
}

TEST(geometry, a_frame_that_cannot_be_sized_is_a_plain_border) {
    // There is no WS_THICKFRAME, so the left edge answers HTBORDER instead of a sizing code. The
    // empty scroll states go with a style that has no bars.
    frame_shape dialog{300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU, {}, {}};
    EXPECT_EQ(vuro::user::hit_code(vuro::user::part_at(dialog, {0, 100})), HTBORDER);
    EXPECT_EQ(vuro::user::hit_code(vuro::user::part_at(dialog, {150, 10})), HTCAPTION);
    // Without minimize and maximize boxes only the close button is there.
    EXPECT_TRUE(vuro::user::part_box(dialog, frame_part::maximize_button).empty());
    EXPECT_FALSE(vuro::user::part_box(dialog, frame_part::close_button).empty());
}

// The offset is the arrow plus the position's share of the travel: position 50 gives 17 + 166 =
// 183, and position 1 gives 17 + 3.32, rounded to 20.
TEST(geometry, scroll_bar_parts_follow_the_thumb) {
    // The vertical bar is 383 long: arrows 17, travel 383 - 51 = 332.
    struct row {
        int pos;
        int thumb_offset;
    } rows[] = {{0, 17}, {100, 349}, {50, 183}, {1, 20}};
    for (const auto& r : rows) {
        auto layout = vuro::user::layout_bar(383, {0, 100, r.pos});
        EXPECT_EQ(layout.arrow, 17);
        EXPECT_EQ(layout.thumb_length, 17);
        EXPECT_EQ(layout.thumb_offset, r.thumb_offset) << "pos " << r.pos;
    }
    auto shape = library_window();
    // A position in the middle leaves shaft on both sides of the thumb, so both page parts can be
    // hit.
    shape.vertical.pos = 50;
    struct part_row {
        int y;
        frame_part part;
    } parts[] = {{30, frame_part::vscroll_up},
                 {100, frame_part::vscroll_page_up},
                 {23 + 183, frame_part::vscroll_thumb},
                 {23 + 200, frame_part::vscroll_page_down},
                 {400, frame_part::vscroll_down}};
    // The bar starts at y 23, under the caption, and 630 lies within its x range of 627 to 643.
    // The thumb covers y 206 to 222, so 23 + 200 = 223 is the first pixel of the shaft below it.
    for (const auto& p : parts) EXPECT_EQ(vuro::user::part_at(shape, {630, p.y}), p.part) << p.y;
}

// The reverse of placing the thumb: the value is the minimum plus drag * range / travel. A drag of
// 30 gives 30 * 217 / 372 = 17.5 and so 17, while 31 gives 18.08 and so 18.
TEST(geometry, a_dragged_thumb_takes_the_nearest_value_and_the_lower_one_half_way) {
    // Arrows and thumb are 17 long: the thumb travels the bar's length less 51 pixels.
    struct row {
        int length;
        int min, max;
        int drag; // pixels from the thumb's place at the minimum
        int value;
    } rows[] = {
        {423, 0, 217, 30, 17},                            // travel 372: 17.5
        {423, 0, 217, 90, 52},                            // 52.5
        {423, 0, 217, 31, 18},                            // 18.08
        {423, 0, 217, 372, 217}, {423, 0, 217, 500, 217}, // beyond the end
        {251, 0, 100, 1, 0},                              // travel 200: 0.5
        {251, 0, 100, 3, 1},                              // 1.5
        {251, 0, 100, 4, 2},     {251, 0, 100, 199, 99},  // 99.5
        {251, -50, 50, 101, 0},                           // 50.5 steps above the minimum
        {383, 0, 100, 5, 2},                              // travel 332: 1.506
        {383, 0, 100, 166, 50},  {351, -2000000000, 2000000000, 150, 0},
    };
    for (const auto& r : rows) {
        // The position is the minimum, which puts the thumb right after the arrow at offset 17;
        // adding the drag gives the offset passed in. A drag past the travel, 500 against 372,
        // stays at the maximum. The range of the last row is 4000000000, more than an int holds,
        // so the arithmetic must be wider.
        vuro::user::scroll_state state{r.min, r.max, r.min};
        EXPECT_EQ(vuro::user::thumb_value(r.length, state, 17 + r.drag), r.value)
            << "bar " << r.length << ", drag " << r.drag;
    }
}

// At 38 two arrows of 17 leave 4 pixels, and at 20 the arrows shrink to 8 and leave 4 again. At 45
// the 11 pixels between the arrows are too few for a thumb of 17. A range with nothing to scroll
// has no thumb however long the bar.
TEST(geometry, short_or_empty_bars_have_no_thumb) {
    EXPECT_EQ(vuro::user::layout_bar(38, {0, 100, 0}).arrow, 17);
    EXPECT_EQ(vuro::user::layout_bar(38, {0, 100, 0}).thumb_length, 0);
    EXPECT_EQ(vuro::user::layout_bar(20, {0, 100, 0}).arrow, 8);
    EXPECT_EQ(vuro::user::layout_bar(45, {0, 100, 0}).thumb_length, 0);
    EXPECT_EQ(vuro::user::layout_bar(300, {0, 0, 0}).thumb_length, 0);
    // Ranges near the int limits still place the thumb in proportion.
    auto wide = vuro::user::layout_bar(351, {-2000000000, 2000000000, 0});
    // Position 0 is half way through the range, so the thumb has gone half of its travel of 351 -
    // 51 = 300.
    EXPECT_EQ(wide.thumb_offset, 17 + 150);
}

TEST(geometry, every_named_point_lies_on_its_part) {
    // The parts before the two thumbs are left out: with both positions at the minimum they have
    // no pixels to point at.
    const char* names[] = {"@client",
                           "@caption",
                           "@system-menu",
                           "@minimize-button",
                           "@maximize-button",
                           "@close-button",
                           "@left-border",
                           "@right-border",
                           "@top-border",
                           "@bottom-border",
                           "@top-left-corner",
                           "@top-right-corner",
                           "@bottom-left-corner",
                           "@bottom-right-corner",
                           "@hscroll-left",
                           "@hscroll-right",
                           "@hscroll-page-right",
                           "@hscroll-thumb",
                           "@vscroll-up",
                           "@vscroll-down",
                           "@vscroll-page-down",
                           "@vscroll-thumb",
                           "@size-box"};
    auto shape = library_window();
    for (const char* name : names) {
        // A round trip: the name gives a part, the part a point, and the hit test at that point
        // must give the same part. The assertions guard the optionals before they are
        // dereferenced.
        auto part = vuro::user::part_named(name);
        ASSERT_TRUE(part) << name;
        auto at = vuro::user::named_point(shape, *part);
        ASSERT_TRUE(at) << name;
        EXPECT_EQ(vuro::user::part_at(shape, *at), *part) << name;
    }
    // The thumb at 0 leaves no shaft before it.
    EXPECT_FALSE(vuro::user::named_point(shape, frame_part::vscroll_page_up));
    EXPECT_FALSE(vuro::user::part_named("@nothing"));
}

} // namespace
