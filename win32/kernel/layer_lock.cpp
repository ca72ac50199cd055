#include "kernel/layer_lock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vuro::layer_lock {

namespace {

struct lock_state {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> shared{false};
    // The program's thread: how many calls deep it is (also counted while nothing is shared).
    std::thread::id owner;
    int depth = 0;
    int turns_waiting = 0;
    bool turn_taken = false;
};

lock_state& state() {
    // Never destroyed: a display thread may still present while the process exits.
    static lock_state& s = *new lock_state;
    return s;
}

bool free_for_program(const lock_state& s) {
    return s.depth == 0 && !s.turn_taken && s.turns_waiting == 0;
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

} // namespace

guard::guard() {
    auto& s = state();
    if (!s.shared.load(std::memory_order_acquire)) {
        ++s.depth;
        return;
    }
    std::unique_lock held(s.mutex);
    enter(s, held, 1);
}

guard::~guard() {
    auto& s = state();
    if (!s.shared.load(std::memory_order_acquire)) {
        --s.depth;
        return;
    }
    std::lock_guard held(s.mutex);
    if (--s.depth == 0) s.changed.notify_all();
}

released::released() {
    auto& s = state();
    if (!s.shared.load(std::memory_order_acquire)) return;
    std::lock_guard held(s.mutex);
    if (s.depth == 0 || s.owner != std::this_thread::get_id()) return;
    depth_ = s.depth;
    s.depth = 0;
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
    s.changed.wait(held, [&] { return stop.load() || (s.depth == 0 && !s.turn_taken); });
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
    if (s.depth > 0) s.owner = std::this_thread::get_id();
    s.shared.store(on, std::memory_order_release);
}

void wake_waiters() {
    auto& s = state();
    std::lock_guard held(s.mutex);
    s.changed.notify_all();
}

} // namespace vuro::layer_lock
