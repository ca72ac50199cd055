// The SDL display opened on a private X server, showing a fake scene.
#pragma once

#include "display/sdl.h"
#include "kernel/layer_lock.h"
#include "fake_scene.h"
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace vuro::testing {

class sdl_display_test : public ::testing::Test {
  protected:
    // Lets the display's thread present (as a program waiting for input does) and takes the
    // input already there, as the program would.
    void let_display_run();
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Presents what changed, as the program does before it waits for input, and waits until
    // the screen shows the scene; input that came meanwhile is dropped.
    void present();
    void change_all();
    // Waits until the screen shows the scene, the root window where no layer is; the first
    // difference, if not.
    std::string screen_mismatch(std::chrono::milliseconds limit = hang_limit);
    // Moves the pointer into a window and waits until the display has taken the move: SDL answers
    // the pointer entering a window by ending any grab, which would end the X server's own grab
    // of a button pressed in the same instant (people are not that fast; xdotool is).
    void enter_at(int x, int y);
    // The next `count` input events, waiting at most `limit` for them.
    std::vector<display::input_event> events(size_t count,
                                             std::chrono::milliseconds limit = hang_limit);

    static x_server* server_;
    // The test changes the scene as the layer's calls do: holding the layer lock, which the
    // display's thread gets only while the test waits for input.
    std::optional<layer_lock::guard> in_call_;
    fake_scene scene_;
    std::unique_ptr<display::display> screen_;
};

} // namespace vuro::testing
