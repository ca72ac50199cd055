// The layer's state is one, and calls into it take turns. The program's thread (the first to call
// into the layer) holds the lock for the length of every USER and GDI call; so does any other
// thread of the program, and a display that shows windows from a thread of its own reads their
// places and pixels only while it holds its turn. So no call ever sees another half done, and the
// display never sees a window half changed. While the program's thread is the only one, holding
// the lock is only counting how deep that thread is in calls, and costs nothing.
#pragma once

#include <atomic>

namespace vuro::layer_lock {

namespace detail {
struct call_depth {
    // Whether calls take the lock's mutex: a display thread takes part, or another thread of the
    // program has called into the layer. Once another thread has called, it stays set.
    std::atomic<bool> shared{false};
    // How deep the program's thread is in calls it entered without the mutex; written by that
    // thread only, read by a thread that waits for it to leave.
    std::atomic<int> unshared{0};
};
extern call_depth calls;

// Whether the calling thread is the program's thread. Initial-exec: one load, no call, also from
// the shared library (which the program loads as it starts).
#if defined(__EMSCRIPTEN__)
extern thread_local bool program_thread;
#else
extern __thread bool program_thread __attribute__((tls_model("initial-exec")));
#endif

void enter_shared();
void leave_shared();
// The program's thread has left its last unshared call, or backed out of entering one, while
// another thread may be waiting for it.
void unshared_left();
} // namespace detail

// Held for the length of a USER or GDI call; calls made from inside it (window procedures calling
// back into the layer) hold it again at no cost.
//
// The program's thread enters without the mutex while nothing is shared: it counts itself in,
// then looks at `shared` again. Another thread that sets `shared` then makes every thread of the
// process pass a memory barrier before it reads the count (detail::enter_shared), so either the
// program's thread sees `shared` and backs out, or the other thread sees the count and waits
// until it is 0. Only the compiler must keep the order here.
class guard {
  public:
    guard() {
        auto& c = detail::calls;
        if (detail::program_thread) [[likely]] {
            const int depth = c.unshared.load(std::memory_order_relaxed);
            if (depth > 0 || !c.shared.load(std::memory_order_relaxed)) [[likely]] {
                c.unshared.store(depth + 1, std::memory_order_relaxed);
                if (depth > 0) return;
                std::atomic_signal_fence(std::memory_order_seq_cst);
                if (!c.shared.load(std::memory_order_relaxed)) [[likely]]
                    return;
                c.unshared.store(0, std::memory_order_relaxed);
                detail::unshared_left();
            }
        }
        detail::enter_shared();
    }
    ~guard() {
        auto& c = detail::calls;
        if (detail::program_thread) [[likely]] {
            const int depth = c.unshared.load(std::memory_order_relaxed);
            if (depth > 0) [[likely]] {
                c.unshared.store(depth - 1, std::memory_order_release);
                if (depth > 1) return;
                std::atomic_signal_fence(std::memory_order_seq_cst);
                if (c.shared.load(std::memory_order_relaxed)) detail::unshared_left();
                return;
            }
        }
        detail::leave_shared();
    }
    guard(const guard&) = delete;
    guard& operator=(const guard&) = delete;
};

// Inside a call that waits for input: the lock is let go for the length of the wait, so that the
// display, or another thread of the program, can go on meanwhile.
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

// Whether a turn waits for the lock: for tests that hold a call open while the display's thread
// wants to present.
bool turn_waiting();

} // namespace vuro::layer_lock
