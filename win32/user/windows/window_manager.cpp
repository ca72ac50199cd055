/*
 * Keeps the window records in a slot table reached by handle, and the stacking order as a separate
 * list of handles. A window is made by add_window(), enters the order with place(), which also
 * settles its WS_EX_TOPMOST bit, and leaves both with remove_window(). The lookups by point and by
 * visibility walk the order from the top. The same walk feeds the display, which is attached on
 * the first call of screen() and sees the windows through layers(), first_window() and locate().
 */
#include "user/windows/window_manager.h"
#include "user/windows/window_title.h"

#include <algorithm>

namespace vuro::user {

namespace {

// The tag of windows in the layer's handle scheme, past those of the GDI objects, so that a
// window handle is never taken for a GDI object or the other way round.
constexpr std::uint32_t window_tag = 15;

bool topmost(const window& w) {
    return w.ex_style & WS_EX_TOPMOST;
}

} // namespace

frame_shape window::shape() const {
    return {rect.right - rect.left, rect.bottom - rect.top, style, bars[SB_HORZ], bars[SB_VERT]};
}

// With rect.left 100 and client.left 104, the box starts at 4.
raster::box window::client_box() const {
    return {client.left - rect.left, client.top - rect.top, client.right - rect.left,
            client.bottom - rect.top};
}

window* window_manager::find(HWND handle) {
    return slots_.find(reinterpret_cast<std::uintptr_t>(handle));
}

window* window_manager::add_window() {
    // Called for its effect alone: the display is attached before the first window exists.
    screen();
    auto fresh = std::make_unique<window>();
    window* w = fresh.get();
    // The table takes ownership here; `w` is used again only when a handle came back.
    const auto handle = slots_.add(window_tag, std::move(fresh));
    if (!handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    w->handle = reinterpret_cast<HWND>(handle);
    return w;
}

void window_manager::remove_window(window& w) {
    // The order is cleared first, while `w.handle` can still be read from the record; `w` is not
    // to be used once its slot is removed.
    std::erase(z_order_, w.handle);
    slots_.remove(reinterpret_cast<std::uintptr_t>(w.handle));
    layout_changed();
}

std::vector<window*> window_manager::all_windows() {
    std::vector<window*> result;
    slots_.for_each([&](window& w) { result.push_back(&w); });
    return result;
}

std::vector<window*> window_manager::in_z_order() {
    std::vector<window*> result;
    for (HWND h : z_order_)
        if (auto* w = find(h)) result.push_back(w);
    return result;
}

// Where placing `w` after `after` puts it among the other windows (topmost first), and whether
// it is topmost then. Counts in place: no copy of the z-order, which may hold thousands.
std::size_t window_manager::placed_at(const window& w, HWND after, bool& now_topmost) {
    // HWND_TOP or a window as `after` leaves the band as it is; only the three special values
    // below change it.
    now_topmost = topmost(w);
    if (after == HWND_TOPMOST) now_topmost = true;
    if (after == HWND_NOTOPMOST || after == HWND_BOTTOM) now_topmost = false;
    // `others` counts the windows passed so far without `w`. `band_start` ends as the number of
    // topmost windows at the head of the list. `after_target` is the count including the target,
    // which is also the index just below it, so 0 can mean that no target was met. With T topmost
    // above A and B, placing B at HWND_TOP gives 1, hence T, B, A; placing T's neighbour A after B
    // gives 2, hence T, B, A too.
    std::size_t others = 0, band_start = 0, after_target = 0;
    bool band_found = false;
    auto* target = find(after);
    for (HWND h : z_order_) {
        // The result is an index into the list without `w`, which is what place() has after its
        // erase.
        if (h == w.handle) continue;
        ++others;
        if (!band_found) {
            auto* other = find(h);
            band_found = !other || !topmost(*other);
            if (!band_found) band_start = others;
        }
        if (target && h == target->handle) after_target = others;
        // Placed on top of its band: nothing further down matters.
        if (band_found && !target && after != HWND_BOTTOM) break;
    }
    if (!band_found) band_start = others;
    if (after_target > 0) return after_target;
    if (after == HWND_BOTTOM) return others;
    return now_topmost ? 0 : band_start;
}

bool window_manager::z_order_changes(const window& w, HWND after) {
    bool now_topmost = false;
    const std::size_t at = placed_at(w, after, now_topmost);
    auto now = std::find(z_order_.begin(), z_order_.end(), w.handle);
    // The index of `w` in the full list equals the number of windows above it, so it compares
    // directly with placed_at()'s index. A window not yet in the order always counts as a change.
    return now == z_order_.end() || static_cast<std::size_t>(now - z_order_.begin()) != at ||
           now_topmost != topmost(w);
}

void window_manager::place(window& w, HWND after) {
    layout_changed();
    bool now_topmost = false;
    // Has to come before WS_EX_TOPMOST is rewritten below, since placed_at() starts from the old
    // bit.
    const std::size_t at = placed_at(w, after, now_topmost);
    std::erase(z_order_, w.handle);
    z_order_.insert(z_order_.begin() + static_cast<std::ptrdiff_t>(at), w.handle);
    w.ex_style = now_topmost ? w.ex_style | WS_EX_TOPMOST : w.ex_style & ~WS_EX_TOPMOST;
}

window* window_manager::window_at(raster::point at) {
    // Right and bottom edges are outside: a window from 0 to 100 is hit at 99 but not at 100, so
    // neighbours that share an edge never both match.
    for (auto* w : in_z_order())
        if (w->visible() && at.x >= w->rect.left && at.x < w->rect.right && at.y >= w->rect.top &&
            at.y < w->rect.bottom)
            return w;
    return nullptr;
}

window* window_manager::first_visible() {
    for (auto* w : in_z_order())
        if (w->visible()) return w;
    return nullptr;
}

// Generation 0 of the first slot, which the slots never hand out.
HWND desktop_window() {
    return reinterpret_cast<HWND>(std::uintptr_t{window_tag}
                                  << handles::standard_layout.index_bits);
}

display::display& window_manager::screen() {
    auto& d = display::current();
    if (!attached_) {
        // Set before attach(), so that a call of screen() during it would not attach a second
        // time.
        attached_ = true;
        d.attach(*this);
    }
    return d;
}

std::vector<display::layer> window_manager::layers() {
    std::vector<display::layer> result;
    for (auto* w : in_z_order()) {
        if (!w->visible() || w->pixels.width() == 0) continue;
        result.push_back({reinterpret_cast<std::uintptr_t>(w->handle),
                          w->pixels.view(),
                          {w->rect.left, w->rect.top},
                          topmost(*w),
                          w->minimized(),
                          title_in_utf8(w->title)});
    }
    return result;
}

std::optional<display::window_view> window_manager::first_window() {
    auto* w = first_visible();
    // Only the first visible window is considered: if it has no pixels the answer is nothing, not
    // the next window.
    if (!w || w->pixels.width() == 0) return std::nullopt;
    return display::window_view{w->pixels.view(),
                                {w->rect.left, w->rect.top, w->rect.right, w->rect.bottom},
                                {w->client.left, w->client.top, w->client.right, w->client.bottom}};
}

display::part_lookup window_manager::locate(std::string_view name, raster::point& at) {
    auto* w = first_visible();
    // Finders are asked in the order they were added, and the first to answer settles the name,
    // even if its answer is that the part is not visible. `w` may be null here.
    for (part_finder finder : part_finders_)
        if (auto found = finder(w, name, at)) return *found;
    auto part = part_named(name);
    if (!part) return display::part_lookup::unknown_name;
    auto point = w ? named_point(w->shape(), *part) : std::nullopt;
    if (!point) return display::part_lookup::not_visible;
    // From window to screen coordinates: a point at 10 in a window whose left edge is 200 becomes
    // 210.
    at = {point->x + w->rect.left, point->y + w->rect.top};
    auto size = screen().screen();
    // A part of a visible window may still lie off the screen; `at` has been written by then, so
    // the result has to be checked before it is used.
    if (at.x < 0 || at.y < 0 || at.x >= size.width || at.y >= size.height)
        return display::part_lookup::not_visible;
    return display::part_lookup::found;
}

void window_manager::add_part_finder(part_finder finder) {
    if (std::find(part_finders_.begin(), part_finders_.end(), finder) == part_finders_.end())
        part_finders_.push_back(finder);
}

window_manager& manager() {
    // Never destroyed: exit handlers still run message loops.
    static window_manager& m = *new window_manager;
    return m;
}

window* window_of(HWND handle) {
    auto* w = manager().find(handle);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

void show_changed(const window& w) {
    manager().screen().changed({w.rect.left, w.rect.top, w.rect.right, w.rect.bottom});
}

} // namespace vuro::user
