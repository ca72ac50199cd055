// The layer runs on the program's thread. A display that shows windows from a thread of its own
// reads their places and pixels only while it holds this lock, and every USER and GDI call holds
// it for its whole length, so the display never sees a window half changed. While no such display
// exists the lock is only a count and costs nothing.
#pragma once

#include <atomic>

namespace vuro::layer_lock {

namespace detail {
// What every call checks first: while no display thread takes part, holding the lock is only
// counting how deep the program's thread is in calls (under the lock's mutex while shared).
struct call_depth {
    std::atomic<bool> shared{false};
    int depth = 0;
};
extern call_depth calls;
void enter_shared();
void leave_shared();
} // namespace detail

// Held for the length of a USER or GDI call; calls made from inside it (window procedures calling
// back into the layer) hold it again at no cost.
class guard {
  public:
    guard() {
        if (detail::calls.shared.load(std::memory_order_acquire))
            detail::enter_shared();
        else
            ++detail::calls.depth;
    }
    ~guard() {
        if (detail::calls.shared.load(std::memory_order_acquire))
            detail::leave_shared();
        else
            --detail::calls.depth;
    }
    guard(const guard&) = delete;
    guard& operator=(const guard&) = delete;
};

// Inside a call that waits for input: the lock is let go for the length of the wait, so that the
// display can show what the program drew before it started waiting.
class released {
  public:
    released();
    ~released();
    released(const released&) = delete;
    released& operator=(const released&) = delete;

  private:
    int depth_ = 0;
};

// The display's thread reading the windows. Waits until the program is outside every call, or
// waiting, and comes before the program's next call, so that drawing without pause cannot keep
// the display out. Gives up when `stop` becomes true (see wake_waiters).
class turn {
  public:
    explicit turn(const std::atomic<bool>& stop);
    ~turn();
    turn(const turn&) = delete;
    turn& operator=(const turn&) = delete;
    explicit operator bool() const { return held_; }

  private:
    bool held_ = false;
};

// Whether a display thread takes part. Set from the program's thread, inside or outside a call,
// before that thread starts and after it ended.
void share(bool on);

// Wakes a turn waiting for the lock, so that it sees its stop flag.
void wake_waiters();

} // namespace vuro::layer_lock
