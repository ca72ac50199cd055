// A window class whose procedure a test can steer, and comparison of recorded message sequences
// with expected tables.
#pragma once

#include "testing/user_testing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vuro::user::testing {

// What a test's window procedure does with one message: a result, or nothing to pass it to
// DefWindowProcA.
using message_hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// The flags of every WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED, in order.
struct pos_flags {
    std::vector<UINT> changing;
    std::vector<UINT> changed;
};

// Steer the procedure of the test class; reset for every test.
inline message_hook hook;
inline pos_flags flags;

class window_test : public ::testing::Test {
  protected:
    static constexpr DWORD library_style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

    void SetUp() override;
    // The library's window: 640 x 400 client asked for, CW_USEDEFAULT position.
    HWND create();
    // Created, made topmost and shown, with a WM_SIZE that hides both bars as the library's does
    // while it draws; the recording starts afterwards.
    HWND create_shown_drawing_window();
};

struct expected_message {
    int depth;
    const char* name;
    std::optional<WPARAM> wparam = std::nullopt;
    std::optional<LPARAM> lparam = std::nullopt;
    // A message Win32 sends in some versions only: the table matches with or without it.
    bool optional = false;
};

// Compares the recorded messages since the last record_messages() with a table; depths are
// counted from the shallowest message. An optional entry that the next recorded message does
// not match by name is passed over.
void expect_messages(const std::vector<expected_message>& expected);
// The same for messages recorded earlier.
void expect_messages(const std::vector<message_record>& got,
                     const std::vector<expected_message>& expected);

// Runs a headless input script through the program's message loop until the script is over, and
// answers the messages recorded meanwhile. The window closes afterwards, as at the end of every
// headless run: a test that drives a script handles WM_CLOSE by ending the loop (see `closes`).
// A script that closes the window itself gives everything up to the loop's end.
// `at_end` runs when the script is over, before the window closes.
std::vector<message_record> drive(const std::string& script,
                                  const std::function<void()>& at_end = nullptr);
// Hands the headless screen `script` to play the next time it runs out of script, whatever the
// program then does (sleeps, polls, waits for input).
void play_next(const std::string& script);

// WM_CLOSE: destroy the window and end the message loop, as a program does.
std::optional<LRESULT> closes(HWND window, UINT message);

// The records without the messages that every pointer move brings (hit test, cursor, moves).
std::vector<message_record> without_pointer_noise(const std::vector<message_record>& records);

} // namespace vuro::user::testing
