#include "display/headless.h"
#include "display/script_setting.h"

namespace vuro::display {

headless_display::headless_display(screen_size size, std::vector<script_command> script,
                                   std::string script_name, headless_hooks hooks)
    : screen_(size),
      player_(screen_, std::move(script), std::move(script_name), std::move(hooks.more_script)),
      before_wait_(std::move(hooks.before_wait)) {}

wait_result headless_display::wait(std::optional<milliseconds> deadline, input_event& event) {
    if (before_wait_) before_wait_();
    return wait_as(deadline, event, script_player::waiting::for_input);
}

wait_result headless_display::sleep(std::optional<milliseconds> deadline, input_event& event) {
    return wait_as(deadline, event, script_player::waiting::asleep);
}

// The script plays on the virtual clock while the program waits, whether for input or asleep;
// once it is over (or, for a sleeper, held until the program waits for input) the run ends as
// end_of_run says.
wait_result headless_display::wait_as(std::optional<milliseconds> deadline, input_event& event,
                                      script_player::waiting how) {
    for (;;) {
        switch (player_.play(deadline, event, how)) {
        case script_player::outcome::input:
            return wait_result::input;
        case script_player::outcome::deadline:
            return wait_result::deadline;
        case script_player::outcome::script_over:
            break;
        }
        // A sleeper's time passes whole until the grace period is over, so a program that reads
        // no messages has not read them for as long when it is first closed; without a window
        // nobody can close it, and its sleep simply runs out.
        bool asleep = how == script_player::waiting::asleep;
        bool shown = screen_.first_window().has_value();
        if (asleep && deadline &&
            (!shown || screen_.now() < player_.over_since() + timers_after_script)) {
            player_.advance_to(*deadline);
            return wait_result::deadline;
        }
        switch (end_.next(player_.over_since(), deadline, shown)) {
        case end_of_run::step::let_time_pass:
            player_.advance_to(*deadline);
            return wait_result::deadline;
        case end_of_run::step::close_window:
            // A sleeper is closed once a sleep: the time it sleeps passes between the closes.
            if (asleep && deadline && last_close_ == screen_.now()) {
                player_.advance_to(*deadline);
                return wait_result::deadline;
            }
            last_close_ = screen_.now();
            player_.close_first_window();
            break;
        case end_of_run::step::end_input:
            return wait_result::input_ended;
        }
    }
}

std::unique_ptr<headless_display> open_headless_display(screen_size size, headless_hooks hooks) {
    auto run = script_setting();
    return std::make_unique<headless_display>(size, std::move(run.commands), std::move(run.name),
                                              std::move(hooks));
}

} // namespace vuro::display
