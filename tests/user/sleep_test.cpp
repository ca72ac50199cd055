// Sleep and the clocks on the headless screen's virtual clock: nothing is delivered while the
// program sleeps, the script plays meanwhile, and closing ends a program that does not answer.
#include "window_fixture.h"

#include <mmsystem.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace vuro::user::testing;

std::vector<std::string> names(const std::vector<message_record>& records) {
    std::vector<std::string> kept;
    for (const auto& r : records) kept.push_back(r.name);
    return kept;
}

// What the queue gives when the program next looks, dispatched as a loop would.
std::vector<std::string> pump() {
    record_messages();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return names(without_pointer_noise(recorded_messages()));
}

TEST_F(window_test, a_sleep_moves_every_clock_and_delivers_nothing_until_the_next_look) {
    HWND window = create_shown_drawing_window();
    pump();
    PostMessageA(window, WM_USER, 1, 2);
    SetTimer(window, 7, 100, nullptr);
    InvalidateRect(window, nullptr, FALSE);
    DWORD start = GetTickCount();
    record_messages();
    Sleep(700);
    EXPECT_TRUE(recorded_messages().empty());
    EXPECT_EQ(GetTickCount() - start, 700u);
    EXPECT_EQ(static_cast<DWORD>(GetTickCount64()), GetTickCount());
    EXPECT_EQ(timeGetTime(), GetTickCount());
    // Seven intervals passed, but a due timer is a flag: one WM_TIMER.
    auto got = pump();
    EXPECT_EQ(got, (std::vector<std::string>{"WM_USER", "WM_PAINT", "WM_TIMER"}));
    // Sleep(0) and SleepEx give up no virtual time.
    start = GetTickCount();
    Sleep(0);
    EXPECT_EQ(SleepEx(0, TRUE), 0u);
    EXPECT_EQ(GetTickCount(), start);
    EXPECT_EQ(SleepEx(40, TRUE), 0u);
    EXPECT_EQ(GetTickCount(), start + 40);
}

// The performance counter counts the virtual clock's milliseconds at its fixed frequency: a sleep
// moves it by just as much, and a loop that times itself with it ends at the same moment on every
// run.
TEST_F(window_test, the_performance_counter_follows_the_virtual_clock) {
    LARGE_INTEGER frequency{}, again{}, start{}, end{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_TRUE(QueryPerformanceFrequency(&again));
    EXPECT_EQ(frequency.QuadPart, 10'000'000);
    EXPECT_EQ(again.QuadPart, frequency.QuadPart);

    DWORD ticks = GetTickCount();
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    Sleep(700);
    ASSERT_TRUE(QueryPerformanceCounter(&end));
    EXPECT_EQ(end.QuadPart - start.QuadPart, 700 * frequency.QuadPart / 1000);
    EXPECT_EQ(GetTickCount() - ticks, 700u);

    ticks = GetTickCount();
    start = end;
    while ((end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart < 100)
        ASSERT_TRUE(QueryPerformanceCounter(&end));
    EXPECT_EQ(end.QuadPart - start.QuadPart, 100 * frequency.QuadPart / 1000);
    EXPECT_EQ(GetTickCount() - ticks, 100u);

    for (auto query : {QueryPerformanceCounter, QueryPerformanceFrequency}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(query(nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOACCESS));
    }
}

TEST_F(window_test, the_calendar_starts_at_a_fixed_moment_on_the_virtual_clock) {
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    Sleep(1500);
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    // 2000-01-01 was a Saturday (day 6).
    EXPECT_EQ(utc.wYear, 2000);
    EXPECT_EQ(utc.wMonth, 1);
    EXPECT_EQ(utc.wDay, 1);
    EXPECT_EQ(utc.wDayOfWeek, 6);
    EXPECT_EQ(utc.wHour, 0);
    EXPECT_EQ(utc.wSecond, 1);
    EXPECT_EQ(utc.wMilliseconds, 500);
    EXPECT_EQ(local.wHour, 9);
    EXPECT_EQ(local.wMilliseconds, 500);
    EXPECT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
}

TEST_F(window_test, the_script_plays_while_the_program_sleeps_and_idle_waits_for_a_wait) {
    create_shown_drawing_window();
    play_next("wait 300; move 40,50; keydown left; idle; move 60,70");
    Sleep(500);
    POINT at{};
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at.x, 40);
    EXPECT_EQ(at.y, 50);
    EXPECT_EQ(static_cast<WORD>(GetAsyncKeyState(VK_LEFT)), 0x8001);
    EXPECT_EQ(GetKeyState(VK_LEFT), 0) << "the key message is not read yet";
    Sleep(1000);
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 40) << "idle holds the script while the program sleeps";
    // The first wait for input lets the script on.
    MSG message;
    while (at.x != 60 && GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
        GetCursorPos(&at);
    }
    EXPECT_EQ(at.y, 70);
    EXPECT_LT(GetKeyState(VK_LEFT), 0);
}

TEST_F(window_test, a_close_while_sleeping_waits_for_a_program_that_reads_its_queue) {
    std::vector<std::string> seen;
    create_shown_drawing_window();
    hook = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CLOSE) seen.push_back("WM_CLOSE");
        return closes(window, message);
    };
    play_next("wait 100; click @close-button");
    Sleep(200);
    EXPECT_TRUE(seen.empty());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    EXPECT_EQ(seen, std::vector<std::string>{"WM_CLOSE"});
}

TEST_F(window_test, closing_ends_a_program_that_sleeps_for_ever_or_has_stopped_answering) {
    EXPECT_EXIT(
        {
            create_shown_drawing_window();
            Sleep(INFINITE);
        },
        ::testing::ExitedWithCode(0), "");
    // Five seconds without a look at the queue: the desktop takes the program for not answering.
    EXPECT_EXIT(
        {
            create_shown_drawing_window();
            play_next("wait 6000; click @close-button");
            for (;;) Sleep(16);
        },
        ::testing::ExitedWithCode(0), "");
}

// A loop that polls without waiting would spin for ever on a clock that moves only while the
// program waits: polls in a row at one moment let a millisecond pass now and then.
TEST_F(window_test, loops_that_only_poll_let_virtual_time_pass) {
    HWND window = create_shown_drawing_window();
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 100) {
    }
    EXPECT_EQ(GetTickCount() - start, 100u);
    play_next("wait 50; keydown space");
    start = GetTickCount();
    while (!(GetAsyncKeyState(VK_SPACE) & 0x8000)) {
    }
    EXPECT_EQ(GetTickCount() - start, 50u);
    SetTimer(window, 3, 30, nullptr);
    start = GetTickCount();
    MSG message{};
    while (!PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_GE(GetTickCount() - start, 30u);
    EXPECT_LE(GetTickCount() - start, 31u);
}

} // namespace
