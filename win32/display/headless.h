// The display used when no display server is reachable: a headless screen (display/
// headless_screen.h) whose user is the input script (display/script_player.h), until the run
// ends as display/end_of_run.h says.
#pragma once

#include "display/end_of_run.h"
#include "display/headless_screen.h"
#include "display/script_player.h"

#include <functional>
#include <memory>

namespace vuro::display {

// What whoever sets up a test may hand the headless display.
struct headless_hooks {
    // Asked for further commands (script text) each time the script is exhausted, until it
    // answers an empty text.
    std::function<std::string()> more_script;
    // Called each time the program is about to wait for input, that is whenever the screen has
    // settled for the user (every script command runs at such a moment).
    std::function<void()> before_wait;
};

class headless_display final : public display {
  public:
    // `script_name` begins the messages about the script's lines ("VURO_INPUT line 3: ...").
    headless_display(screen_size size, std::vector<script_command> script,
                     std::string script_name = "VURO_INPUT", headless_hooks hooks = {});
    const char* name() const override { return "headless"; }
    screen_size screen() const override { return screen_.size(); }
    void attach(scene& shown) override { screen_.attach(shown); }
    // A line for standard error when the first window appears, for a user who may not know that
    // it is not shown.
    void note_first_window(std::string note) { screen_.note_first_window(std::move(note)); }
    void changed(const raster::box&) override { screen_.changed(); }
    milliseconds now() const override { return screen_.now(); }
    bool virtual_clock() const override { return true; }
    const milliseconds* clock_cell() const override { return &screen_.clock(); }
    bool poll(input_event& event) override { return player_.poll(event); }
    wait_result wait(std::optional<milliseconds> deadline, input_event& event) override;
    wait_result sleep(std::optional<milliseconds> deadline, input_event& event) override;

  private:
    wait_result wait_as(std::optional<milliseconds> deadline, input_event& event,
                        script_player::waiting how);

    headless_screen screen_;
    script_player player_; // plays on screen_
    end_of_run end_;
    std::optional<milliseconds> last_close_; // when the run's end last closed the window
    std::function<void()> before_wait_;
};

// The headless display with the script of VURO_INPUT (a file, or inline commands) and
// VURO_SNAPSHOT; a malformed script ends the process with status 2 and a one-line message.
std::unique_ptr<headless_display> open_headless_display(screen_size size,
                                                        headless_hooks hooks = {});

} // namespace vuro::display
