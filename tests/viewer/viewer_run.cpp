/*
 * Runs child programs on a scripted headless screen and sorts the observed one's standard error
 * into viewer states and trace lines. Each list keeps the order of the output, but the order
 * between the two lists is lost. The remaining helpers reduce the states to scroll positions and
 * compare a snapshot with a picture.
 */
#include "viewer_run.h"

#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace vuro::testing {

namespace {

// Doubles as the filter for state lines: any text that does not fill every field gives nullopt, so
// the caller can try it on each line.
std::optional<viewer_state> parse_state(const std::string& line) {
    viewer_state s;
    int zoomed = 0, iconic = 0, hshown = 0, vshown = 0;
    int fields = std::sscanf(
        line.c_str(),
        "state window %d,%d,%d,%d client %d,%d zoomed %d iconic %d hbar %d %d..%d %d vbar %d "
        "%d..%d %d scroll %d,%d range %d,%d flags %d,%d",
        &s.window.left, &s.window.top, &s.window.right, &s.window.bottom, &s.client_width,
        &s.client_height, &zoomed, &iconic, &hshown, &s.horizontal.min, &s.horizontal.max,
        &s.horizontal.pos, &vshown, &s.vertical.min, &s.vertical.max, &s.vertical.pos, &s.scroll_x,
        &s.scroll_y, &s.range_x, &s.range_y, &s.hbar_on, &s.vbar_on);
    // sscanf counts the conversions it stored; a line cut off after the scroll pair gives 18 and
    // is dropped whole.
    if (fields != 22) return std::nullopt;
    s.zoomed = zoomed;
    s.iconic = iconic;
    s.horizontal.shown = hshown;
    s.vertical.shown = vshown;
    return s;
}

environment headless(const std::string& script) {
    return {{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", "1024x768"}, {"VURO_INPUT", script}};
}

} // namespace

std::string temporary_file(const std::string& name) {
    // The process id keeps test processes running side by side apart; the same name asked for
    // twice in one process gives the same path.
    return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

viewer_run run_observed(const std::string& script) {
    auto env = headless(script);
    env.push_back({"VURO_OBSERVER", "report"});
    env.push_back({"VURO_TRACE", "messages"});
    viewer_run run{run_child(VURO_OBSERVED_DRAWDEMO, {}, env), {}, {}};
    std::istringstream lines(run.result.err);
    for (std::string line; std::getline(lines, line);) {
        if (auto state = parse_state(line))
            run.states.push_back(*state);
        else if (line.rfind("vuro messages: ", 0) == 0)
            run.trace.push_back(line);
    }
    return run;
}

child_result run_program(const std::string& program, const std::string& script) {
    return run_child(program, {}, headless(script));
}

// Drops only adjacent repeats, so a return to an earlier position stays visible: 0, 0, 8, 8, 0
// gives 0, 8, 0.
std::vector<int> positions_x(const std::vector<viewer_state>& states) {
    std::vector<int> positions;
    for (const auto& s : states)
        if (positions.empty() || positions.back() != s.scroll_x) positions.push_back(s.scroll_x);
    return positions;
}

::testing::AssertionResult shows_picture_at(const rgb_image& picture, const rgb_image& shown, int x,
                                            int y) {
    // Checked before any pixel is read: a snapshot 520 wide fits a picture 640 wide up to x = 120.
    if (x + shown.width > picture.width || y + shown.height > picture.height)
        return ::testing::AssertionFailure() << "the snapshot reaches beyond the picture";
    for (int row = 0; row < shown.height; ++row)
        for (int column = 0; column < shown.width; ++column)
            if (shown.at(column, row) != picture.at(x + column, y + row))
                return ::testing::AssertionFailure()
                       << "pixel " << column << "," << row << " differs from the picture at "
                       << x + column << "," << y + row;
    return ::testing::AssertionSuccess();
}

} // namespace vuro::testing
