/*
 * Decides the next step after a script has ended, counting the closes already asked for, and words
 * the fatal script messages.
 */
#include "display/end_of_run.h"
#include "kernel/diagnostics.h"
#include "kernel/trace.h"

namespace vuro::display {

end_of_run::step end_of_run::next(milliseconds over_since, std::optional<milliseconds> deadline,
                                  bool window_shown) {
    // With the script over at 2000, a deadline of 7000 is still served, one of 7001 is not.
    if (deadline && *deadline <= over_since + timers_after_script) return step::let_time_pass;
    // The count is never reset, so the limit holds for the whole run.
    if (closes_ == most_closes_after_script || !window_shown) return step::end_input;
    ++closes_;
    trace::writef(trace::channel::display, "script over: close");
    return step::close_window;
}

void script_failed(const std::string& script_name, int line, const std::string& message) {
    if (line == 0) diagnostics::stop("VURO_SNAPSHOT: " + message, 2);
    diagnostics::stop(script_name + " line " + std::to_string(line) + ": " + message, 2);
}

} // namespace vuro::display
