// Programs of the drawing library on a private X server with the SDL display.
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vuro::testing {

using namespace std::chrono_literals;

// A program that destroyed its own window ends with main's status: no viewer waits for a window
// that cannot be closed.
TEST(library_on_x, a_program_without_its_window_ends_with_mains_status) {
    x_server server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    running_program program(VURO_MINIMIZED_AT_END, {"destroy"},
                            {{"DISPLAY", server.name()}, {"VURO_DISPLAY", "sdl"}});
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(4)) << program.err();
}

// What a program drew before it stopped calling the library (to read its console, sleep or
// compute) is on the screen while it does so, not only once it calls again.
TEST(library_on_x, what_was_drawn_before_the_program_stops_calling_reaches_the_screen) {
    x_server server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    running_program program(VURO_DRAWS_THEN_SLEEPS, {},
                            {{"DISPLAY", server.name()}, {"VURO_DISPLAY", "sdl"}});
    ASSERT_TRUE(program.printed("drawn", hang_limit)) << program.err();
    constexpr raster::pixel yellow = 0xffff00;
    long shown = 0;
    // The filled circle of radius 100 covers about 31,400 pixels.
    EXPECT_TRUE(eventually(
        [&] {
            auto shot = server.screenshot();
            shown = std::count(shot.pixels().begin(), shot.pixels().end(), yellow);
            return shown > 30000;
        },
        hang_limit))
        << shown << " pixels of the circle on the screen";
    EXPECT_FALSE(program.exit_status(0ms)) << "the program still sleeps";
}

} // namespace vuro::testing
