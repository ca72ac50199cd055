// A program of the drawing library on a desktop: a private X server with a window manager that
// reports what it is asked. The window stays above other windows while the program draws, is an
// ordinary window once the picture is on view, minimizes with its button and comes back when the
// desktop restores it.
#include "child_process.h"
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace vuro::testing {

namespace {

using namespace std::chrono_literals;

// The library's window: at (0, 0), 648 x 427; the minimize button is the third from the right
// on the caption, the close button the first.
constexpr raster::box window{0, 0, 648, 427};
constexpr raster::point minimize_button{598, 12};
constexpr raster::point close_button{633, 12};

bool same_pixels(const raster::surface& a, const raster::surface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::ranges::equal(a.pixels(), b.pixels());
}

// The window of draws_until in the viewer on the headless screen, `stop` existing from the start:
// the final picture alone, as the viewer on the desktop shows it too.
raster::surface viewer_on_the_headless_screen(const std::string& stop) {
    auto snapshot = ::testing::TempDir() + "/draws_until_" + std::to_string(getpid()) + ".png";
    auto run = run_child(VURO_DRAWS_UNTIL, {stop},
                         {{"VURO_DISPLAY", "headless"},
                          {"VURO_SCREEN", "1024x768"},
                          {"VURO_INPUT", "snapshot " + snapshot + " window"}});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    auto image = read_image(snapshot);
    std::remove(snapshot.c_str());
    return image;
}

class desktop_test : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start";
        ASSERT_TRUE(manager_.printed("ready", hang_limit)) << manager_.err();
    }

    raster::surface window_on_screen() {
        auto shot = server_.screenshot();
        if (shot.width() == 0) return shot;
        return crop(shot, window);
    }

    bool click(raster::point at) {
        return server_.xdotool(
            {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    }

    x_server server_;
    running_program manager_{VURO_X_WINDOW_MANAGER, {}, {{"DISPLAY", server_.name()}}};
};

} // namespace

TEST_F(desktop_test, the_window_is_above_others_while_drawing_and_minimizes_and_restores) {
    auto stop = ::testing::TempDir() + "/draws_until_" + std::to_string(getpid());
    std::ofstream(stop).put('\n');
    auto viewed = viewer_on_the_headless_screen(stop);
    std::remove(stop.c_str());
    ASSERT_EQ(viewed.width(), window.width());

    running_program program(VURO_DRAWS_UNTIL, {stop},
                            {{"DISPLAY", server_.name()}, {"VURO_DISPLAY", "sdl"}});
    ASSERT_TRUE(program.printed("drawing", hang_limit)) << program.err();
    std::vector<std::string> windows;
    ASSERT_TRUE(eventually(
        [&] {
            windows = server_.windows_of(program.pid());
            return windows.size() == 1;
        },
        hang_limit));
    const auto& id = windows[0];
    ASSERT_TRUE(manager_.printed("above " + id + " 1", hang_limit)) << manager_.out();

    std::ofstream(stop).put('\n');
    EXPECT_TRUE(manager_.printed("above " + id + " 0", hang_limit)) << manager_.out();
    std::remove(stop.c_str());
    ASSERT_TRUE(eventually([&] { return same_pixels(window_on_screen(), viewed); }, hang_limit))
        << "the viewer never showed the final picture as the headless screen does";

    ASSERT_TRUE(click(minimize_button));
    EXPECT_TRUE(manager_.printed("iconify " + id, hang_limit)) << manager_.out();
    const raster::surface root(static_cast<int>(window.width()), static_cast<int>(window.height()));
    EXPECT_TRUE(eventually([&] { return same_pixels(window_on_screen(), root); }, hang_limit))
        << "the minimized window is off the screen";

    ASSERT_TRUE(server_.xdotool({"windowmap", id}));
    EXPECT_TRUE(eventually([&] { return same_pixels(window_on_screen(), viewed); }, hang_limit))
        << "the restored window shows the picture again";

    ASSERT_TRUE(click(close_button));
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(0)) << program.err();
}

} // namespace vuro::testing
