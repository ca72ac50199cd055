/*
 * Opens a new SDL display for each test on an X server shared by the suite, and compares
 * screenshots with a picture composed from the fake scene. The test's thread holds the layer lock
 * from SetUp to TearDown, so the display's thread gets to draw when the test waits through
 * let_display_run or events. Comparing discards input, so a test must cause the input it wants to
 * read after present, not before.
 */
#include "sdl_fixture.h"
#include "display/compose.h"
#include "running_program.h"

#include <cstdlib>
#include <sstream>

namespace vuro::testing {

x_server* sdl_display_test::server_ = nullptr;

void sdl_display_test::SetUpTestSuite() {
    server_ = new x_server;
}

void sdl_display_test::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

void sdl_display_test::SetUp() {
    ASSERT_FALSE(server_->name().empty()) << "Xvfb did not start";
    // Must come before the display is opened, since SDL takes the server's name from the
    // environment.
    setenv("DISPLAY", server_->name().c_str(), 1);
    in_call_.emplace();
    std::string why;
    screen_ = display::open_sdl_display(why);
    ASSERT_TRUE(screen_) << why;
    screen_->attach(scene_);
}

void sdl_display_test::TearDown() {
    // The display goes first, while the layer lock is still held, in the reverse order of SetUp.
    screen_.reset();
    in_call_.reset();
}

void sdl_display_test::let_display_run() {
    display::input_event event;
    screen_->wait(screen_->now(), event);
    while (screen_->poll(event)) continue;
}

// The second run drops input that came after the last comparison.
void sdl_display_test::present() {
    ASSERT_EQ(screen_mismatch(), "");
    let_display_run();
}

void sdl_display_test::change_all() {
    screen_->changed({0, 0, x_server::width, x_server::height});
}

namespace {

// The whole screen as it should be: the layers where they are, the X server's black root elsewhere.
raster::surface expected_screen(fake_scene& scene) {
    auto composed = display::compose_screen(scene, {x_server::width, x_server::height});
    raster::surface screen(x_server::width, x_server::height, 0);
    for (const auto& l : scene.windows) {
        // Clipping keeps the copy inside both surfaces: a layer whose left edge is at -20 is
        // copied from column 0.
        auto box = raster::intersect(l.screen_box(), screen.view().bounds());
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                screen.view().row(y)[x] = composed.view().row(y)[x];
    }
    return screen;
}

} // namespace

// Each try presents again and takes a new screenshot, so `found` describes the last try; empty
// means the screen matches.
std::string sdl_display_test::screen_mismatch(std::chrono::milliseconds limit) {
    auto expected = expected_screen(scene_);
    std::string found;
    eventually(
        [&] {
            let_display_run();
            auto shot = server_->screenshot();
            if (shot.width() != x_server::width || shot.height() != x_server::height) {
                found = "no screenshot";
                return false;
            }
            found.clear();
            for (int y = 0; y < shot.height() && found.empty(); ++y)
                for (int x = 0; x < shot.width() && found.empty(); ++x) {
                    auto want = expected.view().row(y)[x], got = shot.view().row(y)[x];
                    if (want == got) continue;
                    std::ostringstream text;
                    text << "at " << x << "," << y << ": " << std::hex << got << " instead of "
                         << want;
                    found = text.str();
                }
            return found.empty();
        },
        limit);
    return found;
}

// Takes the next event as the move, so no earlier input may be pending.
void sdl_display_test::enter_at(int x, int y) {
    ASSERT_TRUE(server_->xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    auto moved = events(1);
    ASSERT_EQ(moved.size(), 1u) << "no move to " << x << "," << y;
    ASSERT_EQ(moved[0].at, (raster::point{x, y}));
}

std::vector<display::input_event> sdl_display_test::events(size_t count,
                                                           std::chrono::milliseconds limit) {
    std::vector<display::input_event> result;
    // One deadline covers all the events: if the first takes 2 of 3 seconds, 1 is left for the
    // rest. Fewer than `count` come back when it passes.
    auto deadline = screen_->now() + static_cast<display::milliseconds>(limit.count());
    display::input_event event;
    while (result.size() < count && screen_->wait(deadline, event) == display::wait_result::input)
        result.push_back(event);
    return result;
}

} // namespace vuro::testing
