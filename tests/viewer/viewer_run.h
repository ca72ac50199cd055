// Runs of drawdemo's viewer driven by headless input scripts: the program's exit status, its
// messages trace, the states its observer reported and the snapshots the script took.
#pragma once

#include "child_process.h"
#include "rgb_image.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vuro::testing {

struct bar_state {
    bool shown = false;
    int min = 0;
    int max = 0;
    int pos = 0;
};

// One "state" line of the observer: the window, its bars and the library's scroll fields.
struct viewer_state {
    RECT window{};
    int client_width = 0;
    int client_height = 0;
    bool zoomed = false;
    bool iconic = false;
    bar_state horizontal, vertical;
    int scroll_x = 0, scroll_y = 0;
    int range_x = 0, range_y = 0;
    int hbar_on = 0, vbar_on = 0;
};

struct viewer_run {
    child_result result;
    std::vector<viewer_state> states; // each change, oldest first
    std::vector<std::string> trace;   // messages trace lines
};

// A file in the test's temporary directory, unique to this process.
std::string temporary_file(const std::string& name);

// drawdemo's source with the observer (which also checks the viewer's rules all along), run with
// `script` as VURO_INPUT on a 1024 x 768 headless screen, tracing messages.
viewer_run run_observed(const std::string& script);
// The same with the drawdemo sample itself, or another program.
child_result run_program(const std::string& program, const std::string& script);

// The scroll positions the states went through, each once, in order.
std::vector<int> positions_x(const std::vector<viewer_state>& states);

// The retained picture's pixels at an offset, as large as `shown`, equal the snapshot `shown`.
::testing::AssertionResult shows_picture_at(const rgb_image& picture, const rgb_image& shown, int x,
                                            int y);

} // namespace vuro::testing
