// Drawing of the classic frame into a window's surface: sizing border, caption with icon, title
// and buttons, standard scroll bars and the size box.
#pragma once

#include "user/windows/window_manager.h"

namespace vuro::user {

// The whole non-client area, as DefWindowProcA's WM_NCPAINT draws it.
void draw_frame(window& w);
// One scroll bar (SB_HORZ or SB_VERT), when it is in view.
void draw_scroll_bar(window& w, int bar);
// The caption band (title and buttons), for activation and title changes.
void draw_caption(window& w);
// A minimized window as a screen without a desktop keeps it, at the window's (minimized) size:
// a raised bar with the caption's colours, the icon and the title.
raster::surface draw_minimized(const window& w);

} // namespace vuro::user
