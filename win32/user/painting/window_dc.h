// Device contexts on a window's client area (GetDC, BeginPaint, the DC of WM_ERASEBKGND): GDI
// draws into the window's surface through them, clipped to the current client rectangle and,
// for a paint DC, to the area that was invalid when the paint began.
#pragma once

#include "gdi/dc_target.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace vuro::user {

struct window;

class window_dc_source final : public gdi::dc_target_source {
  public:
    // `limit`: the client-coordinate area a paint DC may touch; none for the whole client.
    window_dc_source(HWND window, std::optional<std::vector<raster::box>> limit)
        : window_(window), limit_(std::move(limit)) {}
    gdi::dc_target target() override;
    std::uint64_t generation() override;
    void drawn(const raster::box& device_area) override;

    HWND window() const { return window_; }
    // The client-coordinate boxes this DC may touch now.
    std::vector<raster::box> areas() const;

  private:
    HWND window_;
    std::optional<std::vector<raster::box>> limit_;
    // The window's screen box, none when it is gone, as the layout stood at shown_generation_
    // (0: never looked up).
    std::optional<raster::box> shown_;
    std::uint64_t shown_generation_ = 0;
};

// A new DC on the client area of `w`, released at the latest when the window dies.
HDC open_window_dc(window& w, std::optional<std::vector<raster::box>> limit);
// Releases a DC that open_window_dc made; false for any other handle.
bool close_window_dc(HDC dc);
// The source of a window DC, or null.
window_dc_source* window_dc_of(HDC dc);

} // namespace vuro::user
