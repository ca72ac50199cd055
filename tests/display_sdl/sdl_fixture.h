// The SDL display opened on a private X server, showing a fake scene.
#pragma once

#include "display/sdl.h"
#include "fake_scene.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace vuro::testing {

class sdl_display_test : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Presents what changed, as the program does before it waits for input; input already
    // there is handled, as the program would, so exposed windows are shown again.
    void present();
    void change_all();
    // Waits until the screen shows the scene where its layers are; the first difference, if not.
    std::string screen_mismatch(std::chrono::milliseconds limit = std::chrono::seconds(3));
    // The next `count` input events, waiting at most `limit` for them.
    std::vector<display::input_event>
    events(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(3));

    static x_server* server_;
    fake_scene scene_;
    std::unique_ptr<display::display> screen_;
};

} // namespace vuro::testing
