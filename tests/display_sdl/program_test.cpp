// A Win32 program of ours on a private X server with the SDL display, run as a person would:
// its window compared with the headless screen's, the mouse, closing, an idle program's
// processor time, and the X server going away.
#include "child_process.h"
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <windows.h>
#include <thread>
#include <unistd.h>

namespace vuro::testing {

namespace {

using namespace std::chrono_literals;

// sdl_window's window: outer 320 x 240 at (40, 30); frame 4 and caption 19 pixels.
constexpr raster::box outer{40, 30, 360, 270};
constexpr raster::point client_origin{44, 53};
constexpr raster::point close_button{345, 42};

class program_test : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start"; }

    running_program start(const std::vector<std::string>& arguments = {}) {
        return running_program(VURO_SDL_WINDOW, arguments,
                               {{"DISPLAY", server_.name()}, {"VURO_DISPLAY", "sdl"}});
    }

    raster::surface window_on_screen() {
        auto shot = server_.screenshot();
        if (shot.width() == 0) return shot;
        return crop(shot, outer);
    }

    x_server server_;
};

// Waits until the window's frame is on the screen at its place: the window is mapped, takes
// pointer input, and the program has presented what it drew.
bool frame_on_screen(const x_server& server) {
    return eventually(
        [&] {
            auto shot = server.screenshot();
            const auto at = static_cast<size_t>(outer.top) * shot.width() + outer.left;
            return shot.width() > 0 && shot.pixels()[at] != 0;
        },
        hang_limit);
}

bool same_pixels(const raster::surface& a, const raster::surface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::ranges::equal(a.pixels(), b.pixels());
}

std::string point(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

TEST_F(program_test, shows_its_window_as_the_headless_screen_does_and_closes_with_status_0) {
    auto snapshot = ::testing::TempDir() + "/sdl_window_" + std::to_string(getpid()) + ".png";
    auto headless = run_child(
        VURO_SDL_WINDOW, {},
        {{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", "1024x768"}, {"VURO_SNAPSHOT", snapshot}});
    ASSERT_EQ(headless.exit_status, 0) << headless.err;
    auto expected = read_image(snapshot);
    std::remove(snapshot.c_str());
    ASSERT_EQ(expected.width(), outer.width());

    auto program = start();
    ASSERT_TRUE(program.printed("shown", hang_limit)) << program.err();
    EXPECT_TRUE(eventually([&] { return same_pixels(window_on_screen(), expected); }, hang_limit));

    ASSERT_TRUE(server_.xdotool({"mousemove", std::to_string(close_button.x),
                                 std::to_string(close_button.y), "click", "1"}));
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(0)) << program.err();
}

TEST_F(program_test, mouse_messages_reach_the_client_at_the_points_the_pointer_went_to) {
    auto program = start();
    ASSERT_TRUE(program.printed("shown", hang_limit)) << program.err();
    ASSERT_TRUE(frame_on_screen(server_)) << "the window never came on the screen";

    struct row {
        int x, y;
    } rows[] = {{100, 100}, {44, 53}, {355, 265}, {200, 150}};
    for (const auto& r : rows) {
        ASSERT_TRUE(
            server_.xdotool({"mousemove", std::to_string(r.x), std::to_string(r.y), "click", "1"}));
        auto at = point(r.x - client_origin.x, r.y - client_origin.y);
        EXPECT_TRUE(program.printed("down " + at, hang_limit)) << r.x << "," << r.y;
        EXPECT_TRUE(program.printed("up " + at, hang_limit)) << r.x << "," << r.y;
    }
}

// SetCursorPos moves the user's pointer too, kept on the screen (1024 x 768 here); the window
// under it gets one WM_MOUSEMOVE, not a second one for the X server's report of the warp.
TEST_F(program_test, setting_the_cursor_moves_the_x_servers_pointer) {
    struct row {
        int x, y;           // asked for
        int at_x, at_y;     // where the pointer goes
        int then_x, then_y; // where xdotool moves it next
    } rows[] = {{200, 150, 200, 150, 210, 160}, {5000, -20, 1023, 0, 220, 170}};
    for (const auto& r : rows) {
        auto program = start({"cursor", std::to_string(r.x), std::to_string(r.y)});
        ASSERT_TRUE(program.printed("shown", hang_limit)) << program.err();
        const std::string at = point(r.at_x, r.at_y);
        EXPECT_TRUE(program.printed("cursor " + at, hang_limit)) << program.out();
        EXPECT_TRUE(eventually(
            [&] {
                auto pointer = server_.pointer();
                return pointer && pointer->x == r.at_x && pointer->y == r.at_y;
            },
            hang_limit))
            << at;
        ASSERT_TRUE(frame_on_screen(server_)) << "the window never came on the screen";
        // A real move after it: whatever the server told of the warp has arrived before this.
        ASSERT_TRUE(
            server_.xdotool({"mousemove", std::to_string(r.then_x), std::to_string(r.then_y)}));
        ASSERT_TRUE(program.printed(
            "move " + point(r.then_x - client_origin.x, r.then_y - client_origin.y), hang_limit))
            << program.out();
        const std::string warped =
            "move " + point(r.at_x - client_origin.x, r.at_y - client_origin.y) + "\n";
        const std::string out = program.out();
        std::size_t moves = 0;
        for (auto found = out.find(warped); found != std::string::npos;
             found = out.find(warped, found + 1))
            ++moves;
        EXPECT_EQ(moves, outer.contains(r.at_x, r.at_y) ? 1u : 0u) << out;
    }
}

// On the desktop the performance counter counts real time: read between two readings of the
// steady clock, and around two others, its interval holds the inner one and is held by the outer
// one, to a tick. In a child of its own, which opens the SDL display as a program does.
TEST_F(program_test, the_performance_counter_counts_real_time_on_the_desktop) {
    using steady = std::chrono::steady_clock;
    auto measure = [&] {
        setenv("DISPLAY", server_.name().c_str(), 1);
        setenv("VURO_DISPLAY", "sdl", 1);
        LARGE_INTEGER frequency{}, start{}, now{}, end{};
        QueryPerformanceFrequency(&frequency);
        const auto outer_start = steady::now();
        QueryPerformanceCounter(&start);
        const auto inner_start = steady::now();
        Sleep(30);
        while (steady::now() - inner_start < 20ms) QueryPerformanceCounter(&now);
        const auto inner_end = steady::now();
        QueryPerformanceCounter(&end);
        const auto outer_end = steady::now();
        const double counted = static_cast<double>(end.QuadPart - start.QuadPart) /
                               static_cast<double>(frequency.QuadPart);
        const double tick = 1.0 / static_cast<double>(frequency.QuadPart);
        const auto seconds = [](steady::duration d) {
            return std::chrono::duration<double>(d).count();
        };
        const bool held = counted + tick >= seconds(inner_end - inner_start) &&
                          counted <= seconds(outer_end - outer_start) + tick;
        std::fprintf(stderr, "counted %.6f s between %.6f and %.6f\n", counted,
                     seconds(inner_end - inner_start), seconds(outer_end - outer_start));
        std::fflush(stderr);
        std::_Exit(held ? 0 : 1);
    };
    EXPECT_EXIT(measure(), ::testing::ExitedWithCode(0), "counted");
}

// Idle is 2 % at most: 40 ms of processor time in 2 s, the criterion of a person's desktop. A
// program blocked in the wait takes none; one that woke every millisecond would take several
// times the bound.
TEST_F(program_test, a_program_that_waits_for_input_takes_almost_no_processor_time) {
    auto program = start();
    ASSERT_TRUE(program.printed("shown", hang_limit)) << program.err();
    ASSERT_TRUE(program.settled(hang_limit)) << "the program never stopped working";
    double before = program.cpu_seconds();
    std::this_thread::sleep_for(2s);
    double used = program.cpu_seconds() - before;
    EXPECT_LT(used, 0.02 * 2.0) << used << " s of processor time in 2 s";
}

TEST_F(program_test, the_picture_changes_on_the_screen_while_the_program_draws) {
    auto program = start({"drawing"});
    ASSERT_TRUE(program.printed("shown", hang_limit)) << program.err();
    ASSERT_TRUE(frame_on_screen(server_)) << "the window never came on the screen";
    const auto first = window_on_screen();
    ASSERT_GT(first.width(), 0) << "no screenshot";
    // Generous: on a loaded machine a screenshot alone may take a good part of a second.
    EXPECT_TRUE(eventually([&] { return !same_pixels(window_on_screen(), first); }, hang_limit))
        << "the picture on the screen stayed the same while the program drew";
}

TEST_F(program_test, losing_the_x_server_ends_the_program_with_status_1_and_one_line) {
    for (std::vector<std::string> arguments : {std::vector<std::string>{}, {"drawing"}}) {
        x_server server;
        auto program = running_program(VURO_SDL_WINDOW, arguments,
                                       {{"DISPLAY", server.name()}, {"VURO_DISPLAY", "sdl"}});
        ASSERT_TRUE(program.printed("shown", hang_limit)) << program.err();
        ASSERT_TRUE(frame_on_screen(server)) << "the window never came on the screen";
        server.kill_now();
        EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(1)) << arguments.size();
        EXPECT_EQ(program.err(), "vuro: the connection to the display server was lost\n");
    }
}

// With a display server named and no display chosen, the SDL display gives the server's screen.
TEST(scrsize_on_x, prints_the_size_of_the_x_screen) {
    x_server server("800x600x24");
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    auto run = run_child(VURO_SCRSIZE, {}, {{"DISPLAY", server.name()}, {"VURO_DISPLAY", ""}});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // "解像度:800×600" in Shift-JIS.
    EXPECT_EQ(run.out, "\x89\xF0\x91\x9C\x93\x78:800\x81\x7E"
                       "600\n");
}

} // namespace vuro::testing
