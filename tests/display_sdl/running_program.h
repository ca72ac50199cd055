// A program that runs beside the test, which meanwhile looks at its window, moves the pointer
// and reads what the program printed so far.
#pragma once

#include "child_process.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vuro::testing {

class running_program {
  public:
    // Starts `program` with the test's environment plus `extra`; output goes to files.
    running_program(const std::string& program, const std::vector<std::string>& arguments,
                    const environment& extra);
    running_program(const running_program&) = delete;
    running_program& operator=(const running_program&) = delete;
    ~running_program(); // a program still running is killed

    pid_t pid() const { return pid_; }
    std::string out() const;
    std::string err() const;
    // Waits until standard output holds `line` as a whole line; false after `limit`.
    bool printed(const std::string& line, std::chrono::milliseconds limit) const;
    // The exit status once the program ended, or nothing after `limit`. A program killed by a
    // signal gives 128 + the signal's number.
    std::optional<int> exit_status(std::chrono::milliseconds limit);
    // Processor time used so far, user and system, in seconds.
    double cpu_seconds() const;
    // Waits until the program has gone a tenth of a second without processor time (what it does
    // at its start is done); false after `limit`.
    bool settled(std::chrono::milliseconds limit) const;

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string out_path_;
    std::string err_path_;
};

// How long a test waits for a state before it takes it for never coming. Only a hang waits that
// long: on a loaded machine a screenshot alone may take seconds.
inline constexpr std::chrono::seconds hang_limit{30};

// Polls `done` every 20 ms until it holds or `limit` passed; answers its last value.
template <typename Predicate> bool eventually(Predicate done, std::chrono::milliseconds limit);

} // namespace vuro::testing

#include <thread>

template <typename Predicate>
bool vuro::testing::eventually(Predicate done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
