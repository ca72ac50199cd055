// The user of the headless screen: plays the input script command by command as the program
// waits, turning each into raw input at the screen's clock (a drag or a hold step by step as the
// clock reaches each step), resolving named parts and taking snapshots.
#pragma once

#include "display/headless_screen.h"
#include "display/recording.h"
#include "display/script.h"

#include <deque>
#include <functional>

namespace vuro::display {

class script_player {
  public:
    // Plays on `screen`, which it keeps. `script_name` begins the messages about the script's
    // lines ("VURO_INPUT line 3: ..."). Once the script is exhausted `more_script`, when given, is
    // asked for further commands (script text) each time, until it answers an empty text.
    script_player(headless_screen& screen, std::vector<script_command> script,
                  std::string script_name, std::function<std::string()> more_script = nullptr);
    script_player(const script_player&) = delete;
    script_player& operator=(const script_player&) = delete;

    enum class outcome { input, deadline, script_over };
    // How the program waits: for input, or asleep (an `idle` command then holds the script).
    enum class waiting { for_input, asleep };
    // Input already played, without playing more.
    bool poll(input_event& event);
    // Plays on until there is input, the clock reaches `deadline`, or the script is over; while
    // the program sleeps, a script held at `idle` counts as over.
    outcome play(std::optional<milliseconds> deadline, input_event& event,
                 waiting how = waiting::for_input);
    // When the script was last found over, or held (meaningful after play answered script_over).
    milliseconds over_since() const { return over_since_.value_or(0); }
    // The user closes the first window: its close button, or a request where none is visible.
    void close_first_window();
    // Moves the screen's clock on to `moment`, the recording, if any, taking its frames.
    void advance_to(milliseconds moment);

  private:
    bool more_script();
    void run(const script_command& command);
    raster::point resolve(const script_command& command);
    void push(input_event::kind what, int key = 0);
    void click(raster::point at);
    void drag(const script_command& command);
    void hold(const script_command& command);
    void advance_gesture();
    void keys(const script_command& command);
    void type(const script_command& command);
    void snapshot(const script_command& command);
    void start_recording(const script_command& command);
    void stop_recording(const script_command& command);
    [[noreturn]] void fail(const script_command& command, const std::string& message);

    // A drag or a hold under way, worked out step by step as the clock reaches each one: the
    // pointer's moves along the way (none for a hold), then the release.
    struct gesture {
        raster::point from{};
        raster::point by{};
        int steps = 0;
        int done = 0;
        milliseconds next_at = 0;
        raster::point position() const;
    };

    headless_screen& screen_;
    std::vector<script_command> script_;
    std::string script_name_;
    std::function<std::string()> more_script_;
    size_t next_ = 0;
    std::optional<gesture> gesture_;
    std::optional<milliseconds> waiting_until_;
    std::optional<milliseconds> over_since_;
    raster::point pointer_{};
    std::deque<input_event> pending_;
    std::optional<recording> recording_;
};

} // namespace vuro::display
