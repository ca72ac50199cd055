/*
 * Turns a list of script commands into timed input events on a clock that moves only when the
 * player advances it. play is the centre: it hands out queued events first, then finishes a wait,
 * drag or hold under way, and only then runs the next command, which queues events, sets a time to
 * wait for or acts at once. Events therefore reach the program in script order, and a command runs
 * only after all earlier input has been taken. A failing command goes to script_failed, which does
 * not return, so the code after a check can rely on its success.
 */
#include "display/script_player.h"
#include "display/end_of_run.h"
#include "display/snapshot.h"
#include "kernel/diagnostics.h"
#include "kernel/trace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vuro::display {

namespace {

// A hand moves the pointer a few pixels at a time.
constexpr int drag_step = 4;
// Four pixels every 10 ms makes 400 pixels a second along the longer axis.
constexpr milliseconds drag_step_time = 10;

} // namespace

script_player::script_player(headless_screen& screen, std::vector<script_command> script,
                             std::string script_name, std::function<std::string()> more_script)
    : screen_(screen), script_(std::move(script)), script_name_(std::move(script_name)),
      more_script_(std::move(more_script)) {}

// Hands out the oldest event and leaves `event` untouched when there is none. It never moves the
// clock, so a drag makes no progress through poll alone.
bool script_player::poll(input_event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

// At most one of gesture_ and waiting_until_ is set, because no command runs while either is
// pending. Each pass of the loop starts with poll, so whatever the previous pass queued is
// returned before anything later happens.
script_player::outcome script_player::play(std::optional<milliseconds> deadline, input_event& event,
                                           waiting how) {
    for (;;) {
        if (poll(event)) return outcome::input;
        // A wait, or the next step of a drag or hold: the clock jumps to it.
        auto due = gesture_ ? std::optional(gesture_->next_at) : waiting_until_;
        if (due) {
            // A step due exactly at the deadline still goes first. With a deadline of 25 and a
            // drag step due at 30, the clock stops at 25 and the step stays pending for the next
            // call.
            if (deadline && *deadline < *due) {
                advance_to(*deadline);
                return outcome::deadline;
            }
            advance_to(*due);
            if (gesture_)
                advance_gesture();
            else
                waiting_until_.reset();
            continue;
        }
        if (next_ < script_.size() || more_script()) {
            const auto& command = script_[next_];
            if (command.what == script_command::kind::idle) {
                // next_ is not advanced here, so a sleeping program meets the same idle again on
                // each call, until it waits for input and the script passes it.
                if (how == waiting::asleep) {
                    if (!over_since_) over_since_ = screen_.now();
                    return outcome::script_over;
                }
                over_since_.reset();
            }
            ++next_;
            run(command);
            continue;
        }
        // Only the first moment is kept: repeated calls after the end must not push over_since()
        // forward.
        if (!over_since_) over_since_ = screen_.now();
        // A recording still under way ends with the script.
        if (recording_) stop_recording(script_.back());
        return outcome::script_over;
    }
}

// The recording is brought up to `moment` before the clock jumps there, so every clock change in
// this class has to go through here.
void script_player::advance_to(milliseconds moment) {
    if (recording_) recording_->until(screen_, moment);
    screen_.advance_to(moment);
}

bool script_player::more_script() {
    if (!more_script_) return false;
    auto text = more_script_();
    if (text.empty()) return false;
    auto parsed = parse_script(text);
    int base = script_.empty() ? 0 : script_.back().line;
    if (auto* error = std::get_if<script_error>(&parsed))
        script_failed(script_name_, base + error->line, error->message);
    for (auto command : std::get<std::vector<script_command>>(parsed)) {
        command.line += base;
        script_.push_back(command);
    }
    // The script goes on, so the end is timed afresh. Text holding only comments adds no command,
    // and the answer is then still false.
    over_since_.reset();
    return next_ < script_.size();
}

void script_player::run(const script_command& command) {
    trace::writef(trace::channel::display, "line %d: %s", command.line, command_name(command.what));
    using kind = script_command::kind;
    switch (command.what) {
    case kind::move:
        pointer_ = resolve(command);
        push(input_event::kind::pointer_move);
        break;
    case kind::press:
        push(input_event::kind::button_down);
        break;
    case kind::release:
        push(input_event::kind::button_up);
        break;
    case kind::click:
        click(resolve(command));
        break;
    case kind::dblclick:
        click(resolve(command));
        // The second click needs no move. All five events carry the same time and place, since the
        // clock stands still while a command runs.
        push(input_event::kind::button_down);
        push(input_event::kind::button_up);
        break;
    case kind::drag:
        drag(command);
        break;
    case kind::hold:
        hold(command);
        break;
    case kind::key:
        keys(command);
        break;
    case kind::keydown:
        // Takes the first key only, and needs the command to have at least one.
        push(input_event::kind::key_down, command.keys.front());
        break;
    case kind::keyup:
        push(input_event::kind::key_up, command.keys.front());
        break;
    case kind::type:
        type(command);
        break;
    case kind::idle:
        break;
    case kind::record:
        start_recording(command);
        break;
    case kind::stop_recording:
        stop_recording(command);
        break;
    case kind::wait:
        waiting_until_ = screen_.now() + command.duration;
        break;
    case kind::snapshot:
        snapshot(command);
        break;
    case kind::close:
        close_first_window();
        break;
    case kind::restore:
        push(input_event::kind::restore_request);
        break;
    }
}

raster::point script_player::resolve(const script_command& command) {
    const auto& point = command.point;
    if (point.name.empty()) return clamp_pointer(point.at);
    raster::point at{};
    auto found = screen_.locate(point.name, at);
    auto name = diagnostics::shown(point.name);
    // fail does not return, so `at` is used below only when the part was found.
    if (found == part_lookup::unknown_name) fail(command, "unknown part " + name);
    if (found == part_lookup::not_visible) fail(command, name + " is not on the screen");
    return clamp_pointer(at);
}

// Stamps the event with the current pointer and clock, so callers set pointer_ before they push.
void script_player::push(input_event::kind what, int key) {
    input_event event;
    event.what = what;
    event.at = pointer_;
    event.time = screen_.now();
    event.key = key;
    pending_.push_back(event);
}

void script_player::click(raster::point at) {
    pointer_ = at;
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    push(input_event::kind::button_up);
}

// Press at the point, then a step of the pointer every few milliseconds until it has travelled
// the offset, then release. The steps are worked out as the clock reaches them.
void script_player::drag(const script_command& command) {
    pointer_ = resolve(command);
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    // The clamp also keeps std::abs below away from the lowest int, whose absolute value does not
    // fit.
    raster::point by = {std::clamp(command.offset.x, -largest_drag, largest_drag),
                        std::clamp(command.offset.y, -largest_drag, largest_drag)};
    int longest = std::max(std::abs(by.x), std::abs(by.y));
    // The longer axis sets the number of steps, rounded up: an offset of (10, 3) gives (10 + 3) /
    // 4 = 3 steps, due 10, 20 and 30 ms after the press. A zero offset still makes one move.
    gesture_ = gesture{pointer_, by, std::max((longest + drag_step - 1) / drag_step, 1), 0,
                       screen_.now() + drag_step_time};
}

void script_player::hold(const script_command& command) {
    pointer_ = resolve(command);
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    // With no steps, the first advance_gesture is already the release, once the duration has
    // passed.
    gesture_ = gesture{pointer_, {}, 0, 0, screen_.now() + command.duration};
}

// The next move of a drag; the release at the end of a hold, or just after the last move (the
// program sees the pointer there before the button comes up).
void script_player::advance_gesture() {
    auto& g = *gesture_;
    if (g.done < g.steps) {
        ++g.done;
        pointer_ = g.position();
        push(input_event::kind::pointer_move);
        // After the last move the release is due at once, yet play returns the move first and
        // queues the release only on a later call.
        g.next_at = g.done < g.steps ? screen_.now() + drag_step_time : screen_.now();
        return;
    }
    push(input_event::kind::button_up);
    gesture_.reset();
}

// Where the pointer is after `done` of the steps; a drag past the pointer's range stops at its
// edge.
raster::point script_player::gesture::position() const {
    // Each position is worked out from the start, so rounding never adds up: an offset of 10 in 3
    // steps gives 3, 6 and 10. The product is taken in 64 bits because offset times done can
    // exceed an int.
    auto along = [&](int start, int offset) {
        auto travelled = static_cast<std::int64_t>(offset) * done / steps;
        return static_cast<int>(
            std::clamp<std::int64_t>(start + travelled, pointer_least, pointer_most));
    };
    return {along(from.x, by.x), along(from.y, by.y)};
}

// The keys go down in order and come up in reverse: "alt+f4" holds Alt while F4 is pressed.
void script_player::keys(const script_command& command) {
    for (int key : command.keys) push(input_event::kind::key_down, key);
    for (auto it = command.keys.rbegin(); it != command.keys.rend(); ++it)
        push(input_event::kind::key_up, *it);
}

void script_player::type(const script_command& command) {
    // Through unsigned char a byte such as 0xE9 arrives as 233, not as a negative key where char
    // is signed.
    for (char c : command.text) push(input_event::kind::typed, static_cast<unsigned char>(c));
}

void script_player::close_first_window() {
    raster::point at{};
    // Any answer but found leads to the request. The click also leaves the pointer on the button.
    if (screen_.locate("@close-button", at) == part_lookup::found)
        click(at);
    else
        push(input_event::kind::close_request);
}

void script_player::snapshot(const script_command& command) {
    // The program has already taken all input from earlier commands, as play empties the queue
    // before it runs this one.
    if (auto failure = write_snapshot(screen_, command.area, command.file)) fail(command, *failure);
}

void script_player::start_recording(const script_command& command) {
    if (recording_) fail(command, "a recording is under way (stop-recording ends it)");
    recording_.emplace(command, screen_.now());
}

void script_player::stop_recording(const script_command& command) {
    // At the end of the script play passes the last command, whatever it is; it serves only for
    // this message.
    if (!recording_) fail(command, "no recording is under way");
    auto failure = recording_->finish(screen_, screen_.now());
    // Read before the reset destroys the recording: a failed write is reported at the recording's
    // own line, not at that of the command that ended it.
    int line = recording_->line();
    recording_.reset();
    if (failure) script_failed(script_name_, line, *failure);
}

void script_player::fail(const script_command& command, const std::string& message) {
    script_failed(script_name_, command.line, message);
}

} // namespace vuro::display
