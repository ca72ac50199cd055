// Sleep and key polling as Wine 8.0 gives them: programs/input_probe.c built with MinGW-w64 and
// run under Wine (Xvfb, no window manager) wrote the log below; the same source built against the
// layer and run on the headless screen must write it again. It covers a sleep that delivers
// nothing, the first look afterwards (the posted message, then one WM_TIMER for three intervals),
// a key pressed while nothing is dispatched (the asynchronous state at once, the thread's state
// only once the queue is read), the characters TranslateMessage makes with Shift, Ctrl and Caps
// Lock, the pointer kept on the screen (Wine's screen is 1280 x 1024, so is the headless one here)
// and moved into the window, and a sleep inside a message of the loop.
#include "child_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const wine_log = R"(== Sleep(300) while drawing: a message posted, a 100 ms timer
slept
== the first look at the queue
WM_USER 7
WM_TIMER 1
== a key that nothing dispatches
before: async 0000 then 0000, state 0000
down: async 8001 then 8000, state 0000
up: async 0000 then 0000, state 0000
== the queue read
WM_KEYDOWN 41
WM_CHAR 61
WM_KEYUP 41
read: async 0000 then 0000, state 0001
== characters: a, Shift+a, Shift+1, Shift+;, ', Ctrl+a, Ctrl+[, Ctrl+2, Left, then with
   Caps Lock on: a, Shift+a, 1
WM_CHAR 61
WM_CHAR 41
WM_CHAR 21
WM_CHAR 3a
WM_CHAR 27
WM_CHAR 1
WM_CHAR 1b
WM_CHAR 41
WM_CHAR 61
WM_CHAR 31
== the pointer, kept on the screen; moved into the window
SetCursorPos(-50, 5000) 1: at 0,1023
SetCursorPos(1280, 1024) 1: at 1279,1023
SetCursorPos(34, 63) 1: at 34,63
WM_MOUSEMOVE 0 at 30,40
== Sleep inside a message of the loop
WM_TIMER 2
  Sleep(200) in WM_TIMER
  woke
WM_USER+1 0
== end
)";

TEST(input_log, sleeping_and_polling_keys_give_the_log_wine_gives) {
    auto run = vuro::testing::run_child(
        VURO_INPUT_PROBE, {},
        {{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", "1280x1024"}, {"VURO_INPUT", ""}});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, wine_log);
}

} // namespace
