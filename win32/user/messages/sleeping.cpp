/*
 * Lets time pass on the display's clock while input is stored raw instead of being dispatched.
 * sleep_for and wait_for_typed each feed events to a sleeper, which stores them or ends the
 * process when the user closes a window of a program that does not answer. polled counts fruitless
 * polls and, on a virtual clock, goes through sleep_for to move time on.
 */
#include "user/messages/sleeping.h"
#include "user/messages/input.h"
#include "user/messages/queue.h"
#include "user/windows/window_manager.h"

#include "kernel/diagnostics.h"

#include <cstdlib>
#include <optional>

namespace vuro::user {

namespace {

using display::input_event;

bool left_button(const input_event& event, input_event::kind what) {
    return event.what == what && event.button == display::pointer_button::left;
}

// The top-level window under the point has its close button there.
bool on_close_button(raster::point at) {
    auto* w = manager().window_at(at);
    if (!w) return false;
    // The hit test wants a point relative to the window: (110, 60) in a window at (100, 50)
    // becomes (10, 10).
    raster::point inside{at.x - w->rect.left, at.y - w->rect.top};
    return part_at(w->shape(), inside) == frame_part::close_button;
}

// The input of one sleep. A press on a close button is held back until its release says whether
// the user closed the window; everything else is kept raw at once.
class sleeper {
  public:
    explicit sleeper(bool forever) : forever_(forever) {}
    // A sleep can end between press and release; the press then goes to the raw input, so the
    // later release still has its partner.
    ~sleeper() {
        if (held_press_) queue_raw_input(*held_press_);
    }
    // A copy would queue the held press a second time.
    sleeper(const sleeper&) = delete;
    sleeper& operator=(const sleeper&) = delete;

    void take(const input_event& event) {
        if (left_button(event, input_event::kind::button_down) && on_close_button(event.at)) {
            if (held_press_) queue_raw_input(*held_press_);
            held_press_ = event;
            return;
        }
        if (left_button(event, input_event::kind::button_up) && held_press_) {
            if (on_close_button(event.at) && ends_program()) std::exit(0);
            // The press goes in ahead of its release, which is queued at the end, so the program
            // sees an ordinary click.
            queue_raw_input(*held_press_);
            held_press_.reset();
        }
        if (event.what == input_event::kind::close_request && ends_program()) std::exit(0);
        queue_raw_input(event);
    }

  private:
    // With the last look at 2000, a close ends the program from 7000 on. A program that never
    // looked counts from 0.
    bool ends_program() const {
        return forever_ || manager().screen().now() - last_queue_look() >= not_answering_after;
    }

    bool forever_;
    std::optional<input_event> held_press_;
};

} // namespace

void sleep_for(DWORD milliseconds) {
    auto& screen = manager().screen();
    bool forever = milliseconds == INFINITE;
    std::optional<display::milliseconds> deadline;
    // The deadline is absolute, so input that arrives meanwhile does not lengthen the sleep.
    if (!forever) deadline = screen.now() + milliseconds;
    sleeper asleep(forever);
    input_event event;
    for (;;) {
        switch (screen.sleep(deadline, event)) {
        case display::wait_result::input:
            asleep.take(event);
            break;
        case display::wait_result::deadline:
            return;
        case display::wait_result::input_ended:
            diagnostics::stop("the input has ended while the program sleeps", 2);
        }
    }
}

namespace {

constexpr int polls_before_a_millisecond = 64;

} // namespace

void polled() {
    auto& screen = manager().screen();
    if (!screen.virtual_clock()) return;
    // Plain statics: only the program's thread polls a virtual clock.
    static display::milliseconds moment = 0;
    static int polls = 0;
    // The poll that first sees a new moment only resets the count; 64 more at that moment bring
    // the sleep.
    if (screen.now() != moment) {
        moment = screen.now();
        polls = 0;
        return;
    }
    if (++polls < polls_before_a_millisecond) return;
    polls = 0;
    sleep_for(1);
    // Records the time after the sleep, so that the next poll there already counts.
    moment = screen.now();
}

bool wait_for_typed() {
    auto& screen = manager().screen();
    sleeper waiting(false);
    input_event event;
    collect_input();
    while (!typed_waiting()) {
        // Without a deadline, a result other than input means that no character can come any more.
        if (screen.wait(std::nullopt, event) != display::wait_result::input) return false;
        waiting.take(event);
    }
    return true;
}

} // namespace vuro::user
