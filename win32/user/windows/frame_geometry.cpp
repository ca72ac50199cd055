/*
 * Works out where the parts of a window's frame lie, and which part a point falls on, from a
 * frame_shape alone. boxes_of is the base: it takes the frame and caption off the outer size, then
 * cuts the scroll bars out of what is left for the client. part_box goes from a part to its
 * rectangle and part_at from a point to its part, both in window coordinates and through the same
 * helpers, so a change to a helper moves both. layout_bar places the thumb and thumb_value reads a
 * position back. A constant table, indexed by frame_part, supplies hit codes, scroll codes and
 * script names. Nothing here keeps mutable state.
 */
#include "user/windows/frame_geometry.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace vuro::user {

namespace {

using raster::box;

constexpr int caption_button_hit = fixed_metric(SM_CXSIZE);
constexpr int close_button_hit = caption_button_hit + 1; // takes in the gap to its neighbour
constexpr int button_margin = 2;

// Asks for all of the bits, which matters for WS_CAPTION: it is WS_BORDER and WS_DLGFRAME
// together, so a window with just one of them has no caption.
bool has(DWORD style, DWORD bits) {
    return (style & bits) == bits;
}

// The frame's inside, the client area and which bars have room, for one shape.
struct nc_boxes {
    box inner;
    box client;
    bool hbar = false;
    bool vbar = false;
};

nc_boxes boxes_of(const frame_shape& shape) {
    int f = frame_thickness(shape.style);
    nc_boxes b;
    b.inner = {f, f + caption_height(shape.style), shape.width - f, shape.height - f};
    // A window smaller than its own frame would turn the box inside out; it collapses to zero size
    // instead.
    b.inner.right = std::max(b.inner.right, b.inner.left);
    b.inner.bottom = std::max(b.inner.bottom, b.inner.top);
    b.client = b.inner;
    // A minimized window leaves here with both bar flags still false, so it has no scroll bars
    // whatever its style says.
    if (has(shape.style, WS_MINIMIZE)) {
        b.client = {0, 0, 0, 0};
        return b;
    }
    // The vertical bar tests and cuts the width, the horizontal one the height, so neither decides
    // whether the other fits. The limits differ: a client exactly scroll_bar_size wide still gets
    // its vertical bar and is left with no width, while the horizontal bar needs one pixel more
    // than its own height.
    b.vbar = has(shape.style, WS_VSCROLL) && b.client.width() >= scroll_bar_size;
    if (b.vbar) b.client.right -= scroll_bar_size;
    b.hbar = has(shape.style, WS_HSCROLL) && b.client.height() > scroll_bar_size;
    if (b.hbar) b.client.bottom -= scroll_bar_size;
    return b;
}

// Rounds half away from zero, as MulDiv does.
int mul_div(int a, int b, int c) {
    std::int64_t product = std::int64_t{a} * b;
    std::int64_t half = c / 2;
    // The half is added on the product's own side of zero because division truncates: 5 * 1 / 2
    // gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives (-5 - 1) / 2 = -3. The divisor must be positive.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The strip stops one pixel above the end of caption_height, leaving out the caption's bottom
// line. Without a caption the box is empty, which callers use as their test for one.
box caption_strip(const frame_shape& shape) {
    int f = frame_thickness(shape.style);
    if (!caption_height(shape.style)) return {};
    return {f, f, std::max(f, shape.width - f), f + caption_band};
}

// Either style bit is enough to make room for both buttons; they are not placed separately.
bool has_min_max(DWORD style) {
    return has(style, WS_SYSMENU) && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

// Caption parts from the right: close, maximize, minimize, each a hit area of the caption band.
box caption_button(const frame_shape& shape, frame_part button) {
    box strip = caption_strip(shape);
    if (strip.empty() || !has(shape.style, WS_SYSMENU)) return {};
    int right = strip.right;
    if (button == frame_part::close_button)
        return raster::intersect({right - close_button_hit, strip.top, right, strip.bottom}, strip);
    if (!has_min_max(shape.style)) return {};
    // Each step left passes one hit area. If caption_button_hit is 18 and the strip ends at 196,
    // close covers 177 to 196, maximize 159 to 177 and minimize 141 to 159. The intersection trims
    // whatever a narrow window cannot hold.
    right -= close_button_hit;
    if (button == frame_part::minimize_button) right -= caption_button_hit;
    return raster::intersect({right - caption_button_hit, strip.top, right, strip.bottom}, strip);
}

box caption_rest(const frame_shape& shape) {
    box strip = caption_strip(shape);
    if (strip.empty()) return {};
    if (has(shape.style, WS_SYSMENU)) strip.left += caption_button_hit;
    // Maximize needs no turn of its own, since it lies between these two. A button trimmed away
    // completely is skipped, as its empty box says nothing about where the caption ends.
    for (auto button : {frame_part::close_button, frame_part::minimize_button}) {
        box hit = caption_button(shape, button);
        if (!hit.empty()) strip.right = std::min(strip.right, hit.left);
    }
    return strip;
}

box border_box(const frame_shape& shape, frame_part part) {
    int f = frame_thickness(shape.style);
    int w = shape.width, h = shape.height;
    if (!has(shape.style, WS_THICKFRAME) || has(shape.style, WS_MINIMIZE)) return {};
    // Edges give up this length at both ends to the corners. With a frame of 4 and a corner_reach
    // of 18, the left border of a window 100 high runs from 22 to 78. The corner boxes below are
    // only the squares where edges meet, though edge_at answers a corner code along the whole
    // reach.
    int reach = f + corner_reach;
    switch (part) {
    case frame_part::left_border:
        return {0, reach, f, h - reach};
    case frame_part::right_border:
        return {w - f, reach, w, h - reach};
    case frame_part::top_border:
        return {reach, 0, w - reach, f};
    case frame_part::bottom_border:
        return {reach, h - f, w - reach, h};
    case frame_part::top_left_corner:
        return {0, 0, f, f};
    case frame_part::top_right_corner:
        return {w - f, 0, w, f};
    case frame_part::bottom_left_corner:
        return {0, h - f, f, h};
    case frame_part::bottom_right_corner:
        return {w - f, h - f, w, h};
    default:
        return {};
    }
}

// The parts of one bar along its length, from its start: arrow, page, thumb, page, arrow.
struct bar_parts {
    int starts[5];
    int ends[5];
};

// Without a thumb, its start and end both fall on the far arrow, so the first page part takes the
// whole shaft and the thumb and second page are empty. With length 100, arrows of 16 and a thumb
// at 42, the parts begin at 0, 16, 42, 58 and 84.
bar_parts split_bar(int length, const scroll_state& state) {
    auto layout = layout_bar(length, state);
    int end = length - layout.arrow;
    int thumb_start = layout.thumb_length ? layout.thumb_offset : end;
    int thumb_end = layout.thumb_length ? layout.thumb_offset + layout.thumb_length : end;
    return {{0, layout.arrow, thumb_start, thumb_end, end},
            {layout.arrow, thumb_start, thumb_end, end, length}};
}

// The position in these two arrays is the index into bar_parts, so the order must stay arrow,
// page, thumb, page, arrow.
constexpr std::array<frame_part, 5> vertical_order = {
    frame_part::vscroll_up, frame_part::vscroll_page_up, frame_part::vscroll_thumb,
    frame_part::vscroll_page_down, frame_part::vscroll_down};
constexpr std::array<frame_part, 5> horizontal_order = {
    frame_part::hscroll_left, frame_part::hscroll_page_left, frame_part::hscroll_thumb,
    frame_part::hscroll_page_right, frame_part::hscroll_right};

box scroll_part_box(const frame_shape& shape, frame_part part) {
    for (size_t i = 0; i < 5; ++i) {
        if (part == vertical_order[i]) {
            box bar = vertical_bar(shape);
            if (bar.empty()) return {};
            auto parts = split_bar(static_cast<int>(bar.height()), shape.vertical);
            return {bar.left, bar.top + parts.starts[i], bar.right, bar.top + parts.ends[i]};
        }
        if (part == horizontal_order[i]) {
            box bar = horizontal_bar(shape);
            if (bar.empty()) return {};
            auto parts = split_bar(static_cast<int>(bar.width()), shape.horizontal);
            return {bar.left + parts.starts[i], bar.top, bar.left + parts.ends[i], bar.bottom};
        }
    }
    return {};
}

// Expects a point already known to lie in the frame band. In a window so small that the corner
// reaches overlap, top wins over bottom and left over right.
frame_part edge_at(const frame_shape& shape, raster::point p) {
    int f = frame_thickness(shape.style);
    if (!has(shape.style, WS_THICKFRAME)) return frame_part::border;
    int w = shape.width, h = shape.height;
    bool top = p.y < f + corner_reach, bottom = p.y >= h - f - corner_reach;
    bool left = p.x < f + corner_reach, right = p.x >= w - f - corner_reach;
    if (p.x < f || p.x >= w - f) {
        bool on_left = p.x < f;
        if (top) return on_left ? frame_part::top_left_corner : frame_part::top_right_corner;
        if (bottom)
            return on_left ? frame_part::bottom_left_corner : frame_part::bottom_right_corner;
        return on_left ? frame_part::left_border : frame_part::right_border;
    }
    // The side columns are dealt with by now, so a point that is not in the top row must be in the
    // bottom one.
    bool on_top = p.y < f;
    if (left) return on_top ? frame_part::top_left_corner : frame_part::bottom_left_corner;
    if (right) return on_top ? frame_part::top_right_corner : frame_part::bottom_right_corner;
    return on_top ? frame_part::top_border : frame_part::bottom_border;
}

// The order settles overlaps in a narrow window: where the close button and the system menu share
// pixels, the close button answers.
frame_part caption_part_at(const frame_shape& shape, raster::point p) {
    for (auto part : {frame_part::close_button, frame_part::maximize_button,
                      frame_part::minimize_button, frame_part::system_menu})
        if (part_box(shape, part).contains(p.x, p.y)) return part;
    return frame_part::caption;
}

frame_part bar_part_at(const frame_shape& shape, raster::point p) {
    for (const auto* order : {&vertical_order, &horizontal_order})
        for (auto part : *order)
            if (scroll_part_box(shape, part).contains(p.x, p.y)) return part;
    if (part_box(shape, frame_part::size_box).contains(p.x, p.y)) return frame_part::size_box;
    // The line under the caption band ends up here too, as it belongs to neither the strip nor the
    // client.
    return frame_part::nowhere;
}

} // namespace

// The order matters because styles combine: WS_CAPTION carries both the dialog frame and border
// bits, so a captioned window gets the dialog thickness unless it can be sized.
int frame_thickness(DWORD style) {
    if (style & WS_THICKFRAME) return fixed_metric(SM_CXFRAME);
    if (style & WS_DLGFRAME) return fixed_metric(SM_CXDLGFRAME);
    if (style & WS_BORDER) return fixed_metric(SM_CXBORDER);
    return 0;
}

int caption_height(DWORD style) {
    return has(style, WS_CAPTION) ? caption_band + 1 : 0;
}

// Goes through unsigned because signed overflow is undefined: INT_MAX plus 1 comes out as INT_MIN.
int wrapping_add(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

RECT outer_for_client(const RECT& client, DWORD style) {
    int f = frame_thickness(style);
    return {wrapping_add(client.left, -f), wrapping_add(client.top, -f - caption_height(style)),
            wrapping_add(client.right, f), wrapping_add(client.bottom, f)};
}

RECT client_for_window(const RECT& window, DWORD style) {
    // The difference of two ints may not fit an int, so it is taken in 64 bits and clamped. A
    // rectangle with its right edge left of its left edge counts as zero wide.
    const auto extent = [](long long from, long long to) {
        return static_cast<int>(std::clamp<long long>(to - from, 0, INT_MAX));
    };
    // The scroll states can stay empty: boxes_of looks only at the size and the style.
    frame_shape shape{
        extent(window.left, window.right), extent(window.top, window.bottom), style, {}, {}};
    box c = boxes_of(shape).client;
    return {wrapping_add(window.left, c.left), wrapping_add(window.top, c.top),
            wrapping_add(window.left, c.right), wrapping_add(window.top, c.bottom)};
}

// Spans the client's width only, so with both bars in view the square at their meeting is left to
// the size box.
raster::box horizontal_bar(const frame_shape& shape) {
    auto b = boxes_of(shape);
    if (!b.hbar) return {};
    return {b.client.left, b.client.bottom, b.client.right, b.client.bottom + scroll_bar_size};
}

raster::box vertical_bar(const frame_shape& shape) {
    auto b = boxes_of(shape);
    if (!b.vbar) return {};
    return {b.client.right, b.client.top, b.client.right + scroll_bar_size, b.client.bottom};
}

bar_layout layout_bar(int length, const scroll_state& state) {
    constexpr int arrow = scroll_bar_size;
    // On a bar this short the arrows shrink and leave about 4 pixels between them: with arrows of
    // 16, a length of 30 gives two of 13 and no thumb. The max keeps lengths below 4 from going
    // negative.
    if (length <= 2 * arrow + 4) return {std::max(0, (length - 4) / 2), 0, 0};
    bar_layout layout{arrow, 0, 0};
    // The thumb is as long as an arrow, so its free travel is the length less three of them.
    // Between the short case above and three arrow lengths this is negative, and the bar has full
    // arrows but no thumb.
    int travel = length - 3 * arrow;
    if (travel < 0 || state.max <= state.min) return layout;
    int pos = std::clamp(state.pos, state.min, state.max);
    // Spans beyond int come from ranges near the int limits; MulDiv works on 64-bit products.
    std::int64_t span = std::int64_t{state.max} - state.min;
    // The offset is halved along with the span to keep their ratio. It never exceeds the span, so
    // both fit an int after the loop.
    std::int64_t offset = std::int64_t{pos} - state.min;
    while (span > INT32_MAX) span /= 2, offset /= 2;
    // With length 100, arrows of 16, a range of 0 to 100 and position 50, travel is 52 and the
    // thumb starts at 16 + 26 = 42.
    layout.thumb_offset = arrow + mul_div(travel, static_cast<int>(offset), static_cast<int>(span));
    layout.thumb_length = arrow;
    return layout;
}

const std::array<frame_part, 5>& parts_of_bar(int bar) {
    return bar == SB_VERT ? vertical_order : horizontal_order;
}

int thumb_value(int length, const scroll_state& state, int offset) {
    auto layout = layout_bar(length, state);
    int travel = length - 3 * layout.arrow;
    if (!layout.thumb_length || travel <= 0) return state.min;
    // The nearest value; a pointer exactly half-way between two thumb places takes the lower.
    std::int64_t along = std::clamp(offset - layout.arrow, 0, travel);
    std::int64_t span = std::int64_t{state.max} - state.min;
    // Adding just under half of travel makes ties fall: with travel 52 and span 26, one pixel
    // along is (26 + 25) / 52 = 0. Offset 42 from a bar of length 100 with arrows of 16 and range
    // 0 to 100 gives (2600 + 25) / 52 = 50, undoing layout_bar.
    return static_cast<int>(state.min + (along * span + (travel - 1) / 2) / travel);
}

raster::box part_box(const frame_shape& shape, frame_part part) {
    auto b = boxes_of(shape);
    switch (part) {
    case frame_part::nowhere:
    case frame_part::border:
        return {};
    case frame_part::client:
        return b.client;
    case frame_part::caption:
        return caption_rest(shape);
    case frame_part::system_menu: {
        box strip = caption_strip(shape);
        if (strip.empty() || !has(shape.style, WS_SYSMENU)) return {};
        return raster::intersect(
            {strip.left, strip.top, strip.left + caption_button_hit, strip.bottom}, strip);
    }
    case frame_part::minimize_button:
    case frame_part::maximize_button:
    case frame_part::close_button:
        return caption_button(shape, part);
    case frame_part::size_box:
        if (!b.hbar || !b.vbar) return {};
        return {b.client.right, b.client.bottom, b.client.right + scroll_bar_size,
                b.client.bottom + scroll_bar_size};
    default:
        break;
    }
    // Border parts match no scroll part, so an edge that is empty here stays empty after the
    // second lookup.
    box edge = border_box(shape, part);
    return edge.empty() ? scroll_part_box(shape, part) : edge;
}

raster::box button_face(const frame_shape& shape, frame_part button) {
    box strip = caption_strip(shape);
    box close = caption_button(shape, frame_part::close_button);
    if (close.empty()) return {};
    int top = strip.top + button_margin;
    box face{strip.right - button_margin - caption_button_width, top, strip.right - button_margin,
             top + caption_button_height};
    if (button == frame_part::close_button) return raster::intersect(face, strip);
    if (!has_min_max(shape.style)) return {};
    // Close and maximize have a margin between them, maximize and minimize touch. For a strip
    // ending at 196 the faces span 178 to 194, 160 to 176 and 144 to 160.
    face.right = face.left - button_margin;
    face.left = face.right - caption_button_width;
    if (button == frame_part::minimize_button) {
        face.right = face.left;
        face.left = face.right - caption_button_width;
    }
    return raster::intersect(face, strip);
}

frame_part part_at(const frame_shape& shape, raster::point p) {
    if (p.x < 0 || p.y < 0 || p.x >= shape.width || p.y >= shape.height) return frame_part::nowhere;
    // Must come before the client and edge tests: a minimized window is caption over its whole
    // area, its frame included.
    if (has(shape.style, WS_MINIMIZE)) return frame_part::caption;
    auto b = boxes_of(shape);
    if (b.client.contains(p.x, p.y)) return frame_part::client;
    int f = frame_thickness(shape.style);
    if (p.x < f || p.y < f || p.x >= shape.width - f || p.y >= shape.height - f)
        return edge_at(shape, p);
    if (caption_strip(shape).contains(p.x, p.y)) return caption_part_at(shape, p);
    return bar_part_at(shape, p);
}

namespace {

// What each part of the frame is to the rest of the window manager: its hit-test code, its scroll
// code (an arrow or a part of the shaft; -1 for anything else) and the name a script gives it
// (empty for parts a script cannot name). One row a part, in the order of frame_part.
struct part_facts {
    frame_part part;
    int hit;
    int scroll;
    std::string_view name;
};

constexpr part_facts parts[] = {
    {frame_part::nowhere, HTNOWHERE, -1, ""},
    {frame_part::client, HTCLIENT, -1, "@client"},
    {frame_part::border, HTBORDER, -1, ""},
    {frame_part::caption, HTCAPTION, -1, "@caption"},
    {frame_part::system_menu, HTSYSMENU, -1, "@system-menu"},
    {frame_part::minimize_button, HTMINBUTTON, -1, "@minimize-button"},
    {frame_part::maximize_button, HTMAXBUTTON, -1, "@maximize-button"},
    {frame_part::close_button, HTCLOSE, -1, "@close-button"},
    {frame_part::left_border, HTLEFT, -1, "@left-border"},
    {frame_part::right_border, HTRIGHT, -1, "@right-border"},
    {frame_part::top_border, HTTOP, -1, "@top-border"},
    {frame_part::bottom_border, HTBOTTOM, -1, "@bottom-border"},
    {frame_part::top_left_corner, HTTOPLEFT, -1, "@top-left-corner"},
    {frame_part::top_right_corner, HTTOPRIGHT, -1, "@top-right-corner"},
    {frame_part::bottom_left_corner, HTBOTTOMLEFT, -1, "@bottom-left-corner"},
    {frame_part::bottom_right_corner, HTBOTTOMRIGHT, -1, "@bottom-right-corner"},
    {frame_part::hscroll_left, HTHSCROLL, SB_LINELEFT, "@hscroll-left"},
    {frame_part::hscroll_right, HTHSCROLL, SB_LINERIGHT, "@hscroll-right"},
    {frame_part::hscroll_page_left, HTHSCROLL, SB_PAGELEFT, "@hscroll-page-left"},
    {frame_part::hscroll_page_right, HTHSCROLL, SB_PAGERIGHT, "@hscroll-page-right"},
    {frame_part::hscroll_thumb, HTHSCROLL, -1, "@hscroll-thumb"},
    {frame_part::vscroll_up, HTVSCROLL, SB_LINEUP, "@vscroll-up"},
    {frame_part::vscroll_down, HTVSCROLL, SB_LINEDOWN, "@vscroll-down"},
    {frame_part::vscroll_page_up, HTVSCROLL, SB_PAGEUP, "@vscroll-page-up"},
    {frame_part::vscroll_page_down, HTVSCROLL, SB_PAGEDOWN, "@vscroll-page-down"},
    {frame_part::vscroll_thumb, HTVSCROLL, -1, "@vscroll-thumb"},
    {frame_part::size_box, HTSIZE, -1, "@size-box"},
};

constexpr bool rows_follow_the_parts() {
    for (std::size_t i = 0; i < std::size(parts); ++i)
        if (static_cast<std::size_t>(parts[i].part) != i) return false;
    return true;
}
// facts_of indexes the table by the enum value, so a swapped or absent row has to stop the build.
// The count is derived from size_box, which must therefore remain the last enumerator.
static_assert(rows_follow_the_parts() && std::size(parts) == frame_part_count);

const part_facts& facts_of(frame_part part) {
    return parts[static_cast<std::size_t>(part)];
}

} // namespace

int hit_code(frame_part part) {
    return facts_of(part).hit;
}

int scroll_code(frame_part part) {
    return facts_of(part).scroll;
}

// Several parts share a scroll bar's code, and the first row wins: HTVSCROLL answers vscroll_up,
// HTHSCROLL hscroll_left.
std::optional<frame_part> part_with_hit_code(int hit) {
    for (const auto& row : parts)
        if (row.hit == hit) return row.part;
    return std::nullopt;
}

std::optional<frame_part> part_named(std::string_view name) {
    // Rows that a script cannot name hold an empty name, so an empty request would otherwise match
    // the first of them.
    if (name.empty()) return std::nullopt;
    for (const auto& row : parts)
        if (row.name == name) return row.part;
    return std::nullopt;
}

std::optional<raster::point> named_point(const frame_shape& shape, frame_part part) {
    box area = part_box(shape, part);
    if (area.empty()) return std::nullopt;
    // Halves round down: a box from 177 to 196 is 19 wide and gives 177 + 9 = 186.
    return raster::point{area.left + static_cast<int>(area.width() / 2),
                         area.top + static_cast<int>(area.height() / 2)};
}

} // namespace vuro::user
