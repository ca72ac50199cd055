// The quiz on a private X server with the SDL display: its message box shows on the screen as on
// the headless screen, pixel for pixel, and keys typed at the X server answer it.
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace vuro::testing {

namespace {

using namespace std::chrono_literals;

raster::pixel pixel_at(const raster::surface& s, int x, int y) {
    return s.pixels()[static_cast<size_t>(y) * s.width() + x];
}

// A box of the quiz as the headless screen shows it after the keys `before`, frame included.
raster::surface headless_box(const std::string& before) {
    auto path = ::testing::TempDir() + "/quiz_box_" + std::to_string(getpid()) + ".png";
    running_program run(VURO_QUIZ, {},
                        {{"VURO_DISPLAY", "headless"},
                         {"VURO_SCREEN", "1024x768"},
                         {"VURO_INPUT", before + "snapshot " + path + " window"}});
    EXPECT_EQ(run.exit_status(30s), std::optional<int>(0)) << run.err();
    auto box = read_image(path);
    std::remove(path.c_str());
    return box;
}

// Where the box and the screenshot first differ, the box placed at `at`; empty when they agree.
std::string mismatch(const raster::surface& shot, const raster::surface& box, raster::point at) {
    if (shot.width() == 0) return "no screenshot";
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            auto want = pixel_at(box, x, y), got = pixel_at(shot, at.x + x, at.y + y);
            if (want == got) continue;
            std::ostringstream text;
            text << "box pixel " << x << "," << y << " is " << std::hex << got << " instead of "
                 << want;
            return text.str();
        }
    return "";
}

// Takes screenshots until the screen shows the box centred on it; the difference otherwise.
std::string shows_centred(const x_server& server, const raster::surface& box) {
    raster::point at{(x_server::width - box.width()) / 2, (x_server::height - box.height()) / 2};
    std::string found;
    eventually(
        [&] {
            found = mismatch(server.screenshot(), box, at);
            return found.empty();
        },
        hang_limit);
    return found;
}

TEST(message_box_on_x, shows_as_headless_and_answers_keys_typed_at_the_server) {
    x_server server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    // The box before each key: the three questions, then the score.
    std::vector<raster::surface> boxes;
    std::string typed;
    for (int answered = 0; answered <= 3; ++answered, typed += "key y; ") {
        boxes.push_back(headless_box(typed));
        ASSERT_GT(boxes.back().width(), 0);
    }
    const raster::surface& question = boxes.front();
    const raster::surface& score = boxes.back();

    running_program quiz(VURO_QUIZ, {}, {{"DISPLAY", server.name()}, {"VURO_DISPLAY", "sdl"}});
    EXPECT_EQ(shows_centred(server, question), "");

    // Without a window manager the keys go to the window under the pointer: over the box, right,
    // wrong, right; the score's box follows. Each key waits for the box it answers, since one
    // typed while the next box is not yet shown goes to the window beneath.
    EXPECT_TRUE(server.xdotool(
        {"mousemove", std::to_string(x_server::width / 2), std::to_string(x_server::height / 2)}));
    for (std::size_t answered = 1; answered < boxes.size(); ++answered) {
        EXPECT_TRUE(server.xdotool({"key", "y"}));
        EXPECT_EQ(shows_centred(server, boxes[answered]), "") << "after key " << answered;
    }
    // The drawing window sits at (0, 0) with its client area from (4, 23): the second disc, at
    // client (320, 200), is red.
    auto shot = server.screenshot();
    ASSERT_GT(shot.width(), 0);
    EXPECT_EQ(pixel_at(shot, 4 + 140, 23 + 200), 0x00FF00u);
    EXPECT_EQ(pixel_at(shot, 4 + 320, 23 + 200), 0xFF0000u);
    EXPECT_EQ(pixel_at(shot, 4 + 500, 23 + 200), 0x00FF00u);

    // Enter answers it; once it has gone, Alt+F4 over the drawing window closes the viewer.
    EXPECT_TRUE(server.xdotool({"key", "Return"}));
    raster::point at{(x_server::width - score.width()) / 2,
                     (x_server::height - score.height()) / 2};
    EXPECT_TRUE(
        eventually([&] { return !mismatch(server.screenshot(), score, at).empty(); }, hang_limit));
    EXPECT_TRUE(server.xdotool({"mousemove", "300", "200", "keydown", "Alt_L", "keydown", "F4",
                                "keyup", "F4", "keyup", "Alt_L"}));
    EXPECT_EQ(quiz.exit_status(hang_limit), std::optional<int>(0)) << quiz.err();
}

} // namespace

} // namespace vuro::testing
