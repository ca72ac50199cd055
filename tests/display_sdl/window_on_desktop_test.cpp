// A Win32 program of ours on a desktop, as the desktop and its user see the window: the name,
// class and icon that window lists show; minimizing with a window manager and without one, and
// the way back; the window destroyed by another program.
#include "child_process.h"
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vuro::testing {

namespace {

using namespace std::chrono_literals;

// sdl_window's window: outer 320 x 240 at (40, 30); a point of its client area; its minimize
// button, the third from the right on the caption.
constexpr raster::box outer{40, 30, 360, 270};
constexpr raster::point in_client{100, 100};
constexpr raster::point minimize_button{310, 42};
// Where a minimized window's picture goes without a window manager: the bottom left corner,
// 160 x 24 (SM_CXMINIMIZED x SM_CYMINIMIZED).
constexpr raster::box minimized_place{0, x_server::height - 24, 160, x_server::height};

bool same_pixels(const raster::surface& a, const raster::surface& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::ranges::equal(a.pixels(), b.pixels());
}

bool all_black(const raster::surface& s) {
    return s.width() > 0 && std::all_of(s.pixels().begin(), s.pixels().end(),
                                        [](raster::pixel p) { return p == 0; });
}

class window_on_desktop : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start"; }

    // Starts sdl_window and waits until its window shows the program's picture; its X window.
    std::string start(running_program& program) {
        EXPECT_TRUE(program.printed("shown", hang_limit)) << program.err();
        std::vector<std::string> windows;
        EXPECT_TRUE(eventually(
            [&] {
                windows = server_.windows_of(program.pid());
                return windows.size() == 1 && !all_black(on_screen(outer));
            },
            hang_limit))
            << "the window never came on the screen";
        return windows.empty() ? std::string() : windows.front();
    }

    raster::surface on_screen(const raster::box& area) const {
        auto shot = server_.screenshot();
        if (shot.width() == 0) return shot;
        return crop(shot, area);
    }

    bool click(raster::point at) const {
        return server_.xdotool(
            {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    }

    // The value of one property as xprop prints it, after " = ".
    std::string property(const std::string& window, const std::string& name) const {
        auto line = server_.xprop({"-id", window, name});
        auto equals = line.find(" = ");
        if (equals == std::string::npos) return line;
        return line.substr(equals + 3, line.find('\n') - equals - 3);
    }

    running_program sdl_window(const std::vector<std::string>& arguments = {}) const {
        return running_program(VURO_SDL_WINDOW, arguments,
                               {{"DISPLAY", server_.name()}, {"VURO_DISPLAY", "sdl"}});
    }

    x_server server_;
};

} // namespace

// The window lists of a desktop show the window's text, in UTF-8, as the caption shows it, and
// follow SetWindowTextA: ANSI bytes are read in code page 1252, valid UTF-8 as the caption takes
// it. The window has the program's name as its class and an icon of 32 x 32.
TEST_F(window_on_desktop, lists_show_the_window_text_the_program_class_and_an_icon) {
    auto program = sdl_window({"retitle"});
    auto window = start(program);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(property(window, "WM_CLASS"), "\"sdl_window\", \"Sdl_window\"");
    EXPECT_NE(server_.xprop({"-id", window, "_NET_WM_ICON"}).find("Icon (32 x 32)"),
              std::string::npos);

    // sdl_window's titles: first its own, then one more per click. The last, 10 MB long, reaches
    // the desktop as its first 4 KiB, cut between two characters: 1365 euro signs.
    std::string euros;
    while (euros.size() < 4096 - 3) euros += "\xE2\x82\xAC";
    const std::string titles[] = {"sdl_window", "Caf\xC3\xA9 \xE2\x82\xAC 1\xC2\xB0",
                                  "na\xC3\xAFve", "", euros};
    for (const auto& title : titles) {
        if (&title != &titles[0]) {
            ASSERT_TRUE(click(in_client));
        }
        for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
            auto quoted = "\"" + title + "\"";
            if (title.empty()) quoted = "";
            EXPECT_TRUE(eventually([&] { return property(window, name) == quoted; }, hang_limit))
                << name << " is " << property(window, name) << ", not " << quoted;
        }
    }
}

// Without a window manager the window leaves the screen when minimized and its title stays at
// the bottom left; a click on it brings the window back as it was.
TEST_F(window_on_desktop, without_a_window_manager_the_title_stays_to_bring_the_window_back) {
    auto program = sdl_window();
    auto window = start(program);
    ASSERT_FALSE(window.empty());
    auto before = on_screen(outer);
    ASSERT_TRUE(all_black(on_screen(minimized_place)));

    ASSERT_TRUE(click(minimize_button));
    EXPECT_TRUE(eventually([&] { return all_black(on_screen(outer)); }, hang_limit))
        << "the minimized window left the screen";
    raster::surface title;
    EXPECT_TRUE(eventually(
        [&] {
            title = on_screen(minimized_place);
            // Its raised edge: white inside a light grey line.
            return title.width() > 0 && title.pixels()[0] == 0xC0C0C0 &&
                   title.pixels()[title.width() + 1] == 0xFFFFFF;
        },
        hang_limit))
        << "the minimized window's title came at the bottom left";

    ASSERT_TRUE(click({80, minimized_place.top + 12}));
    EXPECT_TRUE(eventually([&] { return same_pixels(on_screen(outer), before); }, hang_limit))
        << "the window came back as it was";
    EXPECT_TRUE(all_black(on_screen(minimized_place))) << "and its minimized title went";
    EXPECT_EQ(server_.windows_of(program.pid()).size(), 1u);
}

// With a window manager the window manager keeps the minimized window (iconified), and brings it
// back when the user activates it (as from a taskbar); the display adds nothing of its own.
TEST_F(window_on_desktop, with_a_window_manager_it_keeps_the_minimized_window) {
    running_program manager("/usr/bin/openbox", {}, {{"DISPLAY", server_.name()}});
    ASSERT_TRUE(eventually(
        [&] {
            return server_.xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
                   std::string::npos;
        },
        hang_limit))
        << "openbox did not start: " << manager.err();
    auto program = sdl_window();
    auto window = start(program);
    ASSERT_FALSE(window.empty());
    auto before = on_screen(outer);

    ASSERT_TRUE(click(minimize_button));
    EXPECT_TRUE(eventually(
        [&] {
            return server_.xprop({"-id", window, "WM_STATE"}).find("Iconic") != std::string::npos;
        },
        hang_limit))
        << "the window manager iconified the window";
    EXPECT_TRUE(eventually([&] { return all_black(on_screen(outer)); }, hang_limit));
    EXPECT_TRUE(all_black(on_screen(minimized_place)));
    EXPECT_EQ(server_.windows_of(program.pid()).size(), 1u);

    ASSERT_TRUE(server_.xdotool({"windowactivate", window}));
    EXPECT_TRUE(eventually([&] { return same_pixels(on_screen(outer), before); }, hang_limit))
        << "the window came back as it was";
}

// A window destroyed by another program leaves nothing to show: the program ends with status 1
// and one line, whether it waited or drew meanwhile; as it does when its connection is cut
// (xkill).
TEST_F(window_on_desktop, a_window_destroyed_from_outside_ends_the_program_with_one_line) {
    struct row {
        const char* how;
        const char* mode;
        const char* line;
    } rows[] = {
        {"destroy", "", "vuro: the window was destroyed by another program\n"},
        {"destroy", "drawing", "vuro: the window was destroyed by another program\n"},
        {"xkill", "", "vuro: the connection to the display server was lost\n"},
    };
    for (const auto& r : rows) {
        auto program = sdl_window({r.mode});
        auto window = start(program);
        ASSERT_FALSE(window.empty());
        auto ended =
            std::string(r.how) == "xkill"
                ? run_child("/usr/bin/xkill", {"-id", window}, {{"DISPLAY", server_.name()}})
                : run_child(VURO_X_DESTROY_WINDOW, {window}, {{"DISPLAY", server_.name()}});
        ASSERT_EQ(ended.exit_status, 0) << ended.err;
        EXPECT_EQ(program.exit_status(hang_limit), std::optional<int>(1)) << r.how << " " << r.mode;
        EXPECT_EQ(program.err(), r.line) << r.how << " " << r.mode;
    }
}

} // namespace vuro::testing
