// The library's window opened on the headless screen, with helpers to reach its pixels and to put
// it into the state of the viewer.
#pragma once

#include "testing/gdi_testing.h"
#include "testing/user_testing.h"
#include "vuro.h"

#include <gtest/gtest.h>

namespace vuro::testing {

class library_window : public ::testing::Test {
  protected:
    void SetUp() override;

    HWND hwnd() const { return library_state.hwnd; }
    HDC dc() const { return library_state.draw_dc; }

    // The pixel of the client area at (x, y), read from the window's surface (0x00RRGGBB).
    std::uint32_t client_pixel(int x, int y) const;

    // Captures the picture and enters the viewer's state without running its loop.
    void enter_viewer();

    // Resizes the window to an outer size, keeping its place.
    void resize(int width, int height);

    gdi::live_objects objects_before{};
};

} // namespace vuro::testing
