/*
 * Passes one lock between the program's thread, which may take it again while holding it, and
 * display turns, which exclude everyone else. Once shared, depth and turn_taken say who holds it
 * and change only under the mutex; whoever lets go notifies all waiters, and each tests its own
 * condition again.
 */
#include "kernel/layer_lock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vuro::layer_lock {

namespace {

struct lock_state {
    std::mutex mutex;
    std::condition_variable changed;
    // The program's thread; how deep it is in calls is detail::calls.depth.
    std::thread::id owner;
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

bool free_for_program(const lock_state& s) {
    return detail::calls.depth == 0 && !s.turn_taken && s.turns_waiting == 0;
}

// Takes the lock for the calling thread with the given depth, waiting while anyone else holds it.
void enter(lock_state& s, std::unique_lock<std::mutex>& held, int depth) {
    auto self = std::this_thread::get_id();
    // A nested call must not wait: its own depth keeps free_for_program false, so the thread would
    // wait for itself.
    if (detail::calls.depth > 0 && s.owner == self) {
        detail::calls.depth += depth;
        return;
    }
    s.changed.wait(held, [&] { return free_for_program(s); });
    s.owner = self;
    detail::calls.depth = depth;
}

} // namespace

namespace detail {

call_depth calls;

void enter_shared() {
    auto& s = state();
    std::unique_lock held(s.mutex);
    enter(s, held, 1);
}

void leave_shared() {
    auto& s = state();
    std::lock_guard held(s.mutex);
    if (--calls.depth == 0) s.changed.notify_all();
}

} // namespace detail

released::released() {
    auto& s = state();
    if (!detail::calls.shared.load(std::memory_order_acquire)) return;
    std::lock_guard held(s.mutex);
    if (detail::calls.depth == 0 || s.owner != std::this_thread::get_id()) return;
    // Three calls deep, depth goes from 3 to 0 here and back to 3 in the destructor, so each guard
    // still finds its own level to leave.
    depth_ = detail::calls.depth;
    detail::calls.depth = 0;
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
    s.changed.wait(held,
                   [&] { return stop.load() || (detail::calls.depth == 0 && !s.turn_taken); });
    --s.turns_waiting;
    held_ = !stop.load();
    // A turn that gives up has held the program back through turns_waiting, so the program must be
    // woken here too.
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
    // Unshared guards only count and record no owner; without this, a nested enter after sharing
    // starts inside a call would not recognise its thread.
    if (detail::calls.depth > 0) s.owner = std::this_thread::get_id();
    detail::calls.shared.store(on, std::memory_order_release);
}

void wake_waiters() {
    auto& s = state();
    // Taking the mutex keeps the notification from falling between a turn's test of its stop flag
    // and its sleep, where it would be lost.
    std::lock_guard held(s.mutex);
    s.changed.notify_all();
}

} // namespace vuro::layer_lock
