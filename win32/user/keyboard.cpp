#include "user/keyboard.h"
#include "user/activation.h"
#include "user/input.h"
#include "user/queue.h"
#include "user/window_manager.h"

namespace vuro::user {

namespace {

struct key_scan {
    int key;
    int scan;
    bool extended;
};

// Scan codes of the keys a script can press (the PC keyboard's first set).
constexpr key_scan scans[] = {
    {VK_BACK, 0x0E, false},   {VK_TAB, 0x0F, false},     {VK_RETURN, 0x1C, false},
    {VK_SHIFT, 0x2A, false},  {VK_CONTROL, 0x1D, false}, {VK_MENU, 0x38, false},
    {VK_ESCAPE, 0x01, false}, {VK_SPACE, 0x39, false},   {VK_PRIOR, 0x49, true},
    {VK_NEXT, 0x51, true},    {VK_END, 0x4F, true},      {VK_HOME, 0x47, true},
    {VK_LEFT, 0x4B, true},    {VK_UP, 0x48, true},       {VK_RIGHT, 0x4D, true},
    {VK_DOWN, 0x50, true},    {VK_INSERT, 0x52, true},   {VK_DELETE, 0x53, true},
    {VK_F11, 0x57, false},    {VK_F12, 0x58, false},
};

// Letters in keyboard order, from scan code 0x10 on, with gaps where other keys sit.
constexpr const char* letter_rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr int letter_row_scans[] = {0x10, 0x1E, 0x2C};

key_scan scan_of(int key) {
    for (const auto& s : scans)
        if (s.key == key) return s;
    if (key >= VK_F1 && key <= VK_F10) return {key, 0x3B + key - VK_F1, false};
    if (key >= '1' && key <= '9') return {key, 0x02 + key - '1', false};
    if (key == '0') return {key, 0x0B, false};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; letter_rows[row][i]; ++i)
            if (letter_rows[row][i] == key) return {key, letter_row_scans[row] + i, false};
    return {key, 0, false};
}

// The key's lParam: repeat count 1, scan code, extended flag, Alt held (context code), the state
// before (down for a release) and the transition (1 for a release).
LPARAM key_data(int key, bool release, bool alt) {
    auto scan = scan_of(key);
    DWORD data = 1 | static_cast<DWORD>(scan.scan) << 16;
    if (scan.extended) data |= 1u << 24;
    if (alt) data |= 1u << 29;
    if (release) data |= 3u << 30;
    return static_cast<LPARAM>(data);
}

// The modifier keys as the key events left them.
struct modifiers {
    bool alt_down = false;
    bool alt_alone = false; // no other key went down since Alt did
    bool ctrl_down = false;
};

modifiers& held() {
    // Never destroyed: exit handlers still run message loops.
    static modifiers& m = *new modifiers;
    return m;
}

} // namespace

bool key_message(const display::input_event& event, MSG& message) {
    auto& m = held();
    bool release = event.what == display::input_event::kind::key_up;
    int key = event.key;
    // Alt's own release is a system key only when no other key went down while it was held.
    bool alt_release_alone = release && key == VK_MENU && m.alt_alone;
    if (key == VK_MENU) {
        m.alt_down = !release;
        m.alt_alone = !release;
    } else if (!release) {
        m.alt_alone = false;
    }
    if (key == VK_CONTROL) m.ctrl_down = !release;
    bool alt = m.alt_down && !m.ctrl_down;
    HWND focus = focus_window();
    HWND target = focus ? focus : active_window();
    if (!target || !manager().find(target)) return false;
    bool system = key == VK_MENU ? (!release || alt_release_alone) : alt || !focus;
    UINT code =
        system ? (release ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (release ? WM_KEYUP : WM_KEYDOWN);
    message = stamped_message(target, code, static_cast<WPARAM>(key), key_data(key, release, alt),
                              event.time, pointer_position());
    return true;
}

} // namespace vuro::user
