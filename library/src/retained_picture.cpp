/*
 * Switches between drawing straight on the window and showing it from a bitmap copy. Capturing
 * copies the client area into a memory DC, from which on_paint then repaints; releasing repaints
 * once more and frees the copy. The run state tells which calls have work to do, and the drawing
 * DC's mapping and clipping are set aside in between.
 */
#include "vuro.h"

namespace {

void save_mapping(LibraryState& s) {
    s.saved_map_mode = GetMapMode(s.draw_dc);
    if (s.saved_map_mode == MM_TEXT) return;
    GetWindowOrgEx(s.draw_dc, &s.saved_window_org);
    GetWindowExtEx(s.draw_dc, &s.saved_window_ext);
    GetViewportOrgEx(s.draw_dc, &s.saved_viewport_org);
    GetViewportExtEx(s.draw_dc, &s.saved_viewport_ext);
    SetMapMode(s.draw_dc, MM_TEXT);
}

// The mode goes first because fixed modes ignore extents; MM_ISOTROPIC needs the window extent
// before the viewport extent.
void restore_mapping(const LibraryState& s) {
    if (s.saved_map_mode == MM_TEXT) return;
    SetMapMode(s.draw_dc, s.saved_map_mode);
    SetWindowOrgEx(s.draw_dc, s.saved_window_org.x, s.saved_window_org.y, nullptr);
    SetWindowExtEx(s.draw_dc, s.saved_window_ext.cx, s.saved_window_ext.cy, nullptr);
    SetViewportOrgEx(s.draw_dc, s.saved_viewport_org.x, s.saved_viewport_org.y, nullptr);
    SetViewportExtEx(s.draw_dc, s.saved_viewport_ext.cx, s.saved_viewport_ext.cy, nullptr);
}

void restore_clipping(const LibraryState& s) {
    if (s.saved_clip_kind != SIMPLEREGION) return;
    const RECT& box = s.saved_clip_box;
    HRGN region = CreateRectRgn(box.left, box.top, box.right, box.bottom);
    SelectClipRgn(s.draw_dc, region);
    // SelectClipRgn took a copy, so the region is still ours to delete.
    DeleteObject(region);
}

void copy_client_area(LibraryState& s) {
    s.memory_dc = CreateCompatibleDC(s.draw_dc);
    // Made from draw_dc: a new memory DC holds a monochrome bitmap, and matching that would lose
    // the colours.
    s.picture_bitmap = CreateCompatibleBitmap(s.draw_dc, s.canvas_width, s.canvas_height);
    SelectObject(s.memory_dc, s.picture_bitmap);
    BitBlt(s.memory_dc, 0, 0, s.canvas_width, s.canvas_height, s.draw_dc, 0, 0, SRCCOPY);
}

void set_limits_from_window(LibraryState& s) {
    s.max_width = window_width();
    s.max_height = window_height();
    s.paint_info.rcPaint.right = s.max_width;
    s.paint_info.rcPaint.bottom = s.max_height;
    s.max_width_vbar = s.max_width + GetSystemMetrics(SM_CXVSCROLL);
    s.max_height_hbar = s.max_height + GetSystemMetrics(SM_CYHSCROLL);
}

// The window stays topmost until the copy is made: until then the screen holds the only picture.
void capture(LibraryState& s) {
    if (s.run_state == RUN_RETAINED) return;
    // A minimized window has an empty client area, which would give an empty copy.
    if (IsIconic(s.hwnd)) ShowWindow(s.hwnd, SW_RESTORE);
    s.canvas_width = client_width();
    s.canvas_height = client_height();
    save_mapping(s);
    s.saved_clip_kind = GetClipBox(s.draw_dc, &s.saved_clip_box);
    // A clip left in place would also cut the repaints through this DC.
    SelectClipRgn(s.draw_dc, nullptr);
    copy_client_area(s);
    SetWindowPos(s.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    set_limits_from_window(s);
    s.run_state = RUN_RETAINED;
}

// The last repaint from the picture (inside UpdateWindow) still finds it alive.
void release(LibraryState& s) {
    // RUN_VIEWING passes, so view_at_exit can release too.
    if (s.run_state == RUN_DRAWING) return;
    SetWindowPos(s.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(s.hwnd);
    // Set after the repaint, because on_paint copies nothing in RUN_DRAWING.
    s.run_state = RUN_DRAWING;
    DeleteDC(s.memory_dc);
    DeleteObject(s.picture_bitmap);
    restore_mapping(s);
    restore_clipping(s);
}

} // namespace

void retain_picture(int on) {
    if (on)
        capture(library_state);
    else
        release(library_state);
}
