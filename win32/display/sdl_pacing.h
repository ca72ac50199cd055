// When changed pixels reach the desktop while a program draws. A change waits a frame, so that a
// burst of drawing calls is presented once; after a present, drawing goes on undisturbed for
// many times as long as the present took, so that presenting stays a small share of the time.
// Waiting for input presents at once whatever is pending. The display's thread presents; the
// program's thread only reports changes.
#pragma once

#include <algorithm>
#include <chrono>

namespace vuro::display {

class present_pacing {
  public:
    using clock = std::chrono::steady_clock;

    static constexpr clock::duration frame = std::chrono::milliseconds(16);
    static constexpr int drawing_per_present = 19;

    void changed(clock::time_point now);
    [[nodiscard]] bool pending() const { return pending_; }
    [[nodiscard]] bool due(clock::time_point now) const {
        return pending_ && now >= since_ + frame && now >= next_;
    }
    // When the pending changes are due.
    [[nodiscard]] clock::time_point due_at() const { return std::max(since_ + frame, next_); }
    void presented(clock::time_point started, clock::time_point ended);

  private:
    bool pending_ = false;
    clock::time_point since_{}; // the first change not presented yet
    clock::time_point next_{};
};

} // namespace vuro::display
