// The X server's refusals as the SDL display takes them. A wake-up message that SDL sent to a
// window the display's thread has destroyed meanwhile (the server took the requests of SDL's two
// connections in either order) is nothing lost; any other request on a window that is gone ends
// the program with one line.
#include "sdl_fixture.h"

// Xlib's names after GoogleTest's, whose own "None" they would hide.
#include "display/xlib.h"
#include <X11/Xproto.h>

namespace vuro::testing {

namespace {

XErrorEvent refusal(unsigned char request, unsigned char error) {
    XErrorEvent event{};
    event.request_code = request;
    event.error_code = error;
    event.resourceid = 0x400012;
    return event;
}

} // namespace

TEST_F(sdl_display_test, a_wake_up_that_finds_its_window_destroyed_is_no_failure) {
    const auto* x = display::xlib::loaded();
    ASSERT_NE(x, nullptr);
    XErrorHandler refused = x->set_error_handler(nullptr);
    x->set_error_handler(refused);
    ASSERT_NE(refused, nullptr);

    auto late_wake_up = refusal(X_SendEvent, BadWindow);
    EXPECT_EQ(refused(nullptr, &late_wake_up), 0);

    const struct {
        unsigned char request, error;
    } ending[] = {
        {X_ChangeProperty, BadWindow}, {X_MapWindow, BadWindow}, {X_PutImage, BadDrawable}};
    for (const auto& r : ending) {
        auto event = refusal(r.request, r.error);
        EXPECT_EXIT(refused(nullptr, &event), ::testing::ExitedWithCode(1),
                    "^vuro: the window was destroyed by another program\n$")
            << "request " << int(r.request);
    }
}

} // namespace vuro::testing
