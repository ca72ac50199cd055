// The window manager's state: classes, the window table, z-order, activation, focus, capture,
// the message queue and timers. One thread, so one instance, never destroyed.
#pragma once

#include "display/display.h"
#include "kernel/handle_slots.h"
#include "user/frame_geometry.h"
#include "user/update_region.h"

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vuro::user {

// Flags that Win32 reports in WINDOWPOS but does not publish.
constexpr UINT swp_noclientsize = 0x0800;
constexpr UINT swp_noclientmove = 0x1000;
constexpr UINT swp_statechanged = 0x8000;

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
    std::vector<HDC> dcs;                     // released when the window dies

    bool visible() const { return style & WS_VISIBLE; }
    bool minimized() const { return style & WS_MINIMIZE; }
    bool maximized() const { return style & WS_MAXIMIZE; }
    frame_shape shape() const;
    // The client rectangle in window coordinates.
    raster::box client_box() const;
};

struct timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    TIMERPROC procedure = nullptr;
    display::milliseconds due = 0;
};

class window_manager final : public display::scene {
  public:
    // Windows, under the layer's handle scheme: a stale handle fails, and never names a window
    // again, since a slot whose generations are used up is retired.
    window* find(HWND handle);
    // Null (with the last error set) when no handle is left.
    window* add_window();
    void remove_window(window& w);
    // Every live window, in the order of their slots.
    std::vector<window*> all_windows();

    // Z-order of the top-level windows, topmost first.
    std::vector<HWND> z_order;
    std::list<window_class> classes;
    int next_class_atom = 0;

    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;

    std::deque<MSG> posted;
    bool quit_posted = false;
    int quit_code = 0;
    std::vector<timer> timers;
    UINT_PTR next_timer_id = 1;

    std::deque<display::input_event> raw_input;
    std::deque<MSG> input_messages; // raw input already turned into messages
    raster::point pointer{};
    bool left_down = false;
    bool right_down = false;
    // The last button press, to tell a double click; none right after a double click.
    struct press {
        HWND window;
        UINT message; // the single-click form: WM_LBUTTONDOWN, WM_NCRBUTTONDOWN, ...
        WPARAM hit;
        raster::point at;
        display::milliseconds time;
    };
    std::optional<press> last_press;
    bool alt_down = false;
    bool alt_alone = false; // no other key went down since Alt did
    bool ctrl_down = false;

    int depth = 0; // window procedures currently running

    display::display& screen();

    // display::scene
    std::vector<display::layer> layers() override;
    std::optional<display::window_view> first_window() override;
    display::part_lookup locate(std::string_view name, raster::point& at) override;

  private:
    handles::handle_slots<window> slots_{handles::when_exhausted::retire};
    bool attached_ = false;
};

window_manager& manager();

// The window of a handle, or null with ERROR_INVALID_WINDOW_HANDLE set.
window* window_of(HWND handle);

// Moves the top-level window into its place of the z-order band, per `after` (HWND_TOP,
// HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a window); false when nothing would change.
bool z_order_changes(const window& w, HWND after);
void place_in_z_order(window& w, HWND after);

// The visible top-level window under a screen point, topmost first.
window* window_at(raster::point at);

// Tells the display that the window's screen area changed.
void show_changed(const window& w);

} // namespace vuro::user
