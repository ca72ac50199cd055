// The in-memory screen used when no display server is reachable: composes the top-level windows
// over the desktop on demand, runs the input script on a virtual clock and writes snapshots.
#pragma once

#include "display/compose.h"
#include "display/display.h"
#include "display/script.h"

#include <deque>
#include <memory>

namespace vuro::display {

class headless_display final : public display {
  public:
    // `script_name` begins the messages about the script's lines ("VURO_INPUT line 3: ...").
    headless_display(screen_size size, std::vector<script_command> script,
                     std::string script_name = "VURO_INPUT");
    const char* name() const override { return "headless"; }
    screen_size screen() const override { return size_; }
    void attach(scene& shown) override { scene_ = &shown; }
    // A line for standard error when the first window appears, for a user who may not know that
    // it is not shown.
    void note_first_window(std::string note) { first_window_note_ = std::move(note); }
    void changed(const raster::box&) override;
    milliseconds now() const override { return clock_; }
    bool virtual_clock() const override { return true; }
    bool poll(input_event& event) override;
    wait_result wait(std::optional<milliseconds> deadline, input_event& event) override;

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
    void close_first_window();
    void snapshot(const script_command& command);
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

    screen_size size_;
    std::vector<script_command> script_;
    std::string script_name_;
    size_t next_ = 0;
    std::optional<gesture> gesture_;
    scene* scene_ = nullptr;
    std::string first_window_note_;
    milliseconds clock_ = 0;
    std::optional<milliseconds> waiting_until_;
    raster::point pointer_{};
    std::deque<input_event> pending_;
    std::optional<milliseconds> script_over_at_;
    int closes_after_script_ = 0;
};

// The headless display with the script of VURO_INPUT (a file, or inline commands) and
// VURO_SNAPSHOT; a malformed script ends the process with status 2 and a one-line message.
std::unique_ptr<headless_display> open_headless_display(screen_size size);

} // namespace vuro::display
