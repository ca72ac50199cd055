// The window table and the z-order of the top-level windows, shown to the display as its scene.
// One thread, so one instance, never destroyed. The other parts of the window manager keep their
// own state behind their own headers: classes (classes.h), activation, focus and capture
// (activation.h), the message queue and timers (queue.h), the input state (input.h).
#pragma once

#include "display/display.h"
#include "kernel/handle_slots.h"
#include "user/windows/frame_geometry.h"
#include "user/windows/update_region.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::user {

struct window_class {
    std::string name;
    HINSTANCE instance = nullptr;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    ATOM atom = 0;
    int windows = 0; // live windows of the class
};

struct window;

// Where a part that a room above draws itself is, by its script name ("@button-yes" of a message
// box), on the first visible window `first` (null when there is none): its screen point. Nothing
// when the name is not of the kind the finder knows.
using part_finder = std::optional<display::part_lookup> (*)(const window* first,
                                                            std::string_view name,
                                                            raster::point& at);

struct window {
    HWND handle = nullptr;
    window_class* wclass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HINSTANCE instance = nullptr;
    std::string title;
    RECT rect{};        // outer rectangle, screen coordinates
    RECT client{};      // client rectangle, screen coordinates
    RECT normal_rect{}; // where a restore puts it
    bool restore_to_maximized = false;
    bool size_pending = true; // an overlapped window gets WM_SIZE/WM_MOVE at its first show
    bool destroying = false;
    scroll_state bars[2]{}; // SB_HORZ, SB_VERT

    // Painting state: the invalid client area (client coordinates) and what it still needs.
    update_region update;
    bool erase_pending = false; // WM_ERASEBKGND not yet sent
    bool erase_owed = false;    // sent, but the window procedure did not erase
    bool frame_invalid = false;
    bool frame_active = false;                // drawn in the active colours (WM_NCACTIVATE)
    frame_part pressed = frame_part::nowhere; // a caption button or scroll bar part held down
    std::optional<int> dragged_thumb;         // where a dragged thumb is drawn along its bar
    raster::surface pixels;                   // outer size
    raster::surface kept_client;              // the client's pixels while minimized
    std::vector<HDC> dcs;                     // released when the window dies

    bool visible() const { return style & WS_VISIBLE; }
    bool minimized() const { return style & WS_MINIMIZE; }
    bool maximized() const { return style & WS_MAXIMIZE; }
    frame_shape shape() const;
    // The client rectangle in window coordinates.
    raster::box client_box() const;
};

class window_manager final : public display::scene {
  public:
    // Windows, under the layer's handle scheme: a stale handle fails, and never names a window
    // again, since a slot whose generations are used up is retired.
    window* find(HWND handle);
    // Null (with the last error set) when no handle is left. The new window is not yet in the
    // z-order: place() puts it there.
    window* add_window();
    // Takes the window out of the table and the z-order; its handle is dead from now on.
    void remove_window(window& w);
    // Every live window, in the order of their slots.
    std::vector<window*> all_windows();

    // The live top-level windows, topmost first.
    std::vector<window*> in_z_order();
    // Moves the top-level window into its place of the z-order band, per `after` (HWND_TOP,
    // HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a window), and sets or clears its
    // WS_EX_TOPMOST to match; z_order_changes() is false when nothing would change.
    bool z_order_changes(const window& w, HWND after);
    void place(window& w, HWND after);
    // The visible top-level window under a screen point, topmost first.
    window* window_at(raster::point at);

    display::display& screen();

    // Counts changes of what any window's DCs may touch: a window's place, size, client area,
    // surface or visibility. Every such change calls layout_changed(); a DC whose window's
    // count is the same as at its last drawing call may keep its clip.
    std::uint64_t layout_generation() const { return layout_generation_; }
    void layout_changed() { ++layout_generation_; }

    // display::scene
    std::vector<display::layer> layers() override;
    std::optional<display::window_view> first_window() override;
    display::part_lookup locate(std::string_view name, raster::point& at) override;
    // Names that locate() asks `finder` about before the frame's parts; once is enough.
    void add_part_finder(part_finder finder);
    raster::surface minimized_picture(std::uintptr_t id) override; // minimized_picture.cpp

  private:
    std::size_t placed_at(const window& w, HWND after, bool& now_topmost);
    window* first_visible();

    handles::handle_slots<window> slots_{handles::when_exhausted::retire};
    std::vector<HWND> z_order_; // topmost first; every handle in it is live
    std::vector<part_finder> part_finders_;
    bool attached_ = false;
    std::uint64_t layout_generation_ = 1; // 0 stands for "not counted" in gdi::dc_target
};

window_manager& manager();

// The desktop window's handle: never a window of the table, it stands for the whole screen.
HWND desktop_window();

// The window of a handle, or null with ERROR_INVALID_WINDOW_HANDLE set.
window* window_of(HWND handle);

// Tells the display that the window's screen area changed.
void show_changed(const window& w);

} // namespace vuro::user
