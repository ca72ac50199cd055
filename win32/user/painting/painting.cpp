#include "user/painting/painting.h"
#include "user/windows/send.h"
#include "user/painting/window_dc.h"

#include <algorithm>

namespace vuro::user {

raster::box whole_client(const window& w) {
    return {0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

void invalidate(window& w, const raster::box& area, bool erase) {
    if (!w.visible() || w.minimized()) return;
    raster::box inside = raster::intersect(area, whole_client(w));
    if (inside.empty()) return;
    w.update.add(inside);
    if (erase) w.erase_pending = true;
}

void invalidate_all(window& w) {
    if (!w.visible() || w.minimized()) return;
    w.frame_invalid = true;
    invalidate(w, whole_client(w), true);
}

void validate(window& w, std::optional<raster::box> area) {
    if (area)
        w.update.remove(*area);
    else
        w.update.clear();
    if (w.update.empty()) w.erase_pending = w.erase_owed = false;
}

bool paint_pending(const window& w) {
    return w.visible() && !w.minimized() && (!w.update.empty() || w.frame_invalid);
}

void send_ncpaint(HWND handle) {
    auto* w = manager().find(handle);
    if (!w || !w->frame_invalid) return;
    w->frame_invalid = false;
    send(handle, WM_NCPAINT, 1, 0);
}

namespace {

void send_erase(HWND handle, HDC dc) {
    auto* w = manager().find(handle);
    if (!w || !w->erase_pending) return;
    w->erase_pending = false;
    LRESULT erased = send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if (auto* still = still_alive(handle)) still->erase_owed = erased == 0;
}

// The client pixels moved to the new client area within the same surface, and the rest cleared:
// what a fresh surface with the client pixels copied in would hold, without new pages.
void move_client(raster::surface& pixels, const raster::box& old_client,
                 const raster::box& client) {
    auto view = pixels.view();
    raster::box kept{};
    if (!old_client.empty() && !client.empty()) {
        raster::box source = raster::intersect(old_client, view.bounds());
        kept = raster::intersect(
            source.translated(client.left - old_client.left, client.top - old_client.top),
            raster::intersect(client, view.bounds()));
        raster::copy_rect(view, client.left, client.top, view, old_client, client);
    }
    if (kept.empty()) kept = {};
    const raster::box all = view.bounds();
    for (raster::box cleared : {raster::box{all.left, all.top, all.right, kept.top},
                                raster::box{all.left, kept.bottom, all.right, all.bottom},
                                raster::box{all.left, kept.top, kept.left, kept.bottom},
                                raster::box{kept.right, kept.top, all.right, kept.bottom}})
        raster::fill_rect(view, cleared, all, 0);
}

} // namespace

void erase_now(HWND handle) {
    send_ncpaint(handle);
    auto* w = manager().find(handle);
    if (!w || !w->erase_pending) return;
    HDC dc = open_window_dc(*w, w->update.boxes());
    send_erase(handle, dc);
    close_window_dc(dc);
}

void update_now(HWND handle) {
    auto* w = manager().find(handle);
    if (!w || !paint_pending(*w)) return;
    if (!w->update.empty()) send(handle, WM_PAINT);
    send_ncpaint(handle);
}

LRESULT erase_background(window& w, HDC dc) {
    auto* source = window_dc_of(dc);
    if (!source || source->window() != w.handle || !w.wclass) return 0;
    auto colour = gdi::solid_brush_pixel(w.wclass->background);
    if (!colour) return 0;
    raster::box client = w.client_box();
    for (const auto& b : source->areas())
        raster::fill_rect(w.pixels.view(),
                          {b.left + client.left, b.top + client.top, b.right + client.left,
                           b.bottom + client.top},
                          client, *colour);
    show_changed(w);
    return 1;
}

void fit_surface(window& w, const raster::box& old_client) {
    manager().layout_changed();
    int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    raster::box client = w.client_box();
    if (w.pixels.width() == width && w.pixels.height() == height) {
        if (old_client != client) move_client(w.pixels, old_client, client);
        return;
    }
    raster::surface fresh(width, height, raster::line_aligned{client.left});
    if (w.pixels.width() > 0 && !old_client.empty() && !client.empty())
        raster::copy_rect(fresh.view(), client.left, client.top, w.pixels.view(), old_client,
                          client);
    w.pixels = std::move(fresh);
}

} // namespace vuro::user
