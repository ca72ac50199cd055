// BeginPaint, EndPaint, GetDC, ReleaseDC, InvalidateRect, ValidateRect, UpdateWindow,
// GetUpdateRect and ScrollWindow.
#include "gdi/box_rect.h"
#include "user/painting/painting.h"
#include "user/windows/send.h"
#include "user/painting/window_dc.h"
#include "user/windows/window_limits.h"
#include "kernel/layer_lock.h"

#include <algorithm>

namespace {

using namespace vuro::user;
using vuro::gdi::box_of;
using vuro::gdi::rect_of;
using vuro::raster::box;

// The part of `area` inside `whole`; all zero when none, so that it can be shifted safely.
box inside(const RECT* area, const box& whole) {
    if (!area) return whole;
    const box part = vuro::raster::intersect(box_of(*area), whole);
    return part.empty() ? box{} : part;
}

} // namespace

extern "C" HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w || !paint) return nullptr;
    send_ncpaint(handle);
    w = still_alive(handle);
    if (!w) return nullptr;
    HDC dc = open_window_dc(*w, w->update.boxes());
    if (w->erase_pending) {
        w->erase_pending = false;
        LRESULT erased = send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        w = still_alive(handle);
        if (!w) return nullptr;
        w->erase_owed = erased == 0;
    }
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->fErase = w->erase_owed;
    paint->rcPaint = rect_of(w->update.bounds());
    validate(*w, std::nullopt);
    return dc;
}

extern "C" BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    const vuro::layer_lock::guard in_call;
    if (paint) close_window_dc(paint->hdc);
    return TRUE;
}

extern "C" HDC WINAPI GetDC(HWND handle) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    return w ? open_window_dc(*w, std::nullopt) : nullptr;
}

extern "C" int WINAPI ReleaseDC(HWND, HDC dc) {
    const vuro::layer_lock::guard in_call;
    return close_window_dc(dc) ? 1 : 0;
}

extern "C" BOOL WINAPI InvalidateRect(HWND handle, const RECT* area, BOOL erase) {
    const vuro::layer_lock::guard in_call;
    if (!handle) {
        for (auto* w : manager().all_windows()) invalidate(*w, whole_client(*w), erase);
        return TRUE;
    }
    auto* w = window_of(handle);
    if (!w) return FALSE;
    invalidate(*w, area ? box_of(*area) : whole_client(*w), erase);
    return TRUE;
}

extern "C" BOOL WINAPI ValidateRect(HWND handle, const RECT* area) {
    const vuro::layer_lock::guard in_call;
    if (!handle) return TRUE;
    auto* w = window_of(handle);
    if (!w) return FALSE;
    validate(*w, area ? std::optional{box_of(*area)} : std::nullopt);
    return TRUE;
}

extern "C" BOOL WINAPI UpdateWindow(HWND handle) {
    const vuro::layer_lock::guard in_call;
    if (!window_of(handle)) return FALSE;
    update_now(handle);
    return TRUE;
}

extern "C" BOOL WINAPI GetUpdateRect(HWND handle, LPRECT area, BOOL erase) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w) return FALSE;
    if (erase) erase_now(handle);
    w = still_alive(handle);
    box bounds = w ? w->update.bounds() : box{};
    if (area) *area = rect_of(bounds);
    return !bounds.empty();
}

extern "C" BOOL WINAPI ScrollWindow(HWND handle, int dx, int dy, const RECT* scroll_area,
                                    const RECT* clip_area) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w || !w->visible() || w->minimized()) return FALSE;
    // A scroll farther than any client is wide moves everything out all the same.
    constexpr int farthest = 2 * (vuro::user::most_size + 1);
    dx = std::clamp(dx, -farthest, farthest);
    dy = std::clamp(dy, -farthest, farthest);
    box whole = whole_client(*w);
    box scroll = inside(scroll_area, whole);
    box clip = inside(clip_area, whole);
    box source =
        vuro::raster::intersect(vuro::raster::intersect(scroll, clip), clip.translated(-dx, -dy));
    box client = w->client_box();
    box destination = vuro::raster::intersect(source.translated(dx, dy), clip);
    if (!source.empty())
        vuro::raster::copy_rect(w->pixels.view(), client.left + source.left + dx,
                                client.top + source.top + dy, w->pixels.view(),
                                source.translated(client.left, client.top),
                                clip.translated(client.left, client.top));
    if (!scroll_area) {
        // Pending invalid areas travel with the pixels.
        w->update.offset(dx, dy);
        w->update.limit(whole);
    }
    vuro::raster::region uncovered;
    uncovered.add(vuro::raster::intersect(clip, scroll));
    uncovered.remove(destination);
    for (const auto& b : uncovered.boxes()) invalidate(*w, b, true);
    show_changed(*w);
    return TRUE;
}
