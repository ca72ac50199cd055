#include "display/sdl_input.h"
#include "display/sdl_keys.h"
#include "display/sdl_library.h"

#include <utility>
#include <X11/extensions/XInput2.h>

namespace vuro::display {

namespace {

std::optional<pointer_button> button_of(unsigned x_button) {
    switch (x_button) {
    case Button1:
        return pointer_button::left;
    case Button2:
        return pointer_button::middle;
    case Button3:
        return pointer_button::right;
    default: // the wheel and extra buttons
        return std::nullopt;
    }
}

int floor_divided(int value, int by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

input_event event_at(input_event::kind what, raster::point at, Uint32 timestamp) {
    input_event event;
    event.what = what;
    event.at = at;
    event.time = timestamp;
    return event;
}

// Of the X server's own events only the pointer's are wanted, and the end of a window. Every other
// one would only fill the queue; and SDL's wake-up message, were it kept, would wake a waiting SDL
// again at once, for ever.
int wanted_x_events(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    if (event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    switch (event->syswm.msg->msg.x11.event.type) {
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
    case ButtonPress:
    case ButtonRelease:
    case GenericEvent:
    case DestroyNotify:
        return 1;
    default:
        return 0;
    }
}

} // namespace

sdl_input::sdl_input() {
    sdl().SetEventFilter(wanted_x_events, nullptr);
    sdl().EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<input_event> sdl_input::translate(const SDL_Event& event,
                                                const sdl_windows& windows) {
    auto input = from_sdl(event, windows);
    if (!input || input->what == input_event::kind::close_request ||
        input->what == input_event::kind::restore_request ||
        input->what == input_event::kind::key_down || input->what == input_event::kind::key_up)
        return input;
    // The desktop's pixels to the layer's: a pixel of the layer covers scale x scale of them.
    input->at = {floor_divided(input->at.x, windows.scale()),
                 floor_divided(input->at.y, windows.scale())};
    // A crossing and its motion, or SDL's motion and the X server's, tell of the same point once.
    if (input->what == input_event::kind::pointer_move && last_at_ == input->at)
        return std::nullopt;
    last_at_ = input->at;
    return input;
}

std::optional<input_event> sdl_input::from_sdl(const SDL_Event& event, const sdl_windows& windows) {
    if (event.type == SDL_WINDOWEVENT) return from_window(event.window, windows);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) return key(event.key);
    if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11)
        return from_x(event);
    if (event.type == SDL_MOUSEMOTION) return hover(event, windows);
    return std::nullopt;
}

// A window that the desktop maps again while its layer is minimized was restored there (from a
// taskbar): the layer is asked to restore, as the restores that it makes itself come after its
// state changed.
std::optional<input_event> sdl_input::from_window(const SDL_WindowEvent& event,
                                                  const sdl_windows& windows) {
    if (event.event == SDL_WINDOWEVENT_CLOSE)
        return event_at(input_event::kind::close_request, {}, event.timestamp);
    if (event.event == SDL_WINDOWEVENT_RESTORED && windows.minimized(event.windowID))
        return event_at(input_event::kind::restore_request, {}, event.timestamp);
    return std::nullopt;
}

// Keys come to whichever window the X server sends them, as one program has one keyboard focus.
std::optional<input_event> sdl_input::key(const SDL_KeyboardEvent& event) {
    auto code = virtual_key(event.keysym.sym);
    if (!code) return std::nullopt;
    auto result = event_at(event.type == SDL_KEYDOWN ? input_event::kind::key_down
                                                     : input_event::kind::key_up,
                           {}, event.timestamp);
    result.key = *code;
    return result;
}

// Buttons, and the pointer while a button holds it (the X server then sends core events).
std::optional<input_event> sdl_input::from_x(const SDL_Event& event) {
    const XEvent& x = event.syswm.msg->msg.x11.event;
    Uint32 time = event.syswm.timestamp;
    bool xi_motion = x.type == GenericEvent && x.xcookie.evtype == XI_Motion;
    pointer_moved_ = x.type == MotionNotify || xi_motion;
    auto confirmed = std::exchange(unconfirmed_, std::nullopt);
    if (xi_motion && confirmed) return confirmed;
    if (x.type == MotionNotify && held_ > 0)
        return event_at(input_event::kind::pointer_move, {x.xmotion.x_root, x.xmotion.y_root},
                        time);
    // While SDL turns the X server's implicit grab into its capture, the pointer leaving the
    // window may come as the crossing alone, without its motion.
    bool crossed =
        (x.type == EnterNotify || x.type == LeaveNotify) && x.xcrossing.mode == NotifyNormal;
    if (crossed && held_ > 0)
        return event_at(input_event::kind::pointer_move, {x.xcrossing.x_root, x.xcrossing.y_root},
                        time);
    // Entering a window is a pointer motion of its own; SDL drops the motion to the same point
    // that follows it.
    if (x.type == EnterNotify && x.xcrossing.mode == NotifyNormal && held_ == 0)
        return event_at(input_event::kind::pointer_move, {x.xcrossing.x_root, x.xcrossing.y_root},
                        time);
    if (x.type != ButtonPress && x.type != ButtonRelease) return std::nullopt;
    auto button = button_of(x.xbutton.button);
    if (!button) return std::nullopt;
    auto what =
        x.type == ButtonPress ? input_event::kind::button_down : input_event::kind::button_up;
    auto result = event_at(what, {x.xbutton.x_root, x.xbutton.y_root}, time);
    result.button = *button;
    capture(what);
    return result;
}

// The pointer over a window with no button down: where the X server delivers its motion as
// XInput2 events, SDL's motion in window coordinates is all there is. SDL also makes motion up
// when the pointer enters or leaves a window, from positions that are not where it went: only
// motion that goes with a motion of the X server is taken. SDL hands over a core motion before
// its own and an XInput2 motion after it, so a motion that follows no X motion waits for the
// next X event to tell.
std::optional<input_event> sdl_input::hover(const SDL_Event& event, const sdl_windows& windows) {
    if (held_ > 0) return std::nullopt;
    auto origin = windows.origin_of(event.motion.windowID);
    if (!origin) return std::nullopt;
    auto moved =
        event_at(input_event::kind::pointer_move,
                 {origin->x + event.motion.x, origin->y + event.motion.y}, event.motion.timestamp);
    if (pointer_moved_) return moved;
    unconfirmed_ = moved;
    return std::nullopt;
}

// While a button is down the pointer stays with the program, so that a drag that leaves the
// window (a border, the caption, a scroll bar thumb) keeps arriving. The X server's implicit
// grab does the same where SDL cannot capture (no window has the keyboard focus).
void sdl_input::capture(input_event::kind what) {
    bool before = held_ > 0;
    if (what == input_event::kind::button_down) ++held_;
    if (what == input_event::kind::button_up && held_ > 0) --held_;
    if (before != (held_ > 0)) sdl().CaptureMouse(held_ > 0 ? SDL_TRUE : SDL_FALSE);
}

} // namespace vuro::display
