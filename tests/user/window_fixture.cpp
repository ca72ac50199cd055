/*
 * Gives tests a window class they can steer, plays input scripts on the headless screen and
 * compares recorded messages with tables. One stored function supplies the scripts: drive and
 * play_next replace it, and the screen calls it through more_driven_script. Window messages pass
 * through test_procedure, which offers them to hook and otherwise falls back to DefWindowProcA.
 * SetUp has to register the class before create can use it.
 */
#include "window_fixture.h"
#include "testing/display_testing.h"

#include <algorithm>
#include <sstream>

namespace vuro::user::testing {

namespace {

// What `drive` plays: the headless screen asks it for more script each time its own runs out.
std::function<std::string()>& driven_script() {
    static auto& more = *new std::function<std::string()>;
    return more;
}

std::string more_driven_script() {
    // Must stay a reference: play_next's closure keeps its `given` flag inside the stored
    // function, so calling a copy would hand out the same script again.
    auto& more = driven_script();
    return more ? more() : std::string();
}

// Every test of this binary runs on the headless screen, which `drive` steers.
const bool driven_screen =
    (display::testing::use_headless_display({more_driven_script, nullptr}), true);

LRESULT CALLBACK test_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Noted before the hook runs, so a hook that answers the message cannot hide its flags.
    if (message == WM_WINDOWPOSCHANGING)
        flags.changing.push_back(reinterpret_cast<WINDOWPOS*>(lparam)->flags);
    if (message == WM_WINDOWPOSCHANGED)
        flags.changed.push_back(reinterpret_cast<WINDOWPOS*>(lparam)->flags);
    // The optional is tested, not the value in it, so a hook that returns 0 has handled the
    // message.
    if (hook)
        if (auto result = hook(window, message, wparam, lparam)) return *result;
    return DefWindowProcA(window, message, wparam, lparam);
}

std::string describe(int depth, const std::string& name, WPARAM wparam, LPARAM lparam) {
    std::ostringstream text;
    text << std::string(depth * 2, ' ') << name << " " << std::hex << wparam << " " << lparam;
    return text.str();
}

} // namespace

void window_test::SetUp() {
    hook = nullptr;
    flags = {};
    WNDCLASSA wc{};
    wc.lpfnWndProc = test_procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "test";
    ASSERT_NE(RegisterClassA(&wc), 0);
}

HWND window_test::create() {
    RECT outer{0, 0, 640, 400};
    // This makes room for the frame but not for scroll bars, so the client is smaller than 640 x
    // 400 while they show.
    AdjustWindowRect(&outer, library_style, FALSE);
    return CreateWindowExA(0, "test", "title", library_style, CW_USEDEFAULT, CW_USEDEFAULT,
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

HWND window_test::create_shown_drawing_window() {
    hook = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SIZE) return std::nullopt;
        ShowScrollBar(window, SB_HORZ, FALSE);
        ShowScrollBar(window, SB_VERT, FALSE);
        return 0;
    };
    HWND window = create();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(window, SW_SHOWDEFAULT);
    // A hook set before this call is lost; tests set theirs after it.
    hook = nullptr;
    flags = {};
    record_messages();
    return window;
}

void expect_messages(const std::vector<expected_message>& expected) {
    expect_messages(recorded_messages(), expected);
}

std::vector<message_record> drive(const std::string& script, const std::function<void()>& at_end) {
    std::vector<message_record> seen;
    int asked = 0;
    driven_script() = [&] {
        if (++asked == 1) return script;
        // The second request means the script has run out. The records are copied before at_end
        // runs, so messages it causes stay out of the answer.
        if (asked == 2) {
            seen = recorded_messages();
            if (at_end) at_end();
        }
        return std::string();
    };
    record_messages();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The closure refers to locals of this call and must not outlive it.
    driven_script() = nullptr;
    // A script that closes the window itself is over with the loop.
    return asked < 2 ? recorded_messages() : seen;
}

void play_next(const std::string& script) {
    driven_script() = [script, given = false]() mutable {
        if (given) return std::string();
        given = true;
        return script;
    };
}

std::optional<LRESULT> closes(HWND window, UINT message) {
    if (message != WM_CLOSE) return std::nullopt;
    DestroyWindow(window);
    PostQuitMessage(0);
    return 0;
}

std::vector<message_record> without_pointer_noise(const std::vector<message_record>& records) {
    std::vector<message_record> kept;
    for (const auto& r : records)
        if (r.name != "WM_NCHITTEST" && r.name != "WM_SETCURSOR" && r.name != "WM_NCMOUSEMOVE" &&
            r.name != "WM_MOUSEMOVE")
            kept.push_back(r);
    return kept;
}

void expect_messages(const std::vector<message_record>& got,
                     const std::vector<expected_message>& table) {
    std::vector<expected_message> expected;
    for (const auto& e : table) {
        // The record this entry would line up with, as each kept entry takes one. With A, C
        // recorded and a table of A, optional B, C, next is 1 at B; record 1 is C, so B is dropped
        // and C matches.
        size_t next = expected.size();
        if (e.optional && (next >= got.size() || got[next].name != e.name)) continue;
        expected.push_back(e);
    }
    // Recorded depths 2, 3, 2 become 0, 1, 0, so a table's own depths start at 0.
    int base = got.empty() ? 0 : std::min_element(got.begin(), got.end(), [](auto& a, auto& b) {
                                     return a.depth < b.depth;
                                 })->depth;
    std::vector<std::string> want, have;
    // Runs to the longer list, so a missing or surplus message fails the comparison.
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
        if (i < got.size()) {
            const auto& g = got[i];
            have.push_back(describe(g.depth - base, g.name, g.wparam, g.lparam));
        }
        if (i < expected.size()) {
            const auto& e = expected[i];
            // Parameters the table leaves open are taken from what was recorded.
            WPARAM w = e.wparam.value_or(i < got.size() ? got[i].wparam : 0);
            LPARAM l = e.lparam.value_or(i < got.size() ? got[i].lparam : 0);
            want.push_back(describe(e.depth, e.name, w, l));
        }
    }
    EXPECT_EQ(have, want);
}

} // namespace vuro::user::testing
