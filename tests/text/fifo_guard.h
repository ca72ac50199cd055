// A named pipe where a file belongs, and a guard for calls that must not wait on one: opening a
// FIFO for reading waits for a writer that never comes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace vuro::text::fifos {

inline void make_fifo(const std::filesystem::path& where) {
    std::filesystem::create_directories(where.parent_path());
    ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0) << where;
}

// Runs `call` on a thread of its own and gives its result. A call still blocked on `fifo` after
// a generous wait is a failure; it is then let go by opening the FIFO's other end.
template <class Call> auto without_waiting_on(const std::filesystem::path& fifo, Call call) {
    auto result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "blocked on the FIFO " << fifo;
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    return result.get();
}

} // namespace vuro::text::fifos
