#include "kernel/layer_lock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vuro::layer_lock {

namespace {

struct lock_state {
    std::mutex mutex;
    std::condition_variable changed;
    // The thread in calls under the mutex, and how deep.
    std::thread::id owner;
    int depth = 0;
    bool program_thread_named = false;
    bool display_shares = false;
    bool others_called = false; // a thread other than the program's has called into the layer
    // While this is above 0 the program cannot start a new outermost call, so a waiting turn goes
    // first.
    int turns_waiting = 0;
    bool turn_taken = false;
};

lock_state& state() {
    // Never destroyed: a display thread may still present while the process exits.
    static lock_state& s = *new lock_state;
    return s;
}

bool in_unshared_call() {
    return detail::calls.unshared.load(std::memory_order_acquire) > 0;
}

bool free_for_program(const lock_state& s) {
    return s.depth == 0 && !in_unshared_call() && !s.turn_taken && s.turns_waiting == 0;
}

// Takes the lock for the calling thread with the given depth, waiting while anyone else holds it.
void enter(lock_state& s, std::unique_lock<std::mutex>& held, int depth) {
    auto self = std::this_thread::get_id();
    if (s.depth > 0 && s.owner == self) {
        s.depth += depth;
        return;
    }
    s.changed.wait(held, [&] { return free_for_program(s); });
    s.owner = self;
    s.depth = depth;
}

#if defined(__linux__)
// Where membarrier is refused (an old kernel, a sandbox): taking access away from a page that
// was just written makes the kernel interrupt every processor that runs a thread of the process
// to drop the page from its address cache, and the interrupt is a full barrier there.
void barrier_by_page_access() {
    static void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return;
    mprotect(page, 4096, PROT_READ | PROT_WRITE);
    auto* touched = static_cast<volatile char*>(page);
    *touched = static_cast<char>(*touched + 1);
    mprotect(page, 4096, PROT_NONE);
}
#endif

// Every thread of the process has passed a full memory barrier when this returns: whatever it
// stored before is seen here, and whatever it loads after sees what was stored here before.
void barrier_on_every_thread() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
#if defined(__linux__)
    static const bool registered =
        syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
    if (registered && syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0) return;
    barrier_by_page_access();
#endif
}

// Called under the mutex by a thread that is not the program's, at its first call: from now on
// every call takes the mutex. A call the program's thread entered without it is waited for by
// enter().
void share_with_other_threads(lock_state& s) {
    s.others_called = true;
    if (detail::calls.shared.load(std::memory_order_relaxed)) return;
    detail::calls.shared.store(true, std::memory_order_seq_cst);
    barrier_on_every_thread();
}

} // namespace

namespace detail {

call_depth calls;

#if defined(__EMSCRIPTEN__)
thread_local bool program_thread = false;
#else
__thread bool program_thread __attribute__((tls_model("initial-exec"))) = false;
#endif

void enter_shared() {
    auto& s = state();
    std::unique_lock held(s.mutex);
    if (!s.program_thread_named) {
        s.program_thread_named = true;
        program_thread = true;
        if (!calls.shared.load(std::memory_order_relaxed)) {
            calls.unshared.store(1, std::memory_order_relaxed);
            return;
        }
    } else if (!program_thread && !s.others_called) {
        share_with_other_threads(s);
    }
    enter(s, held, 1);
}

void leave_shared() {
    auto& s = state();
    std::lock_guard held(s.mutex);
    if (--s.depth == 0) s.changed.notify_all();
}

void unshared_left() {
    auto& s = state();
    std::lock_guard held(s.mutex);
    s.changed.notify_all();
}

} // namespace detail

released::released() {
    auto& s = state();
    if (!detail::calls.shared.load(std::memory_order_acquire)) return;
    std::lock_guard held(s.mutex);
    const int unshared = detail::calls.unshared.load(std::memory_order_relaxed);
    if (detail::program_thread && unshared > 0) {
        // Another thread waits for the program's thread to leave its calls: the wait lets it in.
        depth_ = unshared;
        detail::calls.unshared.store(0, std::memory_order_release);
    } else if (s.depth > 0 && s.owner == std::this_thread::get_id()) {
        depth_ = s.depth;
        s.depth = 0;
    } else {
        return;
    }
    s.changed.notify_all();
}

released::~released() {
    if (depth_ == 0) return;
    auto& s = state();
    std::unique_lock held(s.mutex);
    enter(s, held, depth_);
}

turn::turn(const std::atomic<bool>& stop) {
    auto& s = state();
    std::unique_lock held(s.mutex);
    ++s.turns_waiting;
    s.changed.wait(held, [&] {
        return stop.load() || (s.depth == 0 && !in_unshared_call() && !s.turn_taken);
    });
    --s.turns_waiting;
    held_ = !stop.load();
    if (held_)
        s.turn_taken = true;
    else
        s.changed.notify_all();
}

turn::~turn() {
    if (!held_) return;
    auto& s = state();
    std::lock_guard held(s.mutex);
    s.turn_taken = false;
    s.changed.notify_all();
}

void share(bool on) {
    auto& s = state();
    std::lock_guard held(s.mutex);
    s.display_shares = on;
    const bool shared = on || s.others_called;
    if (shared == detail::calls.shared.load(std::memory_order_relaxed)) return;
    // The calling thread is the program's: the calls it is in move under the mutex, or out.
    if (shared) {
        const int unshared = detail::calls.unshared.load(std::memory_order_relaxed);
        if (unshared > 0) {
            s.owner = std::this_thread::get_id();
            s.depth = unshared;
            detail::calls.unshared.store(0, std::memory_order_relaxed);
        }
    } else if (s.depth > 0 && s.owner == std::this_thread::get_id()) {
        detail::calls.unshared.store(s.depth, std::memory_order_relaxed);
        s.depth = 0;
    }
    detail::calls.shared.store(shared, std::memory_order_release);
}

bool turn_waiting() {
    auto& s = state();
    std::lock_guard held(s.mutex);
    return s.turns_waiting > 0;
}

void wake_waiters() {
    auto& s = state();
    // Taking the mutex keeps the notification from falling between a turn's test of its stop flag
    // and its sleep, where it would be lost.
    std::lock_guard held(s.mutex);
    s.changed.notify_all();
}

} // namespace vuro::layer_lock
