#include "display/sdl_windows.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vuro::display {

namespace {

SDL_Window* create_window(const layer& l) {
    return SDL_CreateWindow(program_invocation_short_name, l.origin.x, l.origin.y, l.pixels.width,
                            l.pixels.height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
}

// The part of `dirty` (screen coordinates) that falls on the layer, in layer coordinates.
raster::box dirty_part(const layer& l, const raster::box& dirty) {
    raster::box moved{dirty.left - l.origin.x, dirty.top - l.origin.y, dirty.right - l.origin.x,
                      dirty.bottom - l.origin.y};
    return raster::intersect(moved, l.pixels.bounds());
}

void copy_pixels(SDL_Window* window, const raster::surface_view& pixels, const raster::box& area) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    auto part = raster::intersect(area, {0, 0, target->w, target->h});
    if (part.empty()) return;
    auto* to = static_cast<char*>(target->pixels) + part.top * target->pitch +
               part.left * target->format->BytesPerPixel;
    SDL_ConvertPixels(static_cast<int>(part.width()), static_cast<int>(part.height()),
                      SDL_PIXELFORMAT_RGB888, pixels.row(part.top) + part.left,
                      static_cast<int>(pixels.stride * sizeof(raster::pixel)),
                      target->format->format, to, target->pitch);
    SDL_Rect rect{part.left, part.top, static_cast<int>(part.width()),
                  static_cast<int>(part.height())};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

} // namespace

sdl_windows::~sdl_windows() {
    for (auto& [id, s] : windows_) SDL_DestroyWindow(s.window);
}

void sdl_windows::show(const std::vector<layer>& layers, const raster::box& dirty) {
    std::vector<std::uintptr_t> order;
    for (const auto& l : layers) {
        auto found = windows_.find(l.id);
        // A window first shown minimized has no normal place to show yet.
        if (found == windows_.end() && l.minimized) continue;
        if (found == windows_.end()) {
            SDL_Window* window = create_window(l);
            if (!window) continue;
            found = windows_.emplace(l.id, shown{window, l.origin, l.pixels.width, l.pixels.height})
                        .first;
            follow(found->second, l, l.pixels.bounds());
            SDL_ShowWindow(window);
            SDL_UpdateWindowSurface(window);
        } else {
            follow(found->second, l, dirty_part(l, dirty));
        }
        order.push_back(l.id);
    }
    std::erase_if(windows_, [&](const auto& entry) {
        bool gone = std::find(order.begin(), order.end(), entry.first) == order.end();
        if (gone) SDL_DestroyWindow(entry.second.window);
        return gone;
    });
    if (order != order_) restack(order);
    order_ = std::move(order);
}

void sdl_windows::follow(shown& s, const layer& l, raster::box area) {
    if (l.topmost != s.topmost)
        SDL_SetWindowAlwaysOnTop(s.window, l.topmost ? SDL_TRUE : SDL_FALSE);
    bool restored = s.minimized && !l.minimized;
    if (l.minimized && !s.minimized) {
        SDL_MinimizeWindow(s.window);
        s.minimizing = true;
    }
    // SDL restores only a window that it knows minimized; one the desktop has not minimized yet
    // is restored when it has.
    if (restored) SDL_RestoreWindow(s.window);
    s.topmost = l.topmost;
    s.minimized = l.minimized;
    if (l.minimized) return;
    if (l.pixels.width != s.width || l.pixels.height != s.height || restored) {
        SDL_SetWindowSize(s.window, l.pixels.width, l.pixels.height);
        s.width = l.pixels.width;
        s.height = l.pixels.height;
        area = l.pixels.bounds();
    }
    if (l.origin != s.origin) {
        SDL_SetWindowPosition(s.window, l.origin.x, l.origin.y);
        s.origin = l.origin;
    }
    copy_pixels(s.window, l.pixels, area);
}

void sdl_windows::restack(const std::vector<std::uintptr_t>& order) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto& s = windows_.at(*it);
        if (!s.minimized) SDL_RaiseWindow(s.window);
    }
}

void sdl_windows::expose(Uint32 window_id) {
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) SDL_UpdateWindowSurface(window);
}

void sdl_windows::minimized_on_desktop(Uint32 window_id) {
    auto* s = find(window_id);
    if (!s || !std::exchange(s->minimizing, false)) return;
    if (!s->minimized) SDL_RestoreWindow(s->window);
}

sdl_windows::shown* sdl_windows::find(Uint32 window_id) {
    for (auto& [id, s] : windows_)
        if (SDL_GetWindowID(s.window) == window_id) return &s;
    return nullptr;
}

const sdl_windows::shown* sdl_windows::find(Uint32 window_id) const {
    return const_cast<sdl_windows*>(this)->find(window_id);
}

std::optional<raster::point> sdl_windows::origin_of(Uint32 window_id) const {
    const auto* s = find(window_id);
    if (!s) return std::nullopt;
    return s->origin;
}

bool sdl_windows::minimized(Uint32 window_id) const {
    const auto* s = find(window_id);
    return s && s->minimized;
}

} // namespace vuro::display
