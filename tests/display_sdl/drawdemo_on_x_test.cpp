// drawdemo on a private X server with the SDL display, used as a person would with xdotool: the
// picture on the screen, the right border dragged and the right arrow clicked and held, the
// window moved by its caption, the close button and Alt+F4, and the processor time of the
// waiting viewer. The headless screen given the same actions is the reference, pixel for pixel.
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vuro::testing {

namespace {

using namespace std::chrono_literals;

// The window at (0, 0): frame 4, caption 19, so the 640 x 400 client area starts at (4, 23) and
// the window is 648 x 427. Its right border is 4 pixels wide; the close button is 15 pixels in
// from the right edge, on the caption.
constexpr raster::point client_origin{4, 23};
constexpr int window_width = 648;
constexpr raster::point right_border{645, 200};
constexpr raster::point close_button{633, 12};
// Dragged 120 pixels left, the window is 528 wide and snaps to the height that the horizontal
// bar needs: 444, a 520 x 400 client area over the 17-pixel bar. Its range is 640 - 520.
constexpr int shrink = 120;
constexpr raster::point right_arrow{515, 431};
constexpr raster::point shrunk_close_button{513, 12};
constexpr raster::box shrunk_window{0, 0, 528, 444};
constexpr int scroll_range = 120;
// Where the text line may leave ink (client coordinates); the reviewed picture is exact outside.
constexpr raster::box text_box{66, 100, 520, 256};

// What a run on the headless screen snapshots: the client area or the window, after commands of
// the input script.
struct headless_step {
    std::string commands;
    std::string snapshot; // "client" or "window"
};

// drawdemo on the headless screen, driven by the steps; the snapshot of each.
std::vector<raster::surface> run_headless(const std::vector<headless_step>& steps) {
    auto base = ::testing::TempDir() + "/drawdemo_on_x_" + std::to_string(getpid()) + "_";
    std::string script;
    for (size_t i = 0; i < steps.size(); ++i)
        script += steps[i].commands + "snapshot " + base + std::to_string(i) + ".png " +
                  steps[i].snapshot + "; ";
    // A headless run takes a fraction of a second; one that does not end is ended.
    running_program run(
        VURO_DRAWDEMO, {},
        {{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", "1024x768"}, {"VURO_INPUT", script}});
    EXPECT_EQ(run.exit_status(30s), std::optional<int>(0)) << run.err();
    std::vector<raster::surface> snapshots;
    for (size_t i = 0; i < steps.size(); ++i) {
        auto name = base + std::to_string(i) + ".png";
        snapshots.push_back(read_image(name));
        std::remove(name.c_str());
    }
    return snapshots;
}

// What the screen should show at `at`: the part `part` of `expected`, pixels inside `ignored`
// (in `expected`'s coordinates) aside.
struct expected_area {
    raster::point at;
    const raster::surface* expected;
    raster::box part;
    raster::box ignored{};
};

bool inside(const raster::box& b, int x, int y) {
    return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}

raster::pixel pixel_at(const raster::surface& s, int x, int y) {
    return s.pixels()[static_cast<size_t>(y) * s.width() + x];
}

// The first pixel of `area` that the screenshot does not show; empty when all match.
std::string mismatch(const raster::surface& shot, const expected_area& area) {
    const auto& e = *area.expected;
    if (shot.width() == 0) return "no screenshot";
    if (area.part.right > e.width() || area.part.bottom > e.height()) return "no reference";
    for (int y = area.part.top; y < area.part.bottom; ++y)
        for (int x = area.part.left; x < area.part.right; ++x) {
            if (inside(area.ignored, x, y)) continue;
            int sx = area.at.x + x - area.part.left, sy = area.at.y + y - area.part.top;
            auto want = pixel_at(e, x, y), got = pixel_at(shot, sx, sy);
            if (want == got) continue;
            std::ostringstream text;
            text << "screen " << sx << "," << sy << " is " << std::hex << got << " instead of "
                 << want;
            return text.str();
        }
    return "";
}

std::string number(int value) {
    return std::to_string(value);
}

class drawdemo_on_x : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start";
        picture_ = std::move(run_headless({{"", "client"}}).front());
        ASSERT_EQ(picture_.width(), 640);
    }

    running_program start() {
        return running_program(VURO_DRAWDEMO, {},
                               {{"DISPLAY", server_.name()}, {"VURO_DISPLAY", "sdl"}});
    }

    // Takes screenshots until the screen shows every area; the last difference otherwise.
    std::string shows(const std::vector<expected_area>& areas,
                      std::chrono::milliseconds limit = hang_limit) {
        std::string found;
        eventually(
            [&] {
                auto shot = server_.screenshot();
                found.clear();
                for (const auto& area : areas)
                    if (found.empty()) found = mismatch(shot, area);
                return found.empty();
            },
            limit);
        return found;
    }

    // The client area at the picture's scroll position `x` (the window shrunk).
    expected_area client_scrolled_to(int x) const {
        return {client_origin, &picture_, {x, 0, x + 640 - shrink, 400}};
    }

    bool click(raster::point at) {
        return server_.xdotool({"mousemove", number(at.x), number(at.y), "click", "1"});
    }

    x_server server_;
    raster::surface picture_; // drawdemo's client area on the headless screen, once drawn
};

} // namespace

TEST_F(drawdemo_on_x, shows_the_reviewed_picture_as_the_headless_screen_does_and_closes_with_0) {
    auto golden =
        read_image(std::string(VURO_SOURCE_DIR) + "/tests/samples/golden/drawdemo_client.png");
    ASSERT_EQ(golden.width(), 640);
    auto program = start();
    const raster::box client{0, 0, 640, 400};
    EXPECT_EQ(shows({{client_origin, &golden, client, text_box}}), "") << program.err();
    EXPECT_EQ(shows({{client_origin, &picture_, client}}), "") << "the text line";

    ASSERT_TRUE(click(close_button));
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(0)) << program.err();
}

// On a desktop of scale 2 drawdemo sees the screen of the headless run (1024 x 768) and its window
// is shown twice as large: the client area is the headless picture with every pixel a square of
// four. A click at the close button's place, in the desktop's pixels, ends the program.
TEST(drawdemo_on_x_at_scale_2,
     shows_the_headless_picture_twice_as_large_and_closes_from_its_button) {
    x_server server("2048x1536x24");
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    auto picture = std::move(run_headless({{"", "client"}}).front());
    ASSERT_EQ(picture.width(), 640);
    raster::surface enlarged(2 * picture.width(), 2 * picture.height());
    for (int y = 0; y < enlarged.height(); ++y)
        for (int x = 0; x < enlarged.width(); ++x)
            enlarged.view().row(y)[x] = pixel_at(picture, x / 2, y / 2);

    running_program program(
        VURO_DRAWDEMO, {},
        {{"DISPLAY", server.name()}, {"VURO_DISPLAY", "sdl"}, {"VURO_SCALE", "2"}});
    const expected_area client{
        {2 * client_origin.x, 2 * client_origin.y}, &enlarged, enlarged.view().bounds()};
    std::string found;
    eventually(
        [&] {
            found = mismatch(server.screenshot(), client);
            return found.empty();
        },
        hang_limit);
    EXPECT_EQ(found, "") << program.err();

    ASSERT_TRUE(server.xdotool({"mousemove", number(2 * close_button.x + 1),
                                number(2 * close_button.y + 1), "click", "1"}));
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(0)) << program.err();
}

// A hand's drag: in steps, and sloppy, so that the pointer leaves the window downwards before the
// button comes up there; only the horizontal motion counts for the right border. After each
// action the window is the headless screen's after the same action.
TEST_F(drawdemo_on_x, the_shrunk_window_scrolls_a_pixel_a_click_and_to_the_end_while_held) {
    std::string five_clicks;
    for (int i = 0; i < 5; ++i) five_clicks += "click @hscroll-right; ";
    auto headless = run_headless({{"drag @right-border -" + number(shrink) + " 0; ", "window"},
                                  {five_clicks, "window"},
                                  {"hold @hscroll-right 3000; ", "window"}});
    for (const auto& window : headless) ASSERT_EQ(window.width(), shrunk_window.width());
    const auto &shrunk = headless[0], &clicked = headless[1], &held = headless[2];

    auto program = start();
    ASSERT_EQ(shows({{client_origin, &picture_, {0, 0, 640, 400}}}), "") << program.err();

    std::vector<std::string> drag{"mousemove", number(right_border.x), number(right_border.y),
                                  "mousedown", "1"};
    for (int step = 1; step <= 15; ++step)
        drag.insert(drag.end(),
                    {"sleep", "0.01", "mousemove", number(right_border.x - shrink * step / 15),
                     number(right_border.y + 20 * step)});
    drag.insert(drag.end(), {"mouseup", "1"});
    ASSERT_TRUE(server_.xdotool(drag));
    const raster::surface root(window_width - shrunk_window.right, shrunk_window.bottom, 0);
    ASSERT_EQ(shows({{{0, 0}, &shrunk, shrunk_window},
                     {{shrunk_window.right, 0}, &root, {0, 0, root.width(), root.height()}},
                     client_scrolled_to(0)}),
              "")
        << "after the drag";

    for (int clicks = 1; clicks <= 5; ++clicks) {
        ASSERT_TRUE(click(right_arrow));
        ASSERT_EQ(shows({client_scrolled_to(clicks)}), "") << "after click " << clicks;
    }
    EXPECT_EQ(shows({{{0, 0}, &clicked, shrunk_window}}), "") << "after five clicks";

    ASSERT_TRUE(server_.xdotool({"mousedown", "1", "sleep", "3", "mouseup", "1"}));
    EXPECT_EQ(shows({client_scrolled_to(scroll_range), {{0, 0}, &held, shrunk_window}}), "")
        << "after the arrow was held";

    ASSERT_TRUE(click(shrunk_close_button));
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(0)) << program.err();
}

// Dragged by its caption, the window shows at its new place exactly as before, nothing is left
// where it was, and its close button works there.
TEST_F(drawdemo_on_x, moved_by_its_caption_it_shows_the_same_window_there_and_closes_there) {
    auto headless = run_headless({{"", "window"}});
    const auto& window = headless.front();
    ASSERT_EQ(window.width(), window_width);
    const raster::box whole{0, 0, window.width(), window.height()};
    auto program = start();
    ASSERT_EQ(shows({{{0, 0}, &window, whole}}), "") << program.err();

    constexpr raster::point by{100, 50}, grip{300, 10};
    std::vector<std::string> drag{"mousemove", number(grip.x), number(grip.y), "mousedown", "1"};
    for (int step = 1; step <= 10; ++step)
        drag.insert(drag.end(), {"sleep", "0.01", "mousemove", number(grip.x + by.x * step / 10),
                                 number(grip.y + by.y * step / 10)});
    drag.insert(drag.end(), {"mouseup", "1"});
    ASSERT_TRUE(server_.xdotool(drag));
    const raster::surface root(by.x, window.height(), 0);
    EXPECT_EQ(shows({{by, &window, whole}, {{0, 0}, &root, {0, 0, by.x, window.height()}}}), "");

    ASSERT_TRUE(click({close_button.x + by.x, close_button.y + by.y}));
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(0)) << program.err();
}

// Without a window manager the keys go to the window under the pointer, where Alt+F4 closes it.
TEST_F(drawdemo_on_x, alt_f4_over_the_window_ends_it_with_0) {
    auto program = start();
    ASSERT_EQ(shows({{client_origin, &picture_, {0, 0, 640, 400}}}), "") << program.err();
    ASSERT_TRUE(server_.xdotool({"mousemove", "300", "200", "keydown", "Alt_L", "keydown", "F4",
                                 "keyup", "F4", "keyup", "Alt_L"}));
    EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(0)) << program.err();
}

// Idle is 2 % at most: 40 ms of processor time in 2 s. The viewer blocks in the wait for input;
// one that woke every millisecond would take several times the bound.
TEST_F(drawdemo_on_x, the_viewer_takes_almost_no_processor_time_while_it_waits) {
    auto program = start();
    ASSERT_EQ(shows({{client_origin, &picture_, {0, 0, 640, 400}}}), "") << program.err();
    ASSERT_TRUE(program.settled(hang_limit)) << "the program never stopped working";
    double before = program.cpu_seconds();
    std::this_thread::sleep_for(2s);
    double used = program.cpu_seconds() - before;
    EXPECT_LT(used, 0.02 * 2.0) << used << " s of processor time in 2 s";
}

} // namespace vuro::testing
