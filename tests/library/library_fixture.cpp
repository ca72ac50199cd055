/*
 * Opens a 640 x 400 window before each test and reads client pixels from the surface of the whole
 * window, whose origin is the outer corner.
 */
#include "library_fixture.h"

namespace vuro::testing {

void library_window::SetUp() {
    // Counted before the window opens, so what opening creates is not in it.
    objects_before = gdi::live_object_counts();
    ASSERT_EQ(open_window(640, 400), 0);
}

std::uint32_t library_window::client_pixel(int x, int y) const {
    raster::surface_view surface = user::testing::window_pixels(hwnd());
    POINT origin = {0, 0};
    ClientToScreen(hwnd(), &origin);
    RECT outer;
    GetWindowRect(hwnd(), &outer);
    return surface.row(origin.y - outer.top + y)[origin.x - outer.left + x];
}

void library_window::enter_viewer() {
    retain_picture(1);
    library_state.run_state = RUN_VIEWING;
}

void library_window::resize(int width, int height) {
    SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, width, height, SWP_NOMOVE);
}

} // namespace vuro::testing
