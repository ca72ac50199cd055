// The reference message log, taken from a real Win32 implementation, reproduced by a window
// procedure written like the library's and driven through the library's own calls: create,
// topmost, show, BeginPaint, not-topmost, a resize with the horizontal bar in use, ScrollWindow
// and a pump, a snap resize, maximize, restore, minimize, restore, a posted WM_CLOSE. IME,
// palette and icon messages are left out on both sides.
#include "testing/user_testing.h"
#include "user/windows/message_trace.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Drives one window through a fixed script of calls and compares what its procedure logs with this
// recording. run_probe() resets the shared probe state, then alternates headings with calls; the
// procedure appends a line for each message it gets, indented by the depth it was sent at.
// Headings and reports are compared as well, so their wording in run_probe() must match the text
// here. Before comparing, both logs go through normalised_lines(), which masks addresses and
// handles and drops the messages left out. The second test takes the same log and checks names and
// nesting against the layer's own trace.
const char* const reference_log = R"(== CreateWindowExA
WM_GETMINMAXINFO 0 21f6b8
WM_NCCREATE 0 21ee40
WM_NCCALCSIZE 0 21f6d8  calcvalid 0
WM_CREATE 0 21ee40
== SetWindowPos TOPMOST NOMOVE|NOSIZE
WM_WINDOWPOSCHANGING 0 21fb58  pos 0,0 size 0,0 flags 3
WM_QUERYNEWPALETTE 0 0
WM_ACTIVATEAPP 1 0
WM_NCACTIVATE 1 0
WM_ACTIVATE 1 0
  0x0285 1 34cb10
  WM_IME_SETCONTEXT 1 c000000f
  WM_SETFOCUS 0 0
WM_WINDOWPOSCHANGED 0 21fb58  pos 0,0 size 648,427 flags 180b
== ShowWindow SW_SHOWDEFAULT
WM_SHOWWINDOW 1 0
WM_WINDOWPOSCHANGING 0 21fb58  pos 0,0 size 0,0 flags 43
WM_GETICON 1 0
WM_GETICON 0 0
WM_NCPAINT 1 0
WM_ERASEBKGND c010053 0
WM_WINDOWPOSCHANGED 0 21fb58  pos 0,0 size 648,427 flags 1847
WM_SIZE 0 17f026f  (623,383)
  WM_WINDOWPOSCHANGING 0 21f6a8  pos 0,0 size 0,0 flags 37
  WM_NCCALCSIZE 1 21f678  calcvalid 1
  WM_NCPAINT 1 0
  WM_ERASEBKGND c010053 0
  WM_WINDOWPOSCHANGED 0 21f6a8  pos 0,0 size 648,427 flags 1037
    WM_SIZE 0 190026f  (623,400)
      WM_WINDOWPOSCHANGING 0 21ec78  pos 0,0 size 0,0 flags 37
      WM_NCCALCSIZE 1 21ec48  calcvalid 1
      WM_NCPAINT 1 0
      WM_ERASEBKGND c010053 0
      WM_WINDOWPOSCHANGED 0 21ec78  pos 0,0 size 648,427 flags 1037
        WM_SIZE 0 1900280  (640,400)
WM_MOVE 0 170004  (4,23)
client 640x400
== BeginPaint
rcPaint 0,0,640,400 fErase 0
== pump while drawing
== SetWindowPos NOTOPMOST (capture)
WM_WINDOWPOSCHANGING 0 21fb58  pos 0,0 size 0,0 flags 3
WM_WINDOWPOSCHANGED 0 21fb58  pos 0,0 size 648,427 flags 1803
== pump
== hbar on; SetWindowPos size 548x427 NOMOVE
WM_WINDOWPOSCHANGING 0 21fb58  pos 0,0 size 548,427 flags 2
  WM_GETMINMAXINFO 0 21f5d8
WM_NCCALCSIZE 1 21fb28  calcvalid 1
WM_NCPAINT 1a040064 0
WM_WINDOWPOSCHANGED 0 21fb58  pos 0,0 size 548,427 flags 1006
  WM_SIZE 0 190021c  (540,400)
client 540x400 hbar 1
== SetScrollPos SB_HORZ 5 TRUE
== ScrollWindow -5,0 then pump
-- dispatch WM_PAINT
WM_PAINT 0 0
== snap: SetWindowPos 648x444 NOMOVE
WM_WINDOWPOSCHANGING 0 21fb58  pos 0,0 size 648,444 flags 2
  WM_GETMINMAXINFO 0 21f5d8
WM_NCCALCSIZE 1 21fb28  calcvalid 1
WM_NCPAINT 2a040066 0
WM_ERASEBKGND 1b010064 0
WM_WINDOWPOSCHANGED 0 21fb58  pos 0,0 size 648,444 flags 1006
  WM_SIZE 0 1a10280  (640,417)
client 640x417 hbar 0
== SendMessage WM_SYSCOMMAND SC_MAXIMIZE
WM_SYSCOMMAND f030 0
  WM_GETMINMAXINFO 0 21f6b8
  WM_WINDOWPOSCHANGING 0 21f6b8  pos -4,-4 size 1288,1032 flags 8020
    WM_GETMINMAXINFO 0 21f138
  WM_NCCALCSIZE 1 21f688  calcvalid 1
  WM_NCPAINT 32040067 0
  WM_ERASEBKGND 1b010064 0
  WM_WINDOWPOSCHANGED 0 21f6b8  pos -4,-4 size 1288,1032 flags 8024
    WM_MOVE 0 130000  (0,19)
    WM_SIZE 2 3ed0500  (1280,1005)
window -4,-4,1284,1028 client 1280x1005
== SendMessage WM_SYSCOMMAND SC_RESTORE
WM_SYSCOMMAND f120 0
  WM_WINDOWPOSCHANGING 0 21f6b8  pos 0,0 size 648,444 flags 8020
    WM_GETMINMAXINFO 0 21f138
  WM_NCCALCSIZE 1 21f688  calcvalid 1
  WM_NCPAINT 2e040063 0
  WM_ERASEBKGND 1b010064 0
  WM_WINDOWPOSCHANGED 0 21f6b8  pos 0,0 size 648,444 flags 8024
    WM_MOVE 0 170004  (4,23)
    WM_SIZE 0 1a10280  (640,417)
== SendMessage WM_SYSCOMMAND SC_MINIMIZE
WM_SYSCOMMAND f020 0
  WM_KILLFOCUS 0 0
  WM_IME_SETCONTEXT 0 c000000f
  WM_WINDOWPOSCHANGING 0 21f6b8  pos -32000,-32000 size 160,24 flags 8174
    WM_GETMINMAXINFO 0 21f138
  WM_NCCALCSIZE 1 21f688  calcvalid 1
  WM_WINDOWPOSCHANGED 0 21f6b8  pos -32000,-32000 size 160,24 flags 8134
    WM_MOVE 0 ffffffff83008300  (33536,33536)
    WM_SIZE 1 0  (0,0)
client 0x0
== SendMessage WM_SYSCOMMAND SC_RESTORE
WM_SYSCOMMAND f120 0
  WM_QUERYOPEN 0 0
  WM_WINDOWPOSCHANGING 0 21f6b8  pos 0,0 size 648,444 flags 8120
    WM_GETMINMAXINFO 0 21f138
  WM_NCCALCSIZE 1 21f688  calcvalid 1
  WM_NCPAINT 1 0
  WM_ERASEBKGND 1b010064 0
  WM_WINDOWPOSCHANGED 0 21f6b8  pos 0,0 size 648,444 flags 8124
    WM_MOVE 0 170004  (4,23)
    WM_SIZE 0 1a10280  (640,417)
  WM_IME_SETCONTEXT 1 c000000f
  WM_SETFOCUS 0 0
  WM_ACTIVATE 1 0
== pump
-- dispatch WM_PAINT
WM_PAINT 0 0
== PostMessage WM_CLOSE, message loop
-- dispatch WM_CLOSE
WM_CLOSE 0 0
  WM_WINDOWPOSCHANGING 0 21f7a8  pos 0,0 size 0,0 flags 97
  WM_WINDOWPOSCHANGED 0 21f7a8  pos 0,0 size 648,444 flags 1897
  WM_NCACTIVATE 0 0
  WM_ACTIVATE 0 0
  WM_ACTIVATEAPP 0 0
  WM_KILLFOCUS 0 0
  WM_IME_SETCONTEXT 0 c000000f
  WM_DESTROY 0 0
  WM_NCDESTROY 0 0
-- loop ended, quit wParam 0
== EndPaint, UnregisterClassA
UnregisterClassA 1
)";

// Parameters that are addresses or handles, which differ from run to run.
bool wparam_varies(const std::string& name) {
    // These carry a region and a device context handle. The mask also covers the 1 that WM_NCPAINT
    // passes for a whole frame, so the comparison does not tell the two forms apart.
    return name == "WM_NCPAINT" || name == "WM_ERASEBKGND";
}

bool lparam_varies(const std::string& name) {
    // These pass a pointer to a structure. For the two position messages the contents are still
    // compared, through the text that details() adds to the line.
    for (const char* n : {"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE",
                          "WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED"})
        if (name == n) return true;
    return false;
}

// IME, palette and icon messages are not part of what the layer reproduces.
bool left_out(const std::string& name) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    return name.rfind("WM_IME_", 0) == 0 || name == "0x0285" || name == "WM_QUERYNEWPALETTE" ||
           name == "WM_GETICON";
}

// One line with the run-to-run values replaced by "*"; empty when the line is left out.
std::string normalised(const std::string& line) {
    // The line must hold something other than spaces: for a blank one this is npos, and substr
    // would throw.
    size_t indent = line.find_first_not_of(' ');
    std::istringstream words(line.substr(indent));
    std::string name, wparam, lparam;
    words >> name;
    // Headings, reports and dispatch lines do not start with a message name, so they are kept
    // whole and must match exactly.
    if (name.rfind("WM_", 0) != 0 && name.rfind("0x", 0) != 0) return line;
    if (left_out(name)) return {};
    words >> wparam >> lparam;
    std::string rest;
    // What remains keeps its leading spaces, so the details survive unchanged: "  WM_NCCALCSIZE 1
    // 21f678  calcvalid 1" becomes "  WM_NCCALCSIZE 1 *  calcvalid 1".
    std::getline(words, rest);
    return std::string(indent, ' ') + name + " " + (wparam_varies(name) ? "*" : wparam) + " " +
           (lparam_varies(name) ? "*" : lparam) + rest;
}

// Where the layer knowingly departs from this log: restoring from maximized keeps the client's
// pixels, as SetWindowPos does without SWP_NOCOPYBITS for a class without CS_HREDRAW or
// CS_VREDRAW, so nothing is erased; the run this log comes from erased the whole client.
void without_the_erase_on_restore(std::vector<std::string>& lines) {
    // This finds the first restore, the one after maximizing. The later restore from minimized has
    // the same heading, and its erase stays expected.
    auto restore = std::find(lines.begin(), lines.end(), "== SendMessage WM_SYSCOMMAND SC_RESTORE");
    // The text is in normalised form, so the lines must have been through normalised_lines()
    // first.
    auto erase = std::find(restore, lines.end(), "  WM_ERASEBKGND * 0");
    // Fails when the recording no longer has the line, and keeps erase() from being called with
    // end().
    ASSERT_NE(erase, lines.end());
    lines.erase(erase);
}
std::vector<std::string> normalised_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (auto n = normalised(line); !n.empty()) lines.push_back(n);
    // Dropped lines leave no gap, so a position here counts kept lines and not lines of the raw
    // text.
    return lines;
}

// The probe: a window procedure like the library's, logging what it receives.
struct probe_state {
    std::string log;
    // How many calls of the window procedure are under way; each adds two spaces of indent.
    int depth = 0;
    // True until the capture step; meanwhile size_bars() hides both bars whatever the size.
    bool drawing = true;
    // Switched on by run_probe() and off by size_bars() once the client is as wide as the canvas.
    bool hbar_on = false;
    int canvas_width = 640;
    // The position run_probe() last scrolled to, which size_bars() sets again after a resize.
    int scroll_x = 0;
};

// The window procedure gets no pointer of ours, so it reaches the state here. A reset assigns to
// the same object, and references taken earlier stay valid.
probe_state& probe() {
    static probe_state state;
    return state;
}

// Adds the newline itself and cuts a line at 255 characters. The attribute lets the compiler check
// the arguments against the format.
[[gnu::format(printf, 1, 2)]] void say(const char* format, ...) {
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    probe().log += line;
    probe().log += '\n';
}

std::string details(UINT message, WPARAM wparam, LPARAM lparam) {
    char text[128] = "";
    if (message == WM_NCCALCSIZE) std::snprintf(text, sizeof text, "  calcvalid %d", int(wparam));
    if (message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED) {
        // The pointer is good only while the message is being handled, so the text must be made
        // before the procedure returns.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
        std::snprintf(text, sizeof text, "  pos %d,%d size %d,%d flags %x", pos->x, pos->y, pos->cx,
                      pos->cy, pos->flags);
    }
    // The halves are printed unsigned: the minimized window's -32000 shows as 33536.
    if (message == WM_SIZE || message == WM_MOVE)
        std::snprintf(text, sizeof text, "  (%u,%u)", LOWORD(lparam), HIWORD(lparam));
    return text;
}

// Hiding a bar enlarges the client, which sends WM_SIZE again and re-enters this function before
// the call returns. That gives the recording its nesting: at 623x383 the horizontal bar goes, the
// inner call at 623x400 hides the vertical one, and the innermost, at 640x400, finds nothing to
// change.
void size_bars(HWND window, LPARAM lparam) {
    auto& p = probe();
    if (p.drawing) {
        ShowScrollBar(window, SB_HORZ, FALSE);
        ShowScrollBar(window, SB_VERT, FALSE);
        return;
    }
    if (p.hbar_on) {
        // The canvas width that does not fit: a client 540 wide leaves 640 - 540 = 100, one of 640
        // or more leaves 0 and turns the bar off.
        int range = std::max(p.canvas_width - int(LOWORD(lparam)), 0);
        SetScrollRange(window, SB_HORZ, 0, range, FALSE);
        if (range == 0)
            p.hbar_on = false;
        else
            SetScrollPos(window, SB_HORZ, std::min(p.scroll_x, range), TRUE);
    } else {
        ShowScrollBar(window, SB_HORZ, FALSE);
    }
    ShowScrollBar(window, SB_VERT, FALSE);
}

LRESULT CALLBACK probe_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto& p = probe();
    // Logged before it is handled, so messages sent during handling follow it, one level deeper.
    say("%*s%s %lx %lx%s", p.depth * 2, "", vuro::user::message_name(message).c_str(),
        static_cast<unsigned long>(wparam), static_cast<unsigned long>(lparam),
        details(message, wparam, lparam).c_str());
    ++p.depth;
    LRESULT result = 0;
    switch (message) {
    case WM_SIZE:
        size_bars(window, lparam);
        break;
    case WM_PAINT:
        // Clears the update region without BeginPaint, which could send frame and erase messages
        // of its own into the log.
        ValidateRect(window, nullptr);
        break;
    case WM_CLOSE:
        // Destroying sends its messages from inside WM_CLOSE, hence their indent; the quit message
        // then ends the loop in run_probe().
        DestroyWindow(window);
        PostQuitMessage(0);
        break;
    default:
        // Default handling is needed for the sequence itself: it makes WM_MOVE and WM_SIZE out of
        // WM_WINDOWPOSCHANGED and carries out the system commands.
        result = DefWindowProcA(window, message, wparam, lparam);
    }
    --p.depth;
    return result;
}

void pump() {
    MSG message;
    // PM_REMOVE does not take WM_PAINT away while an area is still invalid; the loop ends because
    // the procedure validates the window.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        say("-- dispatch %s", vuro::user::message_name(message.message).c_str());
        DispatchMessageA(&message);
    }
}

// A client rectangle starts at 0,0, so right and bottom are its width and height.
void report_client(HWND window, bool with_bar) {
    RECT client;
    GetClientRect(window, &client);
    if (with_bar)
        say("client %ldx%ld hbar %d", long(client.right), long(client.bottom), probe().hbar_on);
    else
        say("client %ldx%ld", long(client.right), long(client.bottom));
}

void run_probe() {
    auto& p = probe();
    // Each run starts with an empty log and the drawing state, whatever an earlier test left.
    p = probe_state{};
    WNDCLASSA wc{};
    wc.lpfnWndProc = probe_procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "probe";
    ASSERT_NE(RegisterClassA(&wc), 0);

    RECT outer{0, 0, 640, 400};
    // Turns the wanted 640x400 client into the outer size, 648x427 in the recording. Scroll bars
    // are not counted in, so the client reaches 640x400 only once size_bars() has hidden them.
    AdjustWindowRect(&outer, 0x00FF0000, FALSE);
    say("== CreateWindowExA");
    HWND window = CreateWindowExA(0, "probe", "probe title", 0x00FF0000, CW_USEDEFAULT,
                                  CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    say("== SetWindowPos TOPMOST NOMOVE|NOSIZE");
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    say("== ShowWindow SW_SHOWDEFAULT");
    ShowWindow(window, SW_SHOWDEFAULT);
    report_client(window, false);
    say("== BeginPaint");
    PAINTSTRUCT paint;
    // Stays open until EndPaint at the very end, so all the steps between run with a paint under
    // way.
    BeginPaint(window, &paint);
    say("rcPaint %ld,%ld,%ld,%ld fErase %d", long(paint.rcPaint.left), long(paint.rcPaint.top),
        long(paint.rcPaint.right), long(paint.rcPaint.bottom), paint.fErase);
    say("== pump while drawing");
    pump();
    say("== SetWindowPos NOTOPMOST (capture)");
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // From here size_bars() follows hbar_on. The call above neither moves nor sizes, so no WM_SIZE
    // falls between the two.
    p.drawing = false;
    say("== pump");
    pump();
    say("== hbar on; SetWindowPos size 548x427 NOMOVE");
    // Set before the call, because WM_SIZE arrives while SetWindowPos is still running.
    p.hbar_on = true;
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 548, 427, SWP_NOMOVE);
    report_client(window, true);
    say("== SetScrollPos SB_HORZ 5 TRUE");
    SetScrollPos(window, SB_HORZ, 5, TRUE);
    // The probe handles no scroll messages, so the position is noted by hand.
    p.scroll_x = 5;
    say("== ScrollWindow -5,0 then pump");
    ScrollWindow(window, -5, 0, nullptr, nullptr);
    pump();
    say("== snap: SetWindowPos 648x444 NOMOVE");
    // A width of 648 gives a client of 640, the whole canvas, so the range drops to 0 and the
    // report says hbar 0.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 648, 444, SWP_NOMOVE);
    report_client(window, true);
    say("== SendMessage WM_SYSCOMMAND SC_MAXIMIZE");
    // Sent, not posted, so the whole sequence is logged before the next heading. The maximized
    // frame reaches 4 pixels past each screen edge, 1288x1032 on 1280x1024, which ties the log to
    // the screen size.
    SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    RECT r, client;
    GetWindowRect(window, &r);
    GetClientRect(window, &client);
    say("window %ld,%ld,%ld,%ld client %ldx%ld", long(r.left), long(r.top), long(r.right),
        long(r.bottom), long(client.right), long(client.bottom));
    say("== SendMessage WM_SYSCOMMAND SC_RESTORE");
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    say("== SendMessage WM_SYSCOMMAND SC_MINIMIZE");
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    report_client(window, false);
    say("== SendMessage WM_SYSCOMMAND SC_RESTORE");
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    say("== pump");
    pump();
    say("== PostMessage WM_CLOSE, message loop");
    PostMessageA(window, WM_CLOSE, 0, 0);
    MSG message;
    // Returns 0 for the quit message, whose wParam is the exit code reported below.
    while (GetMessageA(&message, nullptr, 0, 0)) {
        say("-- dispatch %s", vuro::user::message_name(message.message).c_str());
        DispatchMessageA(&message);
    }
    say("-- loop ended, quit wParam %d", int(message.wParam));
    say("== EndPaint, UnregisterClassA");
    EndPaint(window, &paint);
    // WM_CLOSE has already destroyed the window, so the class is free to go and the next run can
    // register the same name.
    say("UnregisterClassA %d", UnregisterClassA("probe", GetModuleHandleA(nullptr)));
}

TEST(reference_log, is_reproduced_message_for_message) {
    // The reference was taken on a 1280 x 1024 screen.
    setenv("VURO_SCREEN", "1280x1024", 1);
    run_probe();
    auto expected = normalised_lines(reference_log);
    without_the_erase_on_restore(expected);
    auto actual = normalised_lines(probe().log);
    // Runs to the longer of the two, so a missing or an extra line fails too, shown as
    // "(nothing)". It stops at the first difference, since one shifted line would make those after
    // it differ.
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        std::string want = i < expected.size() ? expected[i] : "(nothing)";
        std::string got = i < actual.size() ? actual[i] : "(nothing)";
        ASSERT_EQ(got, want) << "line " << i + 1 << " of the reference log";
    }
}

TEST(reference_log, agrees_with_the_layer_trace) {
    // What the probe saw is what the layer reports delivering, with the same nesting.
    setenv("VURO_SCREEN", "1280x1024", 1);
    // Recording has to start before the window is created, or the trace would lack its first
    // messages.
    vuro::user::testing::record_messages();
    run_probe();
    std::vector<std::string> from_trace;
    // Rebuilds the probe's indent from the recorded depth, so one string comparison covers both
    // name and nesting.
    for (const auto& r : vuro::user::testing::recorded_messages())
        from_trace.push_back(std::string(r.depth * 2, ' ') + r.name);
    std::vector<std::string> from_probe;
    std::istringstream in(probe().log);
    for (std::string line; std::getline(in, line);) {
        size_t indent = line.find_first_not_of(' ');
        std::string name = line.substr(indent, line.find(' ', indent) - indent);
        // Headings, dispatch notes and reports have no counterpart in the trace. Nothing is left
        // out by name here, so IME, palette and icon messages would count on both sides.
        if (name.rfind("WM_", 0) == 0 || name.rfind("0x", 0) == 0)
            from_probe.push_back(line.substr(0, indent) + name);
    }
    EXPECT_EQ(from_trace, from_probe);
}

} // namespace
