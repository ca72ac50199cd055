/*
 * Paints the parts of a window outside its client box straight into the window's own surface, and
 * builds a separate picture for a minimized one. A full paint lays down the border first, because
 * that fills everything around the client box with the face colour, then the caption and the two
 * scroll bars over it. The caption and each bar can also be repainted alone, as scroll tracking
 * does after it changes the window's pressed part or dragged thumb. That state is only read here.
 * A paint that gets past its early returns ends with show_changed, while the minimized picture
 * leaves the window untouched.
 */
#include "user/frame/nonclient_paint.h"
#include "user/frame/caption_title.h"
#include "user/windows/system_metrics.h"
#include "raster/patterns.h"
#include "raster/target.h"

namespace vuro::user {

namespace {

using raster::box;
using raster::pixel;

constexpr pixel face = colour_of(system_colour::button_face);
constexpr pixel light = colour_of(system_colour::button_light);
constexpr pixel highlight = colour_of(system_colour::button_highlight);
constexpr pixel shadow = colour_of(system_colour::button_shadow);
constexpr pixel dark = colour_of(system_colour::dark_shadow);
constexpr pixel glyph = colour_of(system_colour::button_text);
constexpr pixel disabled_glyph = colour_of(system_colour::grey_text);
// Index 0 is the left end of the caption and index 1 the right. system_icon also takes
// active_gradient[0] for its stripe, whether or not the window is active.
constexpr pixel active_gradient[2] = {colour_of(system_colour::active_caption),
                                      colour_of(system_colour::active_caption_gradient)};
constexpr pixel inactive_gradient[2] = {colour_of(system_colour::inactive_caption),
                                        colour_of(system_colour::inactive_caption_gradient)};
constexpr pixel active_title = colour_of(system_colour::caption_text);
constexpr pixel inactive_title = colour_of(system_colour::inactive_caption_text);

// Right and bottom edges of a box are exclusive, so {x, y, x + 1, y + h} is one column of h
// pixels.
void fill(raster::surface_view s, box b, pixel colour) {
    raster::fill_rect(s, b, s.bounds(), colour);
}

// Two nested one-pixel bevels: outer then inner, each light on top/left and dark on bottom/right.
void bevel(raster::surface_view s, box b, pixel outer_light, pixel outer_dark, pixel inner_light,
           pixel inner_dark) {
    for (int ring = 0; ring < 2 && b.width() > 1 && b.height() > 1; ++ring) {
        pixel top_left = ring ? inner_light : outer_light;
        pixel bottom_right = ring ? inner_dark : outer_dark;
        // The bottom and right edges run the full length and the top and left ones stop a pixel
        // short, so the top-right and bottom-left corners keep the bottom_right colour.
        fill(s, {b.left, b.bottom - 1, b.right, b.bottom}, bottom_right);
        fill(s, {b.right - 1, b.top, b.right, b.bottom}, bottom_right);
        fill(s, {b.left, b.top, b.right - 1, b.top + 1}, top_left);
        fill(s, {b.left, b.top, b.left + 1, b.bottom - 1}, top_left);
        b = {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    }
}

void raised_button(raster::surface_view s, box b, bool pressed) {
    fill(s, b, face);
    if (pressed)
        bevel(s, b, dark, highlight, shadow, face);
    else
        bevel(s, b, highlight, dark, face, shadow);
}

enum class direction { up, down, left, right };

// A filled triangle of four rows pointing `way`, centred in `b`.
void arrow_glyph(raster::surface_view s, box b, direction way, pixel colour) {
    int cx = b.left + static_cast<int>(b.width() - 1) / 2;
    int cy = b.top + static_cast<int>(b.height() - 1) / 2;
    for (int i = 0; i < 4; ++i) {
        // Up and left grow through 1, 3, 5 and 7 pixels, down and right shrink from 7 to 1. In a
        // 16 by 16 box the centre is (7, 7), so an up arrow covers rows 6 to 9 and columns 4 to
        // 10.
        int reach = way == direction::up || way == direction::left ? i : 3 - i;
        if (way == direction::up || way == direction::down)
            fill(s, {cx - reach, cy - 1 + i, cx + reach + 1, cy + i}, colour);
        else
            fill(s, {cx - 1 + i, cy - reach, cx + i, cy + reach + 1}, colour);
    }
}

void close_glyph(raster::surface_view s, box b, pixel colour) {
    int x0 = b.left + 4, y0 = b.top + 3;
    // Each row holds a two-pixel run of both diagonals, which meet at i = 3 on the same two
    // pixels, giving a cross 8 wide and 7 high.
    for (int i = 0; i < 7; ++i) {
        fill(s, {x0 + i, y0 + i, x0 + i + 2, y0 + i + 1}, colour);
        fill(s, {x0 + 6 - i, y0 + i, x0 + 8 - i, y0 + i + 1}, colour);
    }
}

void window_glyph(raster::surface_view s, int x, int y, int w, int h, pixel colour) {
    fill(s, {x, y, x + w, y + 2}, colour);
    fill(s, {x, y + h - 1, x + w, y + h}, colour);
    fill(s, {x, y, x + 1, y + h}, colour);
    fill(s, {x + w - 1, y, x + w, y + h}, colour);
}

void button_glyph(raster::surface_view s, box b, frame_part part, bool maximized, int shift) {
    // The glyph offsets below are fixed distances from the face's top-left corner and do not scale
    // with the box, so moving the box is enough to shift a pressed glyph.
    const box at = b.translated(shift, shift);
    if (part == frame_part::close_button) {
        close_glyph(s, at, glyph);
    } else if (part == frame_part::minimize_button) {
        fill(s, {at.left + 4, at.top + 9, at.left + 10, at.top + 11}, glyph);
    } else if (maximized) {
        // The rear window goes first, up and to the right, so that the front one overlaps its
        // lower-left corner.
        window_glyph(s, at.left + 5, at.top + 2, 6, 5, glyph);
        fill(s, {at.left + 3, at.top + 5, at.left + 9, at.top + 10}, face);
        window_glyph(s, at.left + 3, at.top + 5, 6, 5, glyph);
    } else {
        window_glyph(s, at.left + 3, at.top + 2, 9, 9, glyph);
    }
}

// The default icon: a small window with a title bar.
void system_icon(raster::surface_view s, box b) {
    int x = b.left + 2, y = b.top + 3;
    fill(s, {x, y, x + 14, y + 12}, dark);
    fill(s, {x + 1, y + 1, x + 13, y + 4}, active_gradient[0]);
    fill(s, {x + 1, y + 4, x + 13, y + 11}, highlight);
}

// The caption's band, shaded from left to right in the active or inactive colours.
void shade_caption(raster::surface_view s, box band, bool active) {
    const pixel* colours = active ? active_gradient : inactive_gradient;
    for (int x = band.left; x < band.right; ++x) {
        // Counting to width - 1 gives the last column exactly the second colour, and the floor of
        // 1 keeps a one-column band from dividing by zero.
        auto span = std::max<std::int64_t>(band.width() - 1, 1);
        auto t = x - band.left;
        // Mixes one 8-bit channel, multiplying before dividing so the fraction is not lost. From
        // 10 to 110 over 101 columns, column 25 gets 10 + 100 * 25 / 100 = 35.
        auto mix = [&](int shift) {
            int a = static_cast<int>(colours[0] >> shift & 0xff);
            int b = static_cast<int>(colours[1] >> shift & 0xff);
            return static_cast<pixel>(a + (b - a) * t / span) << shift;
        };
        fill(s, {x, band.top, x + 1, band.bottom}, mix(16) | mix(8) | mix(0));
    }
}

void draw_border(raster::surface_view s, const window& w) {
    box client = w.client_box();
    int width = s.width, height = s.height;
    // Four strips around the client box, whose pixels stay as they are. Caption and bars lying in
    // these strips are painted over and must be drawn again afterwards.
    fill(s, {0, 0, width, client.top}, face);
    fill(s, {0, client.bottom, width, height}, face);
    fill(s, {0, client.top, client.left, client.bottom}, face);
    fill(s, {client.right, client.top, width, client.bottom}, face);
    if (frame_thickness(w.style) >= 2) bevel(s, s.bounds(), light, dark, highlight, shadow);
}

// What the user holds down on a bar: an arrow or a shaft part (drawn pressed), or the thumb
// (drawn where it is dragged).
struct bar_press {
    int part = -1; // 0 to 4 from the bar's start: arrow, shaft, thumb, shaft, arrow
    std::optional<int> thumb;
};

// The shaft's dither: alternate pixels of two colours, shifting by one on every row.
void dither(raster::surface_view s, box b, pixel odd, pixel even) {
    const raster::single_box_target target(s, b);
    raster::fill(target, b,
                 raster::paint::tiled(raster::checker_tile(odd, even), raster::mix_copy, {}));
}

void draw_bar_parts(raster::surface_view s, box bar, bool vertical, const scroll_state& state,
                    const bar_press& press) {
    int length = static_cast<int>(vertical ? bar.height() : bar.width());
    auto layout = layout_bar(length, state);
    // A drag moves only the drawn thumb; its length still comes from the stored range, and the
    // stored position is not changed.
    if (press.thumb) layout.thumb_offset = *press.thumb;
    auto along = [&](int from, int to) {
        return vertical ? box{bar.left, bar.top + from, bar.right, bar.top + to}
                        : box{bar.left + from, bar.top, bar.left + to, bar.bottom};
    };
    dither(s, bar, highlight, face);
    // Without a thumb, both ends fall on the last arrow. With a length of 100 and arrows of 16,
    // part 1 then covers 16 to 84, the whole shaft, and part 3 is empty.
    int thumb_start = layout.thumb_length ? layout.thumb_offset : length - layout.arrow;
    int thumb_end = layout.thumb_length ? thumb_start + layout.thumb_length : thumb_start;
    if (press.part == 1) dither(s, along(layout.arrow, thumb_start), dark, shadow);
    if (press.part == 3) dither(s, along(thumb_end, length - layout.arrow), dark, shadow);
    // An empty range greys both arrows, as there is nothing to scroll.
    pixel arrow_colour = state.max > state.min ? glyph : disabled_glyph;
    box first = along(0, layout.arrow), last = along(length - layout.arrow, length);
    raised_button(s, first, press.part == 0);
    raised_button(s, last, press.part == 4);
    // A pressed arrow's glyph moves one pixel down and right.
    auto pressed = [](box b, bool down) { return down ? b.translated(1, 1) : b; };
    arrow_glyph(s, pressed(first, press.part == 0), vertical ? direction::up : direction::left,
                arrow_colour);
    arrow_glyph(s, pressed(last, press.part == 4), vertical ? direction::down : direction::right,
                arrow_colour);
    if (layout.thumb_length)
        raised_button(s, along(layout.thumb_offset, layout.thumb_offset + layout.thumb_length),
                      false);
}

// Turns the window's single pressed part into an index for this bar. If the part belongs elsewhere
// the result is empty, so a press on one bar does not show on the other. A held thumb gives -1,
// since it is drawn raised and only its offset matters.
bar_press press_on(const window& w, int bar) {
    const auto& parts = parts_of_bar(bar);
    for (int i = 0; i < 5; ++i)
        if (parts[i] == w.pressed) return {i == 2 ? -1 : i, w.dragged_thumb};
    return {};
}

} // namespace

void draw_caption(window& w) {
    auto s = w.pixels.view();
    auto shape = w.shape();
    // A minimized window has its own picture from draw_minimized, so nothing is painted into its
    // surface here.
    if (!caption_height(w.style) || s.width == 0 || w.minimized()) return;
    int f = frame_thickness(w.style);
    shade_caption(s, {f, f, s.width - f, f + caption_band}, w.frame_active);
    if (auto icon = part_box(shape, frame_part::system_menu); !icon.empty()) system_icon(s, icon);
    box text = part_box(shape, frame_part::caption);
    text.left += 2;
    draw_title(s, text, w.title, w.frame_active ? active_title : inactive_title);
    for (auto part :
         {frame_part::minimize_button, frame_part::maximize_button, frame_part::close_button}) {
        box b = button_face(shape, part);
        if (b.empty()) continue;
        // The pressed look comes from the same field that the scroll bars use, so it holds one
        // part of the window at a time.
        bool pressed = w.pressed == part;
        raised_button(s, b, pressed);
        button_glyph(s, b, part, w.maximized(), pressed ? 1 : 0);
    }
    show_changed(w);
}

raster::surface draw_minimized(const window& w) {
    auto shape = w.shape();
    raster::surface picture(shape.width, shape.height, face);
    auto s = picture.view();
    bevel(s, s.bounds(), light, dark, highlight, shadow);
    // Two pixels of bevel and one of plain face surround the band: a 160 by 24 window leaves 154
    // by 18. At 6 pixels or less in either direction no band remains, and only the bevelled bar is
    // returned.
    box band{3, 3, s.width - 3, s.height - 3};
    if (band.empty()) return picture;
    shade_caption(s, band, w.frame_active);
    system_icon(s, {band.left, band.top, band.left + caption_button_width, band.bottom});
    box text{band.left + caption_button_width + 4, band.top, band.right - 2, band.bottom};
    draw_title(s, text, w.title, w.frame_active ? active_title : inactive_title);
    return picture;
}

void draw_scroll_bar(window& w, int bar) {
    auto s = w.pixels.view();
    auto shape = w.shape();
    box area = bar == SB_VERT ? vertical_bar(shape) : horizontal_bar(shape);
    if (area.empty() || s.width == 0) return;
    draw_bar_parts(s, area, bar == SB_VERT, w.bars[bar], press_on(w, bar));
    show_changed(w);
}

void draw_frame(window& w) {
    auto s = w.pixels.view();
    if (s.width == 0 || w.minimized()) return;
    // Must come before the caption and bars, which its face fill would otherwise wipe out.
    draw_border(s, w);
    draw_caption(w);
    draw_scroll_bar(w, SB_HORZ);
    draw_scroll_bar(w, SB_VERT);
    // Still needed when there is neither a caption nor a bar, because those calls then return
    // before showing anything.
    show_changed(w);
}

} // namespace vuro::user
