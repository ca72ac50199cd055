// The headless input script (VURO_INPUT): pointer moves, button presses and releases, clicks,
// waits on the virtual clock, snapshots and closing, at screen points or named window parts.
#pragma once

#include "display/display.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vuro::display {

// A screen point, or a named part of the first window ("@close-button") found when used.
struct script_point {
    std::string name; // empty for a plain point
    raster::point at{};
};

enum class snapshot_area { screen, window, client };

struct script_command {
    enum class kind { move, press, release, click, wait, snapshot, close };
    kind what = kind::move;
    int line = 0;
    script_point point{};
    milliseconds duration = 0;
    std::string file;
    snapshot_area area = snapshot_area::screen;
};

struct script_error {
    int line = 0;
    std::string message;
};

using parsed_script = std::variant<std::vector<script_command>, script_error>;

// Commands are separated by ';' and by line ends; blank parts and '#' comments are skipped.
// Lines are counted by line ends, or, for an inline script (one line), by commands.
parsed_script parse_script(std::string_view text);

} // namespace vuro::display
