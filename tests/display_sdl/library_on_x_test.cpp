// Programs of the drawing library on a private X server with the SDL display.
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

namespace vuro::testing {

using namespace std::chrono_literals;

// A program that destroyed its own window ends with main's status: no viewer waits for a window
// that cannot be closed.
TEST(library_on_x, a_program_without_its_window_ends_with_mains_status) {
    x_server server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    running_program program(VURO_MINIMIZED_AT_END, {"destroy"},
                            {{"DISPLAY", server.name()}, {"VURO_DISPLAY", "sdl"}});
    EXPECT_EQ(program.exit_status(10s), std::optional<int>(4)) << program.err();
}

} // namespace vuro::testing
