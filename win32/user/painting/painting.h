// The update region of windows and what it asks for: WM_NCPAINT for the frame, WM_ERASEBKGND for
// an erase, WM_PAINT for the client; and the window surface that all of it draws into.
#pragma once

#include "user/windows/window_manager.h"

#include <optional>

namespace vuro::user {

// The whole client area in client coordinates.
raster::box whole_client(const window& w);

// Adds client-coordinate `area` (cut to the client) to the update region of a visible window.
void invalidate(window& w, const raster::box& area, bool erase);
// Frame and client, with erase.
void invalidate_all(window& w);
// Removes `area` (the whole client when none) from the update region.
void validate(window& w, std::optional<raster::box> area);

bool paint_pending(const window& w);

// WM_NCPAINT if the frame is invalid, then WM_ERASEBKGND if an erase is pending, as SetWindowPos
// and ShowWindow do before they return.
void erase_now(HWND window);
void send_ncpaint(HWND window);
// WM_PAINT now when anything is invalid (UpdateWindow), then a frame still invalid.
void update_now(HWND window);

// DefWindowProcA's WM_ERASEBKGND: fills what the DC may touch with the class brush; 1 when done.
LRESULT erase_background(window& w, HDC dc);

// Gives the window a surface of its outer size, keeping the client pixels at the client's corner.
void fit_surface(window& w, const raster::box& old_client);

} // namespace vuro::user
