/*
 * Keeps one desktop window for each layer of a scene. show() creates missing windows, has follow()
 * send the differences between a layer and its `shown` record, destroys windows whose layer is
 * gone, and restacks when the order changed. Records hold places and sizes in layer pixels; they
 * are multiplied by scale_ on the way to SDL. A minimized layer is left to the window manager, or
 * replaced by a small window of our own where none runs. The remaining methods answer questions
 * about incoming events from the same records.
 */
#include "display/sdl_windows.h"
#include "display/sdl_icon.h"
#include "display/x_desktop.h"
#include "display/sdl_library.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vuro::display {

namespace {

// A borderless window, not yet mapped, that a desktop lists by its title, the program's name and
// icon.
SDL_Window* create_window(const std::string& title, raster::point at, int width, int height) {
    // Created hidden, so that title, class and icon are in place before a desktop first sees the
    // window.
    SDL_Window* window = sdl().CreateWindow(title.c_str(), at.x, at.y, width, height,
                                            SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    set_title(window, title);
    set_class(window, program_invocation_short_name);
    set_program_icon(window);
    return window;
}

// The part of `dirty` (screen coordinates) that falls on the layer, in layer coordinates.
raster::box dirty_part(const layer& l, const raster::box& dirty) {
    // With a layer at (100, 50), a dirty box from x 120 to 130 becomes 20 to 30 in the layer.
    raster::box moved{dirty.left - l.origin.x, dirty.top - l.origin.y, dirty.right - l.origin.x,
                      dirty.bottom - l.origin.y};
    return raster::intersect(moved, l.pixels.bounds());
}

// All of `pixels` onto the window's surface with its top left corner at `at`.
void put_pixels(SDL_Window* window, const raster::surface_view& pixels, raster::point at) {
    // The surface is fetched anew on each call, since SDL replaces it after the window changes
    // size.
    SDL_Surface* target = sdl().GetWindowSurface(window);
    if (!target) return;
    // The surface may be smaller than the pixels; clipping keeps the copy inside its memory.
    auto part = raster::intersect({at.x, at.y, at.x + pixels.width, at.y + pixels.height},
                                  {0, 0, target->w, target->h});
    if (part.empty()) return;
    auto* to = static_cast<char*>(target->pixels) + part.top * target->pitch +
               part.left * target->format->BytesPerPixel;
    // The source starts as far in as clipping cut off at the left and top. Our stride counts
    // pixels and SDL's pitch counts bytes, hence the multiplication.
    sdl().ConvertPixels(static_cast<int>(part.width()), static_cast<int>(part.height()),
                        SDL_PIXELFORMAT_RGB888, pixels.row(part.top - at.y) + (part.left - at.x),
                        static_cast<int>(pixels.stride * sizeof(raster::pixel)),
                        target->format->format, to, target->pitch);
    SDL_Rect rect{part.left, part.top, static_cast<int>(part.width()),
                  static_cast<int>(part.height())};
    sdl().UpdateWindowSurfaceRects(window, &rect, 1);
}

// The pixels of `area`, each repeated `scale` times across and down: no smoothing, so that
// lines and letters stay as sharp as at their own size.
raster::surface enlarged(const raster::surface_view& pixels, const raster::box& area, int scale) {
    const int width = static_cast<int>(area.width()), height = static_cast<int>(area.height());
    raster::surface out(width * scale, height * scale);
    auto to = out.view();
    // Each source row is widened once and then copied to the scale - 1 rows below it. At scale 2,
    // source pixel (3, 1) fills columns 6 and 7 of rows 2 and 3.
    for (int y = 0; y < height; ++y) {
        const raster::pixel* from = pixels.row(area.top + y) + area.left;
        raster::pixel* row = to.row(y * scale);
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < scale; ++k) row[x * scale + k] = from[x];
        for (int k = 1; k < scale; ++k) std::copy(row, row + to.width, to.row(y * scale + k));
    }
    return out;
}

raster::point times(raster::point p, int scale) {
    return {p.x * scale, p.y * scale};
}

// The X server's pointer events, which name the window they happened in.
const XEvent* x_pointer_event(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return nullptr;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
        return &x;
    default:
        return nullptr;
    }
}

} // namespace

sdl_windows::~sdl_windows() {
    for (auto& [id, s] : windows_) destroy(s);
}

// The scene lists its layers front to back. `order` collects only layers that have a window, so
// later lookups by its ids succeed.
void sdl_windows::show(scene& shown_scene, const raster::box& dirty) {
    std::vector<std::uintptr_t> order;
    for (const auto& l : shown_scene.layers()) {
        auto found = windows_.find(l.id);
        // A window first shown minimized has no normal place to show yet.
        if (found == windows_.end() && l.minimized) continue;
        if (found == windows_.end()) {
            shown* s = create(l);
            // A layer whose window could not be created is left out and tried again at the next
            // show().
            if (!s) continue;
            // A new window takes the whole layer whatever `dirty` says, as nothing of it has been
            // drawn yet.
            follow(*s, l, l.pixels.bounds(), shown_scene);
            sdl().ShowWindow(s->window);
            // X keeps nothing drawn into an unmapped window, so the surface is sent again once the
            // window is shown.
            sdl().UpdateWindowSurface(s->window);
        } else {
            follow(found->second, l, dirty_part(l, dirty), shown_scene);
        }
        order.push_back(l.id);
    }
    // A window that goes with the keyboard focus (a message box answered) hands it to the first
    // window left, as the desktop would: without a window manager the focus would go nowhere.
    bool focus_gone = false;
    for (auto it = windows_.begin(); it != windows_.end();) {
        bool gone = std::find(order.begin(), order.end(), it->first) == order.end();
        if (gone) {
            // The focus must be asked for before destroy(), while the window still exists to be
            // compared.
            focus_gone = focus_gone || sdl().GetKeyboardFocus() == it->second.window;
            destroy(it->second);
        }
        it = gone ? windows_.erase(it) : std::next(it);
    }
    // Raising is kept to real changes of order; ordinary redraws leave the desktop's stacking
    // alone.
    if (order != order_) restack(order);
    if (focus_gone && !order.empty()) {
        const shown& first = windows_.at(order.front());
        if (!first.minimized) sdl().SetWindowInputFocus(first.window);
    }
    order_ = std::move(order);
}

void sdl_windows::copy_pixels(SDL_Window* window, const raster::surface_view& pixels,
                              const raster::box& area) const {
    auto part = raster::intersect(area, pixels.bounds());
    if (part.empty()) return;
    if (scale_ == 1) {
        // At scale 1 nothing is copied first: a narrower view of the same pixels is enough, and it
        // keeps the full row's stride.
        raster::surface_view inside = pixels;
        inside.pixels =
            pixels.pixels + static_cast<std::ptrdiff_t>(part.top) * pixels.stride + part.left;
        inside.width = static_cast<int>(part.width());
        inside.height = static_cast<int>(part.height());
        return put_pixels(window, inside, {part.left, part.top});
    }
    // Only the changed part is enlarged, so the cost follows its size and not the window's.
    auto large = enlarged(pixels, part, scale_);
    put_pixels(window, large.view(), times({part.left, part.top}, scale_));
}

sdl_windows::shown* sdl_windows::create(const layer& l) {
    SDL_Window* window = create_window(l.title, times(l.origin, scale_), l.pixels.width * scale_,
                                       l.pixels.height * scale_);
    if (!window) return nullptr;
    // The record starts with the layer's own values, so the follow() after it finds no change of
    // title, size or place to send.
    shown s;
    s.window = window;
    s.x_window = x_window_of(window);
    s.origin = l.origin;
    s.width = l.pixels.width;
    s.height = l.pixels.height;
    s.title = l.title;
    return &windows_.emplace(l.id, std::move(s)).first->second;
}

// The X windows are forgotten first: their destruction is then not taken for another program's.
void sdl_windows::destroy(shown& s) {
    s.x_window = 0;
    s.x_iconic = 0;
    if (s.iconic) sdl().DestroyWindow(std::exchange(s.iconic, nullptr));
    // `window` still holds the old pointer afterwards, so the caller must drop the record.
    sdl().DestroyWindow(s.window);
}

// Brings one window up to its layer. The title goes before minimizing, because a small window made
// there takes its title from the record.
void sdl_windows::follow(shown& s, const layer& l, raster::box area, scene& pictures) {
    if (l.topmost != s.topmost)
        sdl().SetWindowAlwaysOnTop(s.window, l.topmost ? SDL_TRUE : SDL_FALSE);
    if (l.title != s.title) retitle(s, l, pictures);
    // Worked out before the record is overwritten below, since a restored window needs its size
    // and all its pixels again.
    bool restored = s.minimized && !l.minimized;
    if (l.minimized && !s.minimized) minimize(s, l, pictures);
    if (restored) restore(s);
    s.topmost = l.topmost;
    s.minimized = l.minimized;
    // Size, place and pixels are not followed while minimized; the record keeps the old ones, and
    // the first call after restoring catches up.
    if (l.minimized) return;
    if (l.pixels.width != s.width || l.pixels.height != s.height || restored) {
        sdl().SetWindowSize(s.window, l.pixels.width * scale_, l.pixels.height * scale_);
        s.width = l.pixels.width;
        s.height = l.pixels.height;
        // A resized window has a new surface, so the dirty part alone would leave the rest of it
        // unpainted.
        area = l.pixels.bounds();
    }
    if (l.origin != s.origin) {
        const raster::point at = times(l.origin, scale_);
        sdl().SetWindowPosition(s.window, at.x, at.y);
        s.origin = l.origin;
    }
    copy_pixels(s.window, l.pixels, area);
}

void sdl_windows::retitle(shown& s, const layer& l, scene& pictures) {
    s.title = l.title;
    set_title(s.window, s.title);
    if (s.iconic) show_iconic(s, pictures.minimized_picture(l.id));
}

void sdl_windows::minimize(shown& s, const layer& l, scene& pictures) {
    // A window manager minimizes in its own time; `minimizing` stays set until
    // minimized_on_desktop() hears that it is done. Without one, the window is hidden and a small
    // one shown in its place.
    if (window_manager_runs(s.window)) {
        sdl().MinimizeWindow(s.window);
        s.minimizing = true;
        return;
    }
    sdl().HideWindow(s.window);
    show_iconic(s, pictures.minimized_picture(l.id));
}

// SDL restores only a window that it knows minimized; one the desktop has not minimized yet is
// restored when it has.
void sdl_windows::restore(shown& s) {
    if (!s.iconic) {
        sdl().RestoreWindow(s.window);
        return;
    }
    // Forgotten before it is destroyed, so that ours() no longer claims it when its DestroyNotify
    // arrives.
    s.x_iconic = 0;
    sdl().DestroyWindow(std::exchange(s.iconic, nullptr));
    sdl().ShowWindow(s.window);
}

// A scene without a picture of its own shows the program's icon.
void sdl_windows::show_iconic(shown& s, raster::surface picture) {
    if (picture.width() == 0 || picture.height() == 0) picture = program_icon();
    SDL_Rect screen{0, 0, 0, 0};
    sdl().GetDisplayBounds(0, &screen);
    // The slot is chosen only when the small window is first made, so a new title does not move
    // it.
    if (!s.iconic) s.iconic_slot = free_iconic_slot();
    const int width = picture.width() * scale_, height = picture.height() * scale_;
    // Small windows line up from the bottom left. On a 1080-pixel-high screen at (0, 0), a 160 x
    // 24 picture in slot 2 goes to (320, 1056).
    raster::point at{screen.x + s.iconic_slot * width, screen.y + screen.h - height};
    if (!s.iconic) {
        s.iconic = create_window(s.title, at, width, height);
        if (!s.iconic) return;
        s.x_iconic = x_window_of(s.iconic);
        sdl().ShowWindow(s.iconic);
    } else {
        set_title(s.iconic, s.title);
        sdl().SetWindowSize(s.iconic, width, height);
        sdl().SetWindowPosition(s.iconic, at.x, at.y);
    }
    copy_pixels(s.iconic, picture.view(), picture.view().bounds());
}

int sdl_windows::free_iconic_slot() const {
    // Takes the lowest slot not in use: with 0 and 2 taken it returns 1. The loop ends because the
    // windows are finite in number.
    for (int slot = 0;; ++slot)
        if (std::none_of(windows_.begin(), windows_.end(), [&](const auto& entry) {
                return entry.second.iconic && entry.second.iconic_slot == slot;
            }))
            return slot;
}

void sdl_windows::restack(const std::vector<std::uintptr_t>& order) {
    // Raised from back to front, so that the first in `order` is raised last and ends on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto& s = windows_.at(*it);
        if (!s.minimized) sdl().RaiseWindow(s.window);
    }
}

void sdl_windows::expose(Uint32 window_id) {
    // SDL's surface still holds the last pixels, so they are sent again without asking the scene.
    // The window may have gone since the event was queued, and then nothing is done.
    if (SDL_Window* window = sdl().GetWindowFromID(window_id)) sdl().UpdateWindowSurface(window);
}

void sdl_windows::minimized_on_desktop(Uint32 window_id) {
    auto* s = find(window_id);
    // Ignores a minimizing that minimize() did not ask for, and clears the flag so that each
    // request is answered once.
    if (!s || !std::exchange(s->minimizing, false)) return;
    // The layer was restored while the desktop was still minimizing its window, too early for SDL
    // to act on; the restore is made now.
    if (!s->minimized) sdl().RestoreWindow(s->window);
}

// Gives nothing when the event is not on a small window, false when it is but completes no click,
// and true when the left button is released inside it.
std::optional<bool> sdl_windows::click_on_minimized(const SDL_Event& event) const {
    const XEvent* x = x_pointer_event(event);
    if (!x) return std::nullopt;
    for (const auto& [id, s] : windows_) {
        if (!s.iconic || x->xany.window != s.x_iconic) continue;
        if (x->type != ButtonRelease || x->xbutton.button != Button1) return false;
        int width = 0, height = 0;
        sdl().GetWindowSize(s.iconic, &width, &height);
        // X delivers the release to the window where the button went down, even if the pointer has
        // left it, so the position decides.
        return x->xbutton.x >= 0 && x->xbutton.y >= 0 && x->xbutton.x < width &&
               x->xbutton.y < height;
    }
    return std::nullopt;
}

bool sdl_windows::ours(unsigned long x_window) const {
    // Records of forgotten windows, and those without a small window, hold 0, which must match
    // nothing.
    return x_window != 0 && std::any_of(windows_.begin(), windows_.end(), [&](const auto& entry) {
               return entry.second.x_window == x_window || entry.second.x_iconic == x_window;
           });
}

SDL_Window* sdl_windows::any_window() const {
    return windows_.empty() ? nullptr : windows_.begin()->second.window;
}

// Looks only at the layers' main windows; the SDL id of a small window finds nothing.
sdl_windows::shown* sdl_windows::find(Uint32 window_id) {
    for (auto& [id, s] : windows_)
        if (sdl().GetWindowID(s.window) == window_id) return &s;
    return nullptr;
}

const sdl_windows::shown* sdl_windows::find(Uint32 window_id) const {
    return const_cast<sdl_windows*>(this)->find(window_id);
}

std::optional<raster::point> sdl_windows::origin_of(Uint32 window_id) const {
    const auto* s = find(window_id);
    if (!s) return std::nullopt;
    // In desktop pixels, so that a motion within the window can be added to it. At scale 2, a
    // layer at x 100 gives 200; a motion at 7 makes 207, which sdl_input divides back to 103.
    return times(s->origin, scale_);
}

bool sdl_windows::minimized(Uint32 window_id) const {
    const auto* s = find(window_id);
    // An unknown window counts as not minimized, so no restore is requested for it.
    return s && s->minimized;
}

} // namespace vuro::display
