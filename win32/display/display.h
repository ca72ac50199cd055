// Where windows appear and input comes from. The display knows nothing of messages: it gives the
// screen size, presents the surfaces of the top-level windows, keeps the clock and delivers raw
// input (pointer and buttons in screen coordinates).
#pragma once

#include "raster/surface.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::display {

struct screen_size {
    int width;
    int height;
};

// Milliseconds on the display's clock (virtual for the headless screen).
using milliseconds = std::uint64_t;

// Pointer positions travel in 16-bit words of a message's lParam: the pointer stays in this range.
constexpr int pointer_least = -32768;
constexpr int pointer_most = 32767;

inline raster::point clamp_pointer(raster::point at) {
    return {std::clamp(at.x, pointer_least, pointer_most),
            std::clamp(at.y, pointer_least, pointer_most)};
}

enum class pointer_button { left, right, middle };

struct input_event {
    enum class kind {
        pointer_move,
        button_down,
        button_up,
        // The user asks the first window to close where no close button can be pressed (the
        // window manager closes it as its close button would).
        close_request,
        key_down,
        key_up,
        // The user brings the first window back from where a minimized window is kept (its
        // taskbar button), as a minimized window has no part on the screen to press.
        restore_request,
        // A character typed at the console (`key` holds its byte), for the console's key calls.
        typed,
    };
    kind what = kind::pointer_move;
    raster::point at{};
    pointer_button button = pointer_button::left;
    milliseconds time = 0;
    int key = 0; // key_down, key_up: the Win32 virtual-key code; typed: the byte
};

// One top-level window as the screen shows it: its surface placed at a screen position, and
// what a desktop keeps of it beyond its pixels and place.
struct layer {
    std::uintptr_t id = 0; // stable while the window lives
    raster::surface_view pixels{};
    raster::point origin{};
    bool topmost = false;   // stays above ordinary windows, those of other programs too
    bool minimized = false; // kept by the desktop as a minimized window; pixels and place unused
    std::string title{};    // the window's text in UTF-8, as a desktop lists the window
};

// The first top-level window, with its frame (outer) and client area, in screen coordinates.
struct window_view {
    raster::surface_view pixels{};
    raster::box outer{};
    raster::box client{};
};

enum class part_lookup { found, unknown_name, not_visible };

// What the window manager shows; the display asks it when it composes or resolves a point.
class scene {
  public:
    virtual ~scene() = default;
    // The visible top-level windows, topmost first.
    virtual std::vector<layer> layers() = 0;
    virtual std::optional<window_view> first_window() = 0;
    // A named part of the first window ("@close-button", "@client", ...): its screen point.
    virtual part_lookup locate(std::string_view name, raster::point& at) = 0;
    // What the screen shows of a minimized window where no desktop keeps it: a small bar with
    // its title, for the user to bring it back. Empty where the scene has none.
    virtual raster::surface minimized_picture(std::uintptr_t) { return {}; }
};

enum class wait_result {
    input,       // an event was stored
    deadline,    // the clock reached the deadline first
    input_ended, // no more input will ever come (a finished headless script)
};

class display {
  public:
    virtual ~display() = default;
    virtual const char* name() const = 0;
    virtual screen_size screen() const = 0;

    // The window manager hands over what the screen shows, once, before the first window.
    virtual void attach(scene& shown) = 0;
    // Pixels of the scene changed inside `area` (screen coordinates) or windows moved.
    virtual void changed(const raster::box& area) = 0;

    virtual milliseconds now() const = 0;
    // True where time passes only as the display lets it (the headless screen's virtual clock).
    virtual bool virtual_clock() const { return false; }
    // Where a clock that only the program's own thread moves can be read without a call, for the
    // clock calls that programs poll in their loops; null where now() must be asked.
    virtual const milliseconds* clock_cell() const { return nullptr; }
    // How many times the screen has shown new pixels of the scene: 0 where nobody looks (the
    // headless screen). For measuring the pace of what is shown.
    virtual std::uint64_t frames_shown() const { return 0; }
    // Moves the pointer of the screen's user to a screen point, where the display has a real
    // pointer (SDL's); elsewhere only the layer's own pointer moves, which the layer keeps. The
    // move that the display server reports of it is not handed over again.
    virtual void warp_pointer(raster::point) {}
    // Input that is already there, without waiting.
    virtual bool poll(input_event& event) = 0;
    // As poll(), and first hands over whatever input the display server already has though the
    // display has not read it yet: a program takes it before it paints or runs a timer, as
    // Windows takes input first.
    virtual bool catch_up(input_event& event) { return poll(event); }
    // Waits for input until `deadline` (no deadline: as long as it takes).
    virtual wait_result wait(std::optional<milliseconds> deadline, input_event& event) = 0;
    // Waits as a program that sleeps does: until `deadline` (none: for ever), handing over input
    // as it arrives, for the window manager to keep. Where the screen's user plays a script, it
    // plays on while the program sleeps, except what must wait until the program waits for input.
    virtual wait_result sleep(std::optional<milliseconds> deadline, input_event& event) {
        return wait(deadline, event);
    }
};

// Whether the settings choose a headless screen that plays a script (VURO_INPUT or
// VURO_SNAPSHOT), without choosing the display: the script's user then also types at the console.
bool scripted_headless_setting();

// The display of this process, chosen on first use from VURO_DISPLAY and VURO_SCREEN. A malformed
// setting ends the process with status 2 after a one-line message on standard error.
display& current();

} // namespace vuro::display
