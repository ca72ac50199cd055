// The lock between the program's calls into the layer and a display that presents from a thread
// of its own: the display never sees a call half done, gets its turn even while the program calls
// without pause, gets it while the program waits for input, and can be told to give up.
#include "kernel/layer_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using vuro::layer_lock::guard;
using vuro::layer_lock::released;
using vuro::layer_lock::turn;

constexpr auto patience = 10s;

struct shared_layer : ::testing::Test {
    shared_layer() { vuro::layer_lock::share(true); }
    ~shared_layer() override { vuro::layer_lock::share(false); }
};

TEST_F(shared_layer, a_turn_never_sees_a_call_half_done_and_comes_while_calls_follow_each_other) {
    std::atomic<bool> stop{false}, done{false};
    int halves = 0; // odd while a call is half done; touched only under the lock
    int turns = 0, half_seen = 0;
    std::thread display([&] {
        while (turns < 200) {
            turn t(stop);
            ASSERT_TRUE(t);
            half_seen += halves % 2;
            ++turns;
        }
        done = true;
    });
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        const guard call;
        ++halves;
        { const guard nested; } // a window procedure calling back into the layer
        ++halves;
    }
    stop = true;
    vuro::layer_lock::wake_waiters();
    display.join();
    EXPECT_TRUE(done) << "the display got " << turns << " turns while the program kept calling";
    EXPECT_EQ(half_seen, 0);
}

TEST_F(shared_layer, a_call_that_waits_for_input_lets_the_display_in) {
    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable presented;
    bool was_presented = false;
    const guard call;
    std::thread display([&] {
        turn t(stop);
        std::lock_guard held(m);
        was_presented = static_cast<bool>(t);
        presented.notify_all();
    });
    {
        const released waiting;
        std::unique_lock held(m);
        presented.wait_for(held, patience, [&] { return was_presented; });
    }
    stop = true;
    vuro::layer_lock::wake_waiters();
    display.join();
    EXPECT_TRUE(was_presented);
}

TEST_F(shared_layer, a_waiting_turn_gives_up_when_told_to_stop) {
    std::atomic<bool> stop{false}, gave_up{false};
    const guard call;
    std::thread display([&] {
        turn t(stop);
        gave_up = !t;
    });
    stop = true;
    vuro::layer_lock::wake_waiters();
    display.join();
    EXPECT_TRUE(gave_up);
}

// Two threads of the program calling at once, without a display thread: the first to call is the
// program's thread and calls without the mutex until the other comes; from then on they take
// turns, and neither sees a call of the other half done.
TEST(program_threads, calls_from_two_threads_take_turns) {
    std::atomic<int> halves{0}; // odd while a call is half done
    std::atomic<int> half_seen{0};
    constexpr int calls = 20000;
    auto call_without_pause = [&] {
        for (int i = 0; i < calls; ++i) {
            const guard call;
            half_seen += halves % 2;
            ++halves;
            std::this_thread::yield();
            { const guard nested; }
            ++halves;
        }
    };
    { const guard first; } // this thread is the program's
    std::thread other(call_without_pause);
    call_without_pause();
    other.join();
    EXPECT_EQ(half_seen, 0);
    EXPECT_EQ(halves, 4 * calls);
}

// The display may read the windows between two USER or GDI calls only if every call holds the
// lock: each entry point's first statement takes it, or hands the call to the GDI entry wrapper,
// which takes it before anything else.
TEST(layer_calls, every_user_and_gdi_entry_point_holds_the_layer_lock) {
    const std::regex entry(R"(WINAPI (\w+)\([^;{]*\{\n(.*)\n)");
    const std::regex held(
        R"(    const vuro::layer_lock::guard in_call;|    return (dc|gdi)_call\(.*)");
    int entries = 0;
    for (const char* layer : {"win32/user", "win32/gdi"}) {
        for (const auto& file :
             std::filesystem::directory_iterator(std::string(VURO_SOURCE_DIR) + "/" + layer)) {
            if (file.path().extension() != ".cpp") continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), entry), end; it != end;
                 ++it) {
                ++entries;
                EXPECT_TRUE(std::regex_match((*it)[2].str(), held))
                    << (*it)[1] << " in " << file.path().filename() << ": " << (*it)[2];
            }
        }
    }
    EXPECT_GT(entries, 0) << "no entry point found: the pattern no longer matches the sources";
}

} // namespace
