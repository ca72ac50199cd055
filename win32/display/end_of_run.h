// How a headless run ends. Once its script is over, timers still run for a while of virtual time;
// then, or as soon as the program waits for input alone, the user closes the first window, again
// for a program that ignores it, up to a few times; after that no more input ever comes. A script
// that cannot go on ends the process at once.
#pragma once

#include "display/display.h"

#include <optional>
#include <string>

namespace vuro::display {

// A program that ignores close requests would otherwise wait for ever.
constexpr int most_closes_after_script = 8;
constexpr milliseconds timers_after_script = 5000;

class end_of_run {
  public:
    enum class step {
        let_time_pass, // up to the program's deadline: its timers are still served
        close_window,  // the user closes the first window
        end_input,     // no more input will come
    };

    // What follows for a program that waits until `deadline` (none: for input alone), the script
    // over since the moment `over_since`.
    step next(milliseconds over_since, std::optional<milliseconds> deadline, bool window_shown);

  private:
    int closes_ = 0;
};

// Ends the process with status 2 and one line: "NAME line N: MESSAGE" ("VURO_INPUT line 3: ..."),
// or "VURO_SNAPSHOT: MESSAGE" for line 0, the snapshot that VURO_SNAPSHOT asks for.
[[noreturn]] void script_failed(const std::string& script_name, int line,
                                const std::string& message);

} // namespace vuro::display
