// The SDL display on a private X server, through its interface with a fake scene: what the
// screen shows, and the input that xdotool makes.
#include "child_process.h"
#include "display/compose.h"
#include "display/sdl_scale.h"
#include "running_program.h"
#include "sdl_fixture.h"

#include <ctime>
#include <sstream>
#include <unistd.h>

namespace vuro::testing {

namespace {

using display::input_event;

using namespace std::chrono_literals;

size_t lines(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos;
         at = text.find(line + "\n", at + 1))
        count += at == 0 || text[at - 1] == '\n';
    return count;
}

std::string describe(const std::vector<input_event>& events) {
    static const char* kinds[] = {"move", "down", "up", "close", "key down", "key up", "restore"};
    static const char* buttons[] = {"left", "right", "middle"};
    std::ostringstream text;
    for (const auto& e : events) {
        text << kinds[static_cast<int>(e.what)];
        switch (e.what) {
        case input_event::kind::button_down:
        case input_event::kind::button_up:
            text << " " << buttons[static_cast<int>(e.button)] << " " << e.at.x << "," << e.at.y;
            break;
        case input_event::kind::pointer_move:
            text << " " << e.at.x << "," << e.at.y;
            break;
        case input_event::kind::key_down:
        case input_event::kind::key_up:
            text << " " << std::hex << e.key << std::dec;
            break;
        default:
            break;
        }
        text << "; ";
    }
    return text.str();
}

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

TEST_F(sdl_display_test, shows_layers_at_their_places_and_follows_their_order_place_and_size) {
    auto a = scene_.add({100, 80}, 300, 200).id;
    auto b = scene_.add({250, 150}, 320, 180).id;
    change_all();
    EXPECT_EQ(screen_mismatch(), "") << "first shown, a over b";

    std::swap(scene_.windows[0], scene_.windows[1]);
    change_all();
    EXPECT_EQ(screen_mismatch(), "") << "b raised over a";

    scene_.find(b).origin = {600, 450};
    scene_.find(a).pixels = pattern(180, 120, 77);
    change_all();
    EXPECT_EQ(screen_mismatch(), "") << "b moved, a resized";
    auto shot = server_->screenshot();
    EXPECT_EQ(shot.view().row(250)[350], 0u) << "where b was, the root window shows again";

    scene_.windows.pop_back();
    change_all();
    EXPECT_EQ(screen_mismatch(), "") << "a gone";
    shot = server_->screenshot();
    EXPECT_EQ(shot.view().row(100)[120], 0u) << "where a was, the root window shows again";
}

TEST_F(sdl_display_test, shows_the_pixels_of_every_changed_area_at_the_next_present) {
    auto& l = scene_.add({50, 60}, 400, 300);
    change_all();
    ASSERT_EQ(screen_mismatch(), "");

    // Two areas drawn one after the other, presented together.
    raster::fill_rect(l.pixels.view(), {10, 10, 50, 40}, l.pixels.view().bounds(), 0x00ff00);
    screen_->changed({60, 70, 100, 100});
    raster::fill_rect(l.pixels.view(), {300, 200, 390, 290}, l.pixels.view().bounds(), 0x0000ff);
    screen_->changed({350, 260, 440, 350});
    EXPECT_EQ(screen_mismatch(), "");
}

TEST_F(sdl_display_test, pointer_and_buttons_arrive_in_screen_coordinates) {
    scene_.add({100, 80}, 300, 200);
    scene_.add({600, 400}, 200, 150);
    change_all();
    present();

    // Into the first window, across it to its far corner, into the second one.
    ASSERT_TRUE(
        server_->xdotool({"mousemove", "150", "100", "mousemove", "399", "279", "click", "1"}));
    EXPECT_EQ(describe(events(4)),
              "move 150,100; move 399,279; down left 399,279; up left 399,279; ");
    ASSERT_TRUE(server_->xdotool({"mousemove", "799", "549", "click", "3", "click", "2"}));
    EXPECT_EQ(describe(events(5)), "move 799,549; down right 799,549; up right 799,549; "
                                   "down middle 799,549; up middle 799,549; ");
}

// Input that the X server already has comes before painting and timers: asked to catch up, the
// display hands it over although its own thread, which reads the X server, waits for its turn to
// present until the program's call is over.
TEST_F(sdl_display_test, catching_up_hands_over_what_the_x_server_already_has) {
    scene_.add({100, 80}, 300, 200);
    change_all();
    present();
    enter_at(150, 100);

    change_all();
    ASSERT_TRUE(eventually([] { return layer_lock::turn_waiting(); }, hang_limit));
    // Once xdotool has ended, the X server has made both of its events.
    ASSERT_TRUE(server_->xdotool({"click", "1"}));
    std::vector<input_event> taken;
    input_event event;
    while (taken.size() < 2 && screen_->catch_up(event)) taken.push_back(event);
    EXPECT_EQ(describe(taken), "down left 150,100; up left 150,100; ");
}

// On a desktop of scale 2 every window is shown twice as large, each of its pixels a square of
// four, at twice its place; the layer sees a screen of half the desktop's size and the pointer
// in its own pixels, as at scale 1.
TEST_F(sdl_display_test,
       at_a_scale_of_2_windows_are_twice_as_large_and_the_pointer_is_mapped_back) {
    screen_.reset();
    setenv("VURO_SCALE", "2", 1);
    std::string why;
    screen_ = display::open_sdl_display(why);
    unsetenv("VURO_SCALE");
    ASSERT_TRUE(screen_) << why;
    screen_->attach(scene_);
    constexpr display::screen_size seen{x_server::width / 2, x_server::height / 2};
    EXPECT_EQ(screen_->screen().width, seen.width);
    EXPECT_EQ(screen_->screen().height, seen.height);

    scene_.add({100, 80}, 300, 200);
    scene_.add({350, 250}, 100, 60);
    change_all();
    auto composed = display::compose_screen(scene_, seen);
    raster::surface expected(x_server::width, x_server::height, 0);
    for (const auto& l : scene_.windows) {
        auto box = l.screen_box();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                for (int k = 0; k < 4; ++k)
                    expected.view().row(2 * y + k / 2)[2 * x + k % 2] = composed.view().row(y)[x];
    }
    std::string found;
    EXPECT_TRUE(eventually(
        [&] {
            let_display_run();
            auto shot = server_->screenshot();
            if (shot.width() != x_server::width || shot.height() != x_server::height) return false;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.view().row(y)[x] != expected.view().row(y)[x]) {
                        found = std::to_string(x) + "," + std::to_string(y);
                        return false;
                    }
            return true;
        },
        hang_limit))
        << "first difference at " << found;

    // Desktop pixels (301, 203) and (300, 202) are both the layer's (150, 101).
    // The window may have come up under the pointer: moves before this one are left aside.
    ASSERT_TRUE(server_->xdotool({"mousemove", "301", "203"}));
    std::string moves;
    for (auto taken = events(1); !taken.empty(); taken = events(1)) {
        moves += describe(taken);
        if (describe(taken) == "move 150,101; ") break;
    }
    ASSERT_TRUE(moves.ends_with("move 150,101; ")) << moves;
    ASSERT_TRUE(server_->xdotool({"click", "1"}));
    EXPECT_EQ(describe(events(2)), "down left 150,101; up left 150,101; ");
    ASSERT_TRUE(server_->xdotool({"mousemove", "300", "202"}));
    ASSERT_TRUE(server_->xdotool({"mousemove", "420", "300"}));
    EXPECT_EQ(describe(events(1)), "move 210,150; ") << "the same point is not told twice";
}

// The scale a desktop asks for: VURO_SCALE and GDK_SCALE take a whole number from 1 to 8; the X
// server's resources give it as Xft.dpi, in whole multiples of 96.
TEST(desktop_scale, is_read_from_the_settings_and_the_x_servers_resources) {
    struct setting {
        const char* text;
        std::optional<int> scale;
    } settings[] = {{"1", 1},
                    {"2", 2},
                    {"8", 8},
                    {"0", std::nullopt},
                    {"9", std::nullopt},
                    {"2.5", std::nullopt},
                    {"", std::nullopt},
                    {" 2", std::nullopt}};
    for (const auto& s : settings) EXPECT_EQ(display::parse_scale(s.text), s.scale) << s.text;
    struct resources {
        const char* text;
        int scale;
    } resource_lists[] = {
        {"", 1},
        {"Xft.dpi:\t96\n", 1},
        {"Xft.dpi:\t144\n", 1},
        {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        {"Xft.dpi: 288.0", 3},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 2},
        {"*dpi:\t192\n", 1},
        {"Xft.dpi:\t9600\n", display::largest_scale},
    };
    for (const auto& r : resource_lists)
        EXPECT_EQ(display::scale_of_resources(r.text), r.scale) << r.text;
}

TEST_F(sdl_display_test, a_drag_that_leaves_the_window_keeps_arriving) {
    scene_.add({100, 80}, 300, 200);
    change_all();
    present();

    enter_at(390, 150);
    ASSERT_TRUE(server_->xdotool(
        {"mousedown", "1", "mousemove", "700", "500", "mousemove", "5", "5", "mouseup", "1"}));
    EXPECT_EQ(describe(events(4)), "down left 390,150; move 700,500; move 5,5; up left 5,5; ");
}

// The test moves the window with the pointer as the move loop does, while xdotool's steps are
// already queued: every point must still be the one xdotool went to, not one shifted by a move
// of the window that the X server made after the step.
TEST_F(sdl_display_test, points_stay_exact_while_the_window_moves_under_the_pointer) {
    scene_.add({100, 100}, 200, 120);
    change_all();
    present();

    enter_at(150, 110);
    std::vector<std::string> drag{"mousedown", "1"};
    std::string expected = "down left 150,110; ";
    for (int step = 1; step <= 12; ++step) {
        int x = 150 + 15 * step, y = 110 + 8 * step;
        drag.insert(drag.end(), {"mousemove", std::to_string(x), std::to_string(y)});
        expected += "move " + std::to_string(x) + "," + std::to_string(y) + "; ";
    }
    drag.insert(drag.end(), {"mouseup", "1"});
    expected += "up left 330,206; ";
    ASSERT_TRUE(server_->xdotool(drag));

    std::vector<input_event> got;
    raster::point last{150, 110};
    bool down = false;
    for (auto& e : events(1)) got.push_back(e);
    while (!got.empty() && got.back().what != input_event::kind::button_up) {
        const auto& e = got.back();
        if (e.what == input_event::kind::button_down) down = true;
        if (e.what == input_event::kind::pointer_move && down) {
            auto& origin = scene_.windows[0].origin;
            origin = {origin.x + e.at.x - last.x, origin.y + e.at.y - last.y};
            change_all();
        }
        last = e.at;
        auto next = events(1);
        if (next.empty()) break;
        got.push_back(next.front());
    }
    EXPECT_EQ(describe(got), expected);
    EXPECT_EQ(scene_.windows[0].origin, (raster::point{280, 196}));
    EXPECT_EQ(screen_mismatch(), "");
}

// The pointer placed by the program (SetCursorPos) stays there: motion that the X server made
// before, whether the display has taken it yet or not, does not arrive after it; motion after it
// does.
TEST_F(sdl_display_test, motion_from_before_the_pointer_was_placed_does_not_arrive) {
    scene_.add({100, 80}, 300, 200);
    change_all();
    present();
    enter_at(150, 110);

    ASSERT_TRUE(server_->xdotool({"mousemove", "160", "120"}));
    screen_->warp_pointer({300, 200});
    EXPECT_TRUE(eventually(
        [&] {
            auto at = server_->pointer();
            return at && *at == raster::point{300, 200};
        },
        hang_limit));
    ASSERT_TRUE(server_->xdotool({"mousemove", "310", "210"}));
    EXPECT_EQ(describe(events(1)), "move 310,210; ");
}

TEST_F(sdl_display_test, the_window_managers_close_request_arrives) {
    scene_.add({100, 80}, 300, 200);
    change_all();
    present();
    auto windows = server_->windows_of(getpid());
    ASSERT_EQ(windows.size(), 1u);

    ASSERT_EQ(
        run_child(VURO_X_CLOSE_REQUEST, {windows[0]}, {{"DISPLAY", server_->name()}}).exit_status,
        0);
    EXPECT_EQ(describe(events(1)), "close; ");
}

// With a window manager, as on a desktop: the window is kept above others while its layer is
// topmost, iconified while it is minimized, and mapped again at its place when restored.
TEST_F(sdl_display_test, the_window_manager_is_asked_for_topmost_minimize_and_restore) {
    running_program manager(VURO_X_WINDOW_MANAGER, {}, {{"DISPLAY", server_->name()}});
    ASSERT_TRUE(manager.printed("ready", hang_limit)) << manager.err();
    auto id = scene_.add({100, 80}, 300, 200).id;
    change_all();
    present();
    auto windows = server_->windows_of(getpid());
    ASSERT_EQ(windows.size(), 1u);
    const auto& window = windows[0];
    EXPECT_TRUE(manager.printed("map " + window, hang_limit));

    auto& l = scene_.find(id);
    for (bool topmost : {true, false}) {
        l.topmost = topmost;
        change_all();
        present();
        EXPECT_TRUE(manager.printed("above " + window + (topmost ? " 1" : " 0"), hang_limit));
    }

    l.minimized = true;
    l.origin = {-32000, -32000};
    l.pixels = pattern(160, 24, 9);
    change_all();
    present();
    EXPECT_TRUE(manager.printed("iconify " + window, hang_limit));
    EXPECT_TRUE(eventually(
        [&] {
            present();
            return server_->screenshot().view().row(150)[200] == 0;
        },
        hang_limit))
        << "the iconified window is off the screen";

    l.minimized = false;
    l.origin = {120, 90};
    l.pixels = pattern(280, 180, 10);
    change_all();
    present();
    EXPECT_TRUE(eventually([&] { return lines(manager.out(), "map " + window) == 2; }, hang_limit))
        << manager.out();
    EXPECT_EQ(screen_mismatch(), "");
}

// The layer may restore a window before the desktop has done the minimize that it asked for:
// the window comes back once the desktop has.
TEST_F(sdl_display_test, a_window_restored_before_the_desktop_minimized_it_comes_back) {
    running_program manager(VURO_X_WINDOW_MANAGER, {}, {{"DISPLAY", server_->name()}});
    ASSERT_TRUE(manager.printed("ready", hang_limit)) << manager.err();
    auto& l = scene_.add({100, 80}, 300, 200);
    change_all();
    present();
    auto windows = server_->windows_of(getpid());
    ASSERT_EQ(windows.size(), 1u);
    for (bool minimized : {true, false}) {
        l.minimized = minimized;
        l.origin = minimized ? raster::point{-32000, -32000} : raster::point{100, 80};
        change_all();
        present();
    }
    EXPECT_TRUE(manager.printed("iconify " + windows[0], hang_limit));
    EXPECT_TRUE(eventually(
        [&] {
            present();
            return lines(manager.out(), "map " + windows[0]) == 2;
        },
        hang_limit))
        << manager.out();
    EXPECT_EQ(screen_mismatch(), "");
}

// The desktop restores a minimized window (from its taskbar) by mapping it again: the layer is
// asked to restore. The restore that the layer then makes itself asks nothing more.
TEST_F(sdl_display_test, the_desktop_restoring_a_minimized_window_asks_the_layer_to_restore) {
    running_program manager(VURO_X_WINDOW_MANAGER, {}, {{"DISPLAY", server_->name()}});
    ASSERT_TRUE(manager.printed("ready", hang_limit)) << manager.err();
    auto& l = scene_.add({100, 80}, 300, 200);
    change_all();
    present();
    auto windows = server_->windows_of(getpid());
    ASSERT_EQ(windows.size(), 1u);
    l.minimized = true;
    l.origin = {-32000, -32000};
    change_all();
    present();
    ASSERT_TRUE(manager.printed("iconify " + windows[0], hang_limit));

    ASSERT_TRUE(server_->xdotool({"windowmap", windows[0]}));
    EXPECT_EQ(describe(events(1)), "restore; ");
    l.minimized = false;
    l.origin = {100, 80};
    change_all();
    present();
    EXPECT_EQ(describe(events(1, 500ms)), "");
    EXPECT_EQ(screen_mismatch(), "");
}

namespace {

// Where the minimized picture of the first minimized layer shows without a window manager: the
// bottom left corner of the screen.
raster::box minimized_place(const raster::surface& picture) {
    return {0, x_server::height - picture.height(), picture.width(), x_server::height};
}

bool shows(const raster::surface& shot, const raster::box& place, const raster::surface& picture) {
    if (shot.width() != x_server::width) return false;
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x)
            if (shot.pixels()[static_cast<size_t>(y) * shot.width() + x] !=
                picture.pixels()[static_cast<size_t>(y - place.top) * picture.width() + x -
                                 place.left])
                return false;
    return true;
}

} // namespace

// With no window manager nothing would keep a minimized window or give it back: the display
// takes its window off the screen and shows the layer's minimized picture at the bottom left,
// following its title; a click there asks the layer to restore, and is no input of its own.
TEST_F(sdl_display_test, without_a_window_manager_a_minimized_layer_leaves_a_picture_to_click) {
    auto& l = scene_.add({100, 80}, 300, 200);
    change_all();
    present();
    l.minimized = true;
    l.origin = {-32000, -32000};
    change_all();
    auto place = minimized_place(l.minimized_picture);
    EXPECT_TRUE(eventually(
        [&] {
            let_display_run();
            auto shot = server_->screenshot();
            return shows(shot, place, l.minimized_picture) && shot.view().row(150)[200] == 0;
        },
        hang_limit))
        << "the window left the screen and its minimized picture came at the bottom left";

    l.title = "renamed";
    l.minimized_picture = pattern(160, 24, 33);
    change_all();
    EXPECT_TRUE(eventually(
        [&] {
            let_display_run();
            return shows(server_->screenshot(), place, l.minimized_picture);
        },
        hang_limit))
        << "a new title shows in the minimized picture";

    ASSERT_TRUE(
        server_->xdotool({"mousemove", "80", std::to_string(place.top + 12), "click", "1"}));
    EXPECT_EQ(describe(events(1)), "restore; ");
    EXPECT_EQ(describe(events(1, 500ms)), "") << "the click itself is not the layer's input";

    l.minimized = false;
    l.origin = {100, 80};
    change_all();
    EXPECT_EQ(screen_mismatch(), "") << "the window is back, the minimized picture gone";
}

// Keys arrive as Win32 virtual-key codes in the order they go down and up: Alt+F4 as a person
// presses it, a letter, a digit, Page Up and two signs of the US layout (VK_OEM_1, VK_OEM_4).
TEST_F(sdl_display_test, keys_arrive_as_virtual_key_codes) {
    scene_.add({100, 80}, 300, 200);
    change_all();
    present();
    // Without a window manager the keyboard goes where the pointer is. The X server tells SDL
    // which keys are down as the pointer enters; a key pressed in that same instant (people are
    // not that fast; xdotool is) would be told twice.
    enter_at(150, 100);
    ASSERT_TRUE(server_->xdotool({"keydown", "Alt_L", "keydown", "F4", "keyup", "F4", "keyup",
                                  "Alt_L", "key", "q", "key", "7", "key", "Prior", "key",
                                  "semicolon", "key", "bracketleft"}));
    EXPECT_EQ(describe(events(14)),
              "key down 12; key down 73; key up 73; key up 12; key down 51; key up 51; "
              "key down 37; key up 37; key down 21; key up 21; key down ba; key up ba; "
              "key down db; key up db; ");
}

// A blocked wait costs nothing: 2 % of the two seconds is 40 ms of processor time, where even a
// loop that polled every millisecond would take several times more.
TEST_F(sdl_display_test, waiting_for_input_takes_almost_no_processor_time) {
    scene_.add({100, 80}, 300, 200);
    change_all();
    present();

    auto start = screen_->now();
    auto cpu_before = process_cpu_seconds();
    display::input_event event;
    EXPECT_EQ(screen_->wait(start + 2000, event), display::wait_result::deadline);
    auto cpu = process_cpu_seconds() - cpu_before;
    EXPECT_GE(screen_->now(), start + 2000);
    EXPECT_LT(cpu, 0.02 * 2.0) << cpu << " s of processor time";
}

} // namespace vuro::testing
