#include "user/messages/input.h"
#include "user/windows/activation.h"
#include "user/messages/key_state.h"
#include "user/messages/keyboard.h"
#include "user/messages/queue.h"
#include "user/windows/send.h"
#include "user/windows/window_manager.h"

#include "kernel/diagnostics.h"

#include <algorithm>
#include <utility>
#include <cstdint>
#include <cstdlib>
#include <deque>

namespace vuro::user {

namespace {

using display::input_event;

// The last button press, to tell a double click; none right after a double click.
struct press {
    HWND window;
    UINT message; // the single-click form: WM_LBUTTONDOWN, WM_NCRBUTTONDOWN, ...
    WPARAM hit;
    raster::point at;
    display::milliseconds time;
};

struct input_state {
    std::deque<input_event> raw; // from the display, not yet turned into messages
    raster::point pointer{};     // at the last pointer message taken
    raster::point cursor{};      // where the pointer is now: at the last pointer event that arrived
    std::deque<int> typed;       // console characters, not yet read
    std::optional<press> last_press;
};

input_state& input() {
    // Never destroyed: exit handlers still run message loops.
    static input_state& s = *new input_state;
    return s;
}

struct mouse_codes {
    UINT client;
    UINT nonclient;
};

mouse_codes codes_for(const input_event& event) {
    using kind = input_event::kind;
    bool right = event.button == display::pointer_button::right;
    if (event.what == kind::button_down)
        return right ? mouse_codes{WM_RBUTTONDOWN, WM_NCRBUTTONDOWN}
                     : mouse_codes{WM_LBUTTONDOWN, WM_NCLBUTTONDOWN};
    if (event.what == kind::button_up)
        return right ? mouse_codes{WM_RBUTTONUP, WM_NCRBUTTONUP}
                     : mouse_codes{WM_LBUTTONUP, WM_NCLBUTTONUP};
    return {WM_MOUSEMOVE, WM_NCMOUSEMOVE};
}

int button_key(display::pointer_button button) {
    switch (button) {
    case display::pointer_button::right:
        return VK_RBUTTON;
    case display::pointer_button::middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

// The buttons and modifiers of a mouse message, as the thread has read them.
WPARAM key_state() {
    WPARAM state = 0;
    for (auto [key, flag] : {std::pair{VK_LBUTTON, MK_LBUTTON},
                             {VK_RBUTTON, MK_RBUTTON},
                             {VK_MBUTTON, MK_MBUTTON},
                             {VK_SHIFT, MK_SHIFT},
                             {VK_CONTROL, MK_CONTROL}})
        if (keys::is_down(key)) state |= flag;
    return state;
}

// The key and button state as input arrives, whether or not the program reads its queue.
void note_arrival(const input_event& event) {
    using kind = input_event::kind;
    switch (event.what) {
    case kind::key_down:
    case kind::key_up:
        keys::arrived(event.key, event.what == kind::key_down);
        break;
    case kind::button_down:
    case kind::button_up:
        keys::arrived(button_key(event.button), event.what == kind::button_down);
        input().cursor = display::clamp_pointer(event.at);
        break;
    case kind::pointer_move:
        input().cursor = display::clamp_pointer(event.at);
        break;
    default:
        break;
    }
}

// The pointer relative to a client edge, which may lie far off the screen; a message carries no
// more than 16 bits of it.
int client_coordinate(int screen, int edge) {
    auto relative = static_cast<std::int64_t>(screen) - edge;
    return static_cast<int>(
        std::clamp<std::int64_t>(relative, display::pointer_least, display::pointer_most));
}

bool client_message(HWND handle, UINT code, const input_event& event, MSG& message) {
    auto* w = manager().find(handle);
    if (!w) return false;
    LPARAM at = pack(client_coordinate(event.at.x, w->client.left),
                     client_coordinate(event.at.y, w->client.top));
    message = stamped_message(handle, code, key_state(), at, event.time, event.at);
    return true;
}

// A click into an inactive window activates it unless the window says otherwise.
bool click_activates(HWND handle, int hit, UINT button_message) {
    if (active_window() == handle) return true;
    LRESULT answer = send(handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(handle),
                          MAKELPARAM(hit, button_message));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) activate(handle, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

bool pointer_message(const input_event& event, MSG& message) {
    auto& m = manager();
    auto codes = codes_for(event);
    if (HWND capture = capture_window())
        return client_message(capture, codes.client, event, message);
    auto* w = m.window_at(event.at);
    // A disabled window takes no pointer input (a modal box holds it meanwhile).
    if (!w || (w->style & WS_DISABLED)) return false;
    HWND handle = w->handle;
    LPARAM screen_point = pack(event.at.x, event.at.y);
    int hit = static_cast<int>(send(handle, WM_NCHITTEST, 0, screen_point));
    bool deliver = true;
    bool press = codes.client == WM_LBUTTONDOWN || codes.client == WM_RBUTTONDOWN;
    if (press && m.find(handle)) deliver = click_activates(handle, hit, codes.client);
    if (!m.find(handle)) return false;
    send(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(hit, codes.client));
    if (!deliver || hit == HTNOWHERE || hit == HTERROR || !m.find(handle)) return false;
    if (hit == HTCLIENT) return client_message(handle, codes.client, event, message);
    message = stamped_message(handle, codes.nonclient, static_cast<WPARAM>(hit), screen_point,
                              event.time, event.at);
    return true;
}

constexpr display::milliseconds double_click_time = 500;

bool button_down(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
           message == WM_NCRBUTTONDOWN;
}

bool nonclient(UINT message) {
    return message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK;
}

bool near(raster::point a, raster::point b) {
    return std::abs(a.x - b.x) < GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(a.y - b.y) < GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// A press soon after the last one, close to it, on the same part of the same window, is a double
// click: always in the frame, in the client area only for a class with CS_DBLCLKS. The press
// after a double click starts again.
void mark_double_click(MSG& message, const input_event& event) {
    auto& s = input();
    if (!button_down(message.message)) return;
    WPARAM hit = nonclient(message.message) ? message.wParam : HTCLIENT;
    auto* w = manager().find(message.hwnd);
    bool allowed = hit != HTCLIENT || (w && w->wclass && (w->wclass->style & CS_DBLCLKS));
    const auto& last = s.last_press;
    if (allowed && last && last->window == message.hwnd && last->message == message.message &&
        last->hit == hit && event.time - last->time < double_click_time &&
        near(last->at, event.at)) {
        // WM_LBUTTONDBLCLK is WM_LBUTTONDOWN + 2, and likewise for the other three.
        message.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        s.last_press.reset();
        return;
    }
    s.last_press = press{message.hwnd, message.message, hit, event.at, event.time};
}

// What the taskbar or the window manager does to the first window, where the display has no
// part of the window to press: close it, or bring it back from its minimized state.
void command_first_window(WPARAM command) {
    auto shown = manager().layers();
    if (shown.empty()) return;
    HWND first = reinterpret_cast<HWND>(shown.front().id);
    if (command == SC_RESTORE && !IsIconic(first)) return;
    PostMessageA(first, WM_SYSCOMMAND, command, 0);
}

// A pointer event: the hit test, then the mouse message of the window under the pointer, or of
// the window that holds the capture.
bool pointer_event_message(const input_event& event, MSG& message) {
    auto& s = input();
    s.pointer = event.at;
    if (event.what != input_event::kind::pointer_move)
        keys::read(button_key(event.button), event.what == input_event::kind::button_down);
    // The middle button has no use here.
    if (event.what != input_event::kind::pointer_move &&
        event.button == display::pointer_button::middle)
        return false;
    if (!pointer_message(event, message)) return false;
    mark_double_click(message, event);
    return true;
}

} // namespace

raster::point pointer_position() {
    return input().pointer;
}

raster::point cursor_position() {
    return input().cursor;
}

void queue_raw_input(const display::input_event& event) {
    if (event.what == input_event::kind::typed) {
        input().typed.push_back(event.key);
        return;
    }
    note_arrival(event);
    input().raw.push_back(event);
}

std::optional<int> take_typed() {
    auto& typed = input().typed;
    if (typed.empty()) return std::nullopt;
    int c = typed.front();
    typed.pop_front();
    return c;
}

bool typed_waiting() {
    return !input().typed.empty();
}

void collect_input() {
    auto& display = manager().screen();
    input_event event;
    while (display.poll(event)) queue_raw_input(event);
}

bool catch_up_input() {
    input_event event;
    if (!manager().screen().catch_up(event)) return false;
    queue_raw_input(event);
    collect_input();
    return true;
}

bool next_input_message(MSG& message) {
    auto& raw = input().raw;
    collect_input();
    while (!raw.empty()) {
        input_event event = raw.front();
        raw.pop_front();
        event.at = display::clamp_pointer(event.at);
        switch (event.what) {
        case input_event::kind::close_request:
            command_first_window(SC_CLOSE);
            break;
        case input_event::kind::restore_request:
            command_first_window(SC_RESTORE);
            break;
        case input_event::kind::key_down:
        case input_event::kind::key_up:
            if (key_message(event, message)) return true;
            break;
        default:
            if (pointer_event_message(event, message)) return true;
            break;
        }
    }
    return false;
}

void wait_for_input(std::optional<display::milliseconds> deadline) {
    input_event event;
    auto result = manager().screen().wait(deadline, event);
    if (result == display::wait_result::input) queue_raw_input(event);
    if (result == display::wait_result::input_ended)
        diagnostics::stop("the input has ended while the program waits for more", 2);
}

bool wait_mouse_message(MSG& message) {
    for (;;) {
        if (!capture_window()) return false;
        if (next_input_message(message)) return true;
        wait_for_input(std::nullopt);
    }
}

} // namespace vuro::user
