// The kernel's waits and clocks. They follow the display's clock, which only the window manager
// reaches: on the headless screen its virtual clock, so that a run sleeps and reads the time the
// same way every time.
#include "user/messages/sleeping.h"
#include "user/windows/window_manager.h"

#include "kernel/calendar.h"
#include "kernel/layer_lock.h"
#include "kernel/performance_counter.h"

#include <mmsystem.h>

#include <cstdint>

namespace {

using namespace vuro;

// Where the clock is virtual the calendar starts at a fixed moment: 2000-01-01 00:00:00 UTC.
constexpr std::int64_t virtual_calendar_start = 946'684'800'000;

// A game polls the clock in every frame: where the display's clock can be read in place (the
// headless screen's virtual clock), it is, without a call through the display. A loop that waits
// for the clock to move by reading it would wait there for ever: every 1024th read in a row at
// the same moment lets a millisecond pass, as user::polled() does for the other polls. The
// reader is touched under the layer lock only.
struct clock_reader {
    bool asked = false;
    const display::milliseconds* cell = nullptr; // null: ask the display
    display::milliseconds moment = 0;
    int reads = 0;
};
constinit clock_reader reader;

display::milliseconds clock_now() {
    if (!reader.asked) [[unlikely]] {
        reader.cell = user::manager().screen().clock_cell();
        reader.asked = true;
    }
    if (!reader.cell) return user::manager().screen().now();
    display::milliseconds now = *reader.cell;
    if (now != reader.moment) {
        reader.moment = now;
        reader.reads = 0;
    } else if (++reader.reads == 1024) [[unlikely]] {
        reader.reads = 0;
        user::sleep_for(1);
        now = reader.moment = *reader.cell;
    }
    return now;
}

std::int64_t calendar_now() {
    auto& screen = user::manager().screen();
    if (screen.virtual_clock())
        return virtual_calendar_start + static_cast<std::int64_t>(screen.now());
    return kernel::system_calendar_now();
}

// The performance counter follows the display's clock as the tick count does: where that clock is
// virtual, a program that times its loop with the counter sees the run's own time, the same on
// every run; elsewhere it counts real time to the tick.
LONGLONG performance_count() {
    if (user::manager().screen().virtual_clock())
        return static_cast<LONGLONG>(clock_now()) * (kernel::performance_ticks_per_second / 1000);
    return kernel::monotonic_ticks();
}

// A null pointer is refused as Windows refuses an unwritable one.
bool refuse_null(const LARGE_INTEGER* out) {
    if (out) return false;
    SetLastError(ERROR_NOACCESS);
    return true;
}

} // namespace

extern "C" BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    const vuro::layer_lock::guard in_call;
    if (refuse_null(count)) return FALSE;
    count->QuadPart = performance_count();
    return TRUE;
}

extern "C" BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    const vuro::layer_lock::guard in_call;
    if (refuse_null(frequency)) return FALSE;
    frequency->QuadPart = kernel::performance_ticks_per_second;
    return TRUE;
}

extern "C" void WINAPI Sleep(DWORD milliseconds) {
    const vuro::layer_lock::guard in_call;
    user::sleep_for(milliseconds);
}

// No call here queues an asynchronous procedure, so an alertable sleep is never cut short.
extern "C" DWORD WINAPI SleepEx(DWORD milliseconds, BOOL) {
    const vuro::layer_lock::guard in_call;
    user::sleep_for(milliseconds);
    return 0;
}

// Milliseconds since the display's clock started; the 32-bit count wraps after 49.7 days.
extern "C" DWORD WINAPI GetTickCount() {
    const vuro::layer_lock::guard in_call;
    return static_cast<DWORD>(clock_now());
}

extern "C" ULONGLONG WINAPI GetTickCount64() {
    const vuro::layer_lock::guard in_call;
    return clock_now();
}

extern "C" DWORD WINAPI timeGetTime() {
    const vuro::layer_lock::guard in_call;
    return static_cast<DWORD>(clock_now());
}

// The clock already counts whole milliseconds: any period from 1 ms on is granted.
extern "C" MMRESULT WINAPI timeBeginPeriod(UINT period) {
    const vuro::layer_lock::guard in_call;
    return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

extern "C" MMRESULT WINAPI timeEndPeriod(UINT period) {
    const vuro::layer_lock::guard in_call;
    return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

extern "C" void WINAPI GetSystemTime(LPSYSTEMTIME time) {
    const vuro::layer_lock::guard in_call;
    if (time) *time = kernel::universal_time(calendar_now());
}

extern "C" void WINAPI GetLocalTime(LPSYSTEMTIME time) {
    const vuro::layer_lock::guard in_call;
    if (time) *time = kernel::local_time(calendar_now());
}
