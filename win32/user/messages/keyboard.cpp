/*
 * Turns key events from the display into keyboard messages, and virtual keys into characters of
 * the US layout. key_message first brings the Alt flag and the thread's key state up to date, then
 * picks the target window and the message code, and packs lParam with scan_of and key_data.
 * character_of runs later, when TranslateMessage handles the key-down message, and reads the same
 * key state. So it sees the modifiers as of the last event that key_message took, not as the
 * display has them now.
 */
#include "user/messages/keyboard.h"
#include "user/windows/activation.h"
#include "user/messages/input.h"
#include "user/messages/key_state.h"
#include "user/messages/queue.h"
#include "user/windows/window_manager.h"

namespace vuro::user {

namespace {

// What key_data needs to know of a key; a scan of 0 marks a key that scan_of does not find.
struct key_scan {
    int key;
    int scan;
    // Ends up as bit 24 of lParam.
    bool extended;
};

// Scan codes of the keys a script can press (the PC keyboard's first set).
constexpr key_scan scans[] = {
    {VK_BACK, 0x0E, false},      {VK_TAB, 0x0F, false},       {VK_RETURN, 0x1C, false},
    {VK_SHIFT, 0x2A, false},     {VK_CONTROL, 0x1D, false},   {VK_MENU, 0x38, false},
    {VK_ESCAPE, 0x01, false},    {VK_SPACE, 0x39, false},     {VK_PRIOR, 0x49, true},
    {VK_NEXT, 0x51, true},       {VK_END, 0x4F, true},        {VK_HOME, 0x47, true},
    {VK_LEFT, 0x4B, true},       {VK_UP, 0x48, true},         {VK_RIGHT, 0x4D, true},
    {VK_DOWN, 0x50, true},       {VK_INSERT, 0x52, true},     {VK_DELETE, 0x53, true},
    {VK_F11, 0x57, false},       {VK_F12, 0x58, false},       {VK_CAPITAL, 0x3A, false},
    {VK_NUMLOCK, 0x45, false},   {VK_OEM_1, 0x27, false},     {VK_OEM_PLUS, 0x0D, false},
    {VK_OEM_COMMA, 0x33, false}, {VK_OEM_MINUS, 0x0C, false}, {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false},     {VK_OEM_3, 0x29, false},     {VK_OEM_4, 0x1A, false},
    {VK_OEM_5, 0x2B, false},     {VK_OEM_6, 0x1B, false},     {VK_OEM_7, 0x28, false},
};

// The characters of the US layout: without and with Shift.
struct key_characters {
    int key;
    char plain;
    char shifted;
};

// Letters and the numeric pad's digits and decimal point are absent because character_of settles
// them before it searches here; they depend on Caps Lock or Num Lock.
constexpr key_characters characters[] = {
    {'1', '1', '!'},          {'2', '2', '@'},          {'3', '3', '#'},
    {'4', '4', '$'},          {'5', '5', '%'},          {'6', '6', '^'},
    {'7', '7', '&'},          {'8', '8', '*'},          {'9', '9', '('},
    {'0', '0', ')'},          {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
    {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_ESCAPE, 0x1B, 0x1B},
    {VK_BACK, '\b', '\b'},    {VK_TAB, '\t', '\t'},     {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DIVIDE, '/', '/'},
};

// Ctrl with these gives the control characters of the ASCII table.
struct control_character {
    int key;
    char character;
};

// Letters are computed in character_with_ctrl instead. A key in neither place, such as a digit,
// gives no character with Ctrl.
constexpr control_character control_characters[] = {
    {VK_OEM_4, 0x1B}, {VK_OEM_5, 0x1C},  {VK_OEM_6, 0x1D}, {VK_RETURN, '\n'},
    {VK_BACK, 0x7F},  {VK_ESCAPE, 0x1B}, {VK_SPACE, ' '},  {VK_TAB, '\t'},
};

// Letters in keyboard order, from scan code 0x10 on, with gaps where other keys sit.
constexpr const char* letter_rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// Runs parallel to letter_rows: each entry is the scan code of that row's first letter. scan_of
// loops over exactly three rows, so a new row needs a change there too.
constexpr int letter_row_scans[] = {0x10, 0x1E, 0x2C};

// The table goes first, then the runs of consecutive codes. F1 to F10 run from 0x3B to 0x44, while
// F11 and F12 lie apart and so stand in the table. 'S' is at index 1 of the second row: 0x1E + 1 =
// 0x1F.
key_scan scan_of(int key) {
    for (const auto& s : scans)
        if (s.key == key) return s;
    if (key >= VK_F1 && key <= VK_F10) return {key, 0x3B + key - VK_F1, false};
    if (key >= '1' && key <= '9') return {key, 0x02 + key - '1', false};
    // '0' sits to the right of '9' (0x0A), so it cannot join the run that starts at '1'.
    if (key == '0') return {key, 0x0B, false};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; letter_rows[row][i]; ++i)
            if (letter_rows[row][i] == key) return {key, letter_row_scans[row] + i, false};
    return {key, 0, false};
}

// The key's lParam: repeat count 1, scan code, extended flag, Alt held (context code), the state
// before (down for a release) and the transition (1 for a release).
LPARAM key_data(int key, bool release, bool alt) {
    // Releasing the Up arrow without Alt gives 1 | 0x48 << 16 | 1 << 24 | 3 << 30 = 0xC1480001.
    // The unsigned DWORD lets bit 31 be set without signed overflow.
    auto scan = scan_of(key);
    DWORD data = 1 | static_cast<DWORD>(scan.scan) << 16;
    if (scan.extended) data |= 1u << 24;
    if (alt) data |= 1u << 29;
    if (release) data |= 3u << 30;
    return static_cast<LPARAM>(data);
}

// Alt's release is a system key only when no other key went down since Alt did.
bool& alt_alone() {
    static bool alone = false;
    return alone;
}

int character_with_ctrl(int key) {
    // Ctrl+A is 1, Ctrl+C is 3 and Ctrl+Z is 26.
    if (key >= 'A' && key <= 'Z') return key - 'A' + 1;
    for (auto [k, c] : control_characters)
        if (k == key) return c;
    return 0;
}

} // namespace

int character_of(int key) {
    // Ctrl together with Alt is not a control combination: the key goes on to give its ordinary
    // character.
    if (keys::is_down(VK_CONTROL) && !keys::is_down(VK_MENU)) return character_with_ctrl(key);
    bool shift = keys::is_down(VK_SHIFT);
    if (key >= 'A' && key <= 'Z') {
        // Shift and Caps Lock cancel each other: with both on, the letter is lower case.
        bool upper = shift != keys::is_toggled(VK_CAPITAL);
        return upper ? key : key - 'A' + 'a';
    }
    // With Num Lock on, VK_NUMPAD7 gives '7'; with it off, the key gives no character, and Shift
    // plays no part.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return keys::is_toggled(VK_NUMLOCK) ? '0' + key - VK_NUMPAD0 : 0;
    if (key == VK_DECIMAL) return keys::is_toggled(VK_NUMLOCK) ? '.' : 0;
    for (auto [k, plain, shifted] : characters)
        if (k == key) return static_cast<unsigned char>(shift ? shifted : plain);
    return 0;
}

bool key_message(const display::input_event& event, MSG& message) {
    bool release = event.what == display::input_event::kind::key_up;
    int key = event.key;
    // Must be read before the lines below, since Alt's own release clears the flag.
    bool alt_release_alone = release && key == VK_MENU && alt_alone();
    if (key == VK_MENU)
        alt_alone() = !release;
    else if (!release)
        alt_alone() = false;
    // Comes before the search for a target, so that the key state stays right even when no window
    // takes the key.
    keys::read(key, !release);
    bool alt = keys::is_down(VK_MENU) && !keys::is_down(VK_CONTROL);
    HWND focus = focus_window();
    HWND target = focus ? focus : active_window();
    if (!target || !manager().find(target)) return false;
    // For Alt+F, the Alt press and both F messages are system ones, but F cleared the flag, so
    // Alt's release arrives as WM_KEYUP. Alt pressed and released by itself ends in WM_SYSKEYUP.
    // Alt held with Ctrl does not make other keys system keys.
    bool system = key == VK_MENU ? (!release || alt_release_alone) : alt || !focus;
    UINT code =
        system ? (release ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (release ? WM_KEYUP : WM_KEYDOWN);
    message = stamped_message(target, code, static_cast<WPARAM>(key), key_data(key, release, alt),
                              event.time, pointer_position());
    return true;
}

} // namespace vuro::user
