// The geometry of the classic non-client area as pure functions: the client rectangle for a
// window size and style, and the box and hit-test code of every part of the frame. Painting, the
// hit test and the input script's named points all use these.
#pragma once

#include "raster/surface.h"
#include "user/windows/system_metrics.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string_view>

namespace vuro::user {

constexpr int scroll_bar_size = fixed_metric(SM_CXVSCROLL);  // both bars, arrows and thumb
constexpr int caption_band = fixed_metric(SM_CYCAPTION) - 1; // the caption without its bottom line
constexpr int caption_button_width = 16;                     // the drawn face of a caption button
constexpr int caption_button_height = 14;
constexpr int corner_reach = fixed_metric(SM_CXSIZE); // how far along an edge a corner code reaches

struct scroll_state {
    int min = 0;
    int max = 0;
    int pos = 0;
    bool operator==(const scroll_state&) const = default;
};

// What the frame of one window looks like: its outer size, style (the scroll bar style bits say
// whether each bar is in view) and bar states.
struct frame_shape {
    int width = 0;
    int height = 0;
    DWORD style = 0;
    scroll_state horizontal{};
    scroll_state vertical{};
};

// A sum of coordinates as Win32's 32-bit arithmetic gives it: past the int range it wraps
// round. For calls that take any rectangle or point (AdjustWindowRect, ClientToScreen).
int wrapping_add(int a, int b);

// Frame thickness on each side: 4 for a sizing frame, 3 for a dialog frame, 1 for a border.
int frame_thickness(DWORD style);
// The caption's height including its bottom line (0 without WS_CAPTION).
int caption_height(DWORD style);
// AdjustWindowRect: the outer rectangle around a client rectangle (scroll bars add nothing).
RECT outer_for_client(const RECT& client, DWORD style);

// The client area within a window rectangle (any coordinates), as WM_NCCALCSIZE computes it.
RECT client_for_window(const RECT& window, DWORD style);

enum class frame_part {
    nowhere,
    client,
    border, // the frame of a window that cannot be sized
    caption,
    system_menu,
    minimize_button,
    maximize_button,
    close_button,
    left_border,
    right_border,
    top_border,
    bottom_border,
    top_left_corner,
    top_right_corner,
    bottom_left_corner,
    bottom_right_corner,
    hscroll_left,
    hscroll_right,
    hscroll_page_left,
    hscroll_page_right,
    hscroll_thumb,
    vscroll_up,
    vscroll_down,
    vscroll_page_up,
    vscroll_page_down,
    vscroll_thumb,
    size_box,
};
constexpr std::size_t frame_part_count = static_cast<std::size_t>(frame_part::size_box) + 1;

// The hit area of a part in window coordinates (0, 0 = outer top-left); empty when the window
// has no such part or it has no room. A corner's box is the square where its two edges meet.
raster::box part_box(const frame_shape& shape, frame_part part);
// The drawn face of a caption button, inside its hit area.
raster::box button_face(const frame_shape& shape, frame_part button);
// The part under a point in window coordinates.
frame_part part_at(const frame_shape& shape, raster::point at);
// The WM_NCHITTEST code of a part (one table holds each part's code, scroll code and script
// name).
int hit_code(frame_part part);
// The first part with the hit-test code (the one part of a caption button's code).
std::optional<frame_part> part_with_hit_code(int hit);
// The scroll code of an arrow or a part of a bar's shaft (SB_LINEUP ...); -1 for any other part.
int scroll_code(frame_part part);

// The bar rectangles (window coordinates); empty when the bar is out of view.
raster::box horizontal_bar(const frame_shape& shape);
raster::box vertical_bar(const frame_shape& shape);

// The parts of a bar along its length: arrows at both ends and the thumb between them.
struct bar_layout {
    int arrow = 0;        // length of each arrow button
    int thumb_offset = 0; // from the bar's start
    int thumb_length = 0; // 0: no thumb
};
bar_layout layout_bar(int length, const scroll_state& state);
// The parts of a bar (SB_HORZ or SB_VERT) from its start: arrow, shaft, thumb, shaft, arrow.
const std::array<frame_part, 5>& parts_of_bar(int bar);
// The value that the thumb stands for when it is drawn `offset` pixels from the bar's start: the
// inverse of layout_bar, to the nearest value with half-way offsets going to the lower one; the
// minimum when the bar has no thumb.
int thumb_value(int length, const scroll_state& state, int offset);

// The parts a script may name ("@close-button"): the part for a name, one table.
std::optional<frame_part> part_named(std::string_view name);
// The point a name stands for: the centre of its part's box; nothing for an empty box.
std::optional<raster::point> named_point(const frame_shape& shape, frame_part part);

} // namespace vuro::user
