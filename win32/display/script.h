// The headless input script (VURO_INPUT): pointer moves, button presses and releases, clicks,
// double clicks, drags, holds, keys (pressed, or held down and let go), console typing, waits on
// the virtual clock and for the program to wait for input, snapshots, closing and restoring, at
// screen points or named window parts.
#pragma once

#include "display/display.h"
#include "display/snapshot.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vuro::display {

// The most frames a second a recording takes.
constexpr int most_frames_a_second = 1000;

// The longest drag along each axis: from one end of the pointer's range to the other.
constexpr int largest_drag = pointer_most - pointer_least;

// A screen point, or a named part of the first window ("@close-button") found when used.
struct script_point {
    std::string name; // empty for a plain point
    raster::point at{};
};

struct script_command {
    enum class kind {
        move,
        press,
        release,
        click,
        dblclick,
        drag,
        hold,
        key,
        wait,
        snapshot,
        close,
        restore,
        idle,    // waits until the program waits for input (not while it sleeps)
        keydown, // one key goes down and stays down
        keyup,
        type,           // characters typed at the console
        record,         // the screen's pictures as an animated PNG, from now on
        stop_recording, // and the file written
    };
    kind what = kind::move;
    int line = 0;
    script_point point{};
    raster::point offset{};    // drag: how far the pointer travels
    milliseconds duration = 0; // wait, hold
    std::vector<int> keys;     // key: virtual-key codes, pressed in order, released in reverse
    std::string file;
    std::string text;   // type: the characters, as bytes
    int frame_rate = 0; // record: frames a second
    snapshot_area area = snapshot_area::screen;
};

struct script_error {
    int line = 0;
    std::string message;
};

using parsed_script = std::variant<std::vector<script_command>, script_error>;

// The command's word in a script ("drag").
const char* command_name(script_command::kind what);

// Commands are separated by ';' and by line ends; blank parts and '#' comments are skipped. Numbers
// out of range (points beyond the pointer's range, times beyond 32 bits) and control bytes are
// errors.
// Lines are counted by line ends, or, for an inline script (one line), by commands.
parsed_script parse_script(std::string_view text);

} // namespace vuro::display
