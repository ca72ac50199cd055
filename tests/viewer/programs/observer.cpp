// Linked into drawdemo's own source, this watches its viewer from inside. At every moment the
// program waits for input (when the screen has settled for the user) it checks the viewer:
// flags 0 or 1, positions within ranges, the layer's scroll bars agreeing with the library, and
// the client pixels equal to the retained picture at the scroll offset. A broken rule ends the
// program with status 3 and a line on standard error. Settings:
//   VURO_OBSERVER=report   one "state ..." line on standard error whenever the state changed;
//   VURO_PLAYER_SEED=N     plays the user: random actions of the input script language, each
//                          chosen for what the screen shows, then a close.
#include "testing/display_testing.h"
#include "testing/user_testing.h"
#include "vuro.h"

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using vuro::user::testing::part_point;

std::string& played() {
    static auto& text = *new std::string;
    return text;
}

[[gnu::format(printf, 1, 2)]] [[noreturn]] void violated(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::fprintf(stderr, "observer: ");
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\nobserver: script so far: %s\n", played().c_str());
    std::fflush(nullptr);
    std::_Exit(3);
}

// The retained picture, read once (0x00RRGGBB, as window surfaces hold pixels).
struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

const picture& retained() {
    static auto& p = *new picture;
    const LibraryState& s = library_state;
    if (p.pixels.empty()) {
        p.width = s.canvas_width;
        p.height = s.canvas_height;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                COLORREF c = GetPixel(s.memory_dc, x, y);
                p.pixels.push_back(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
            }
    }
    return p;
}

void check_fields(const LibraryState& s) {
    if ((s.hbar_on != 0 && s.hbar_on != 1) || (s.vbar_on != 0 && s.vbar_on != 1))
        violated("flags %d, %d", s.hbar_on, s.vbar_on);
    if (s.scroll_range_x < 0 || s.scroll_range_y < 0)
        violated("ranges %d, %d", s.scroll_range_x, s.scroll_range_y);
    if (s.scroll_x < 0 || s.scroll_y < 0) violated("positions %d, %d", s.scroll_x, s.scroll_y);
    if ((s.hbar_on && s.scroll_x > s.scroll_range_x) ||
        (s.vbar_on && s.scroll_y > s.scroll_range_y))
        violated("positions %d, %d beyond the ranges %d, %d of bars in use", s.scroll_x, s.scroll_y,
                 s.scroll_range_x, s.scroll_range_y);
}

// A bar is in view exactly while it is in use, and shows the library's range and position; a
// bar out of use leaves the picture at the client's edge.
void check_bar(HWND hwnd, int bar, int in_use, int range, int position) {
    DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    bool in_view = GetWindowLongA(hwnd, GWL_STYLE) & bit;
    if (in_use && !in_view) violated("bar %d is in use with range %d but out of view", bar, range);
    if (!in_use && position != 0) violated("bar %d is out of use at position %d", bar, position);
    if (!in_view) return;
    int min = 0, max = 0;
    GetScrollRange(hwnd, bar, &min, &max);
    if (!in_use || min != 0 || max != range || GetScrollPos(hwnd, bar) != position)
        violated("bar %d shows %d..%d at %d; in use %d, range %d, position %d", bar, min, max,
                 GetScrollPos(hwnd, bar), in_use, range, position);
}

// Where the client shows the picture, it shows it at the scroll offset.
void check_pixels(const LibraryState& s) {
    RECT window, client;
    GetWindowRect(s.hwnd, &window);
    GetClientRect(s.hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(s.hwnd, &origin);
    auto surface = vuro::user::testing::window_pixels(s.hwnd);
    const auto& p = retained();
    int left = origin.x - window.left, top = origin.y - window.top;
    int width = std::min<int>(client.right, p.width - s.scroll_x);
    for (int y = 0; y < client.bottom && y + s.scroll_y < p.height && width > 0; ++y) {
        const auto* shown = surface.row(top + y) + left;
        const auto* wanted = &p.pixels[static_cast<size_t>(y + s.scroll_y) * p.width + s.scroll_x];
        auto differs = std::mismatch(shown, shown + width, wanted);
        if (differs.first == shown + width) continue;
        int x = static_cast<int>(differs.first - shown);
        violated("client pixel %d,%d is %06x, the picture at %d,%d is %06x", x, y, *differs.first,
                 x + s.scroll_x, y + s.scroll_y, *differs.second);
    }
}

void report(const LibraryState& s) {
    static auto& last = *new std::string;
    RECT r{}, c{};
    GetWindowRect(s.hwnd, &r);
    GetClientRect(s.hwnd, &c);
    LONG style = GetWindowLongA(s.hwnd, GWL_STYLE);
    int hmin = 0, hmax = 0, vmin = 0, vmax = 0;
    GetScrollRange(s.hwnd, SB_HORZ, &hmin, &hmax);
    GetScrollRange(s.hwnd, SB_VERT, &vmin, &vmax);
    char line[320];
    std::snprintf(line, sizeof line,
                  "state window %d,%d,%d,%d client %d,%d zoomed %d iconic %d "
                  "hbar %d %d..%d %d vbar %d %d..%d %d scroll %d,%d range %d,%d flags %d,%d",
                  static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                  static_cast<int>(r.bottom), static_cast<int>(c.right), static_cast<int>(c.bottom),
                  IsZoomed(s.hwnd) ? 1 : 0, IsIconic(s.hwnd) ? 1 : 0, (style & WS_HSCROLL) ? 1 : 0,
                  hmin, hmax, GetScrollPos(s.hwnd, SB_HORZ), (style & WS_VSCROLL) ? 1 : 0, vmin,
                  vmax, GetScrollPos(s.hwnd, SB_VERT), s.scroll_x, s.scroll_y, s.scroll_range_x,
                  s.scroll_range_y, s.hbar_on, s.vbar_on);
    if (last == line) return;
    last = line;
    std::fprintf(stderr, "%s\n", line);
}

void observe() {
    const LibraryState& s = library_state;
    if (s.run_state != RUN_VIEWING || !IsWindow(s.hwnd)) return;
    check_fields(s);
    if (const char* setting = std::getenv("VURO_OBSERVER");
        setting && std::string(setting) == "report")
        report(s);
    if (IsIconic(s.hwnd)) return;
    check_bar(s.hwnd, SB_HORZ, s.hbar_on, s.scroll_range_x, s.scroll_x);
    check_bar(s.hwnd, SB_VERT, s.vbar_on, s.scroll_range_y, s.scroll_y);
    check_pixels(s);
}

// The user: random actions, each one that the screen allows now (its parts are visible), with a
// pause after it so that two actions never make a double click.
class player {
  public:
    explicit player(unsigned seed) : random_(seed) {
        actions_left_ = std::uniform_int_distribution<int>(4, 12)(random_);
    }

    std::string next() {
        if (closed_) violated("the window is still there after the closing action");
        std::string action = actions_left_-- > 0 ? choose() : close();
        played() += action + "; ";
        return action;
    }

  private:
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    std::string any_of(const std::vector<std::string>& items) {
        return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

    static bool visible(const std::string& part) { return part_point(part).has_value(); }

    std::string close() {
        closed_ = true;
        if (between(0, 1) && visible("@close-button")) return "click @close-button";
        return "key alt+f4";
    }

    std::string choose() {
        if (IsIconic(library_state.hwnd)) return "restore; wait 600";
        for (;;)
            if (auto action = attempt(between(0, 8))) return *action + "; wait 600";
    }

    std::optional<std::string> attempt(int kind) {
        switch (kind) {
        case 0:
            return drag_border();
        case 1:
            return repeated("click ", any_of({"@hscroll-left", "@hscroll-right", "@vscroll-up",
                                              "@vscroll-down"}));
        case 2:
            return on(any_of({"@hscroll-left", "@hscroll-right", "@vscroll-up", "@vscroll-down",
                              "@hscroll-page-left", "@hscroll-page-right", "@vscroll-page-up",
                              "@vscroll-page-down"}),
                      "hold ", std::string(" ").append(std::to_string(between(50, 3500))));
        case 3:
            return on(any_of({"@hscroll-page-left", "@hscroll-page-right", "@vscroll-page-up",
                              "@vscroll-page-down"}),
                      "click ", "");
        case 4:
            return drag_thumb();
        case 5:
            return on(any_of({"@maximize-button", "@minimize-button"}), "click ", "");
        case 6:
            return on("@caption", "dblclick ", "");
        case 7:
            return move_window();
        default:
            return drag_border();
        }
    }

    std::optional<std::string> on(const std::string& part, const std::string& verb,
                                  const std::string& rest) {
        if (!visible(part)) return std::nullopt;
        return verb + part + rest;
    }

    // An arrow clicked a few times: the second click comes as a double click, which a bar takes
    // as one more press.
    std::optional<std::string> repeated(const std::string& verb, const std::string& part) {
        if (!visible(part)) return std::nullopt;
        std::string text = verb + part;
        for (int i = between(1, 6); i > 1; --i) text += "; " + verb + part;
        return text;
    }

    // " DX DY", the offsets of a drag.
    static std::string offsets(int dx, int dy) {
        std::string text = " ";
        text += std::to_string(dx);
        text += ' ';
        text += std::to_string(dy);
        return text;
    }

    std::optional<std::string> drag_border() {
        auto part = any_of({"@left-border", "@right-border", "@top-border", "@bottom-border",
                            "@top-left-corner", "@top-right-corner", "@bottom-left-corner",
                            "@bottom-right-corner"});
        bool sideways =
            part.find("left") != std::string::npos || part.find("right") != std::string::npos;
        bool upwards =
            part.find("top") != std::string::npos || part.find("bottom") != std::string::npos;
        int dx = sideways ? between(-300, 200) : 0;
        int dy = upwards ? between(-250, 200) : 0;
        return on(part, "drag ", offsets(dx, dy));
    }

    std::optional<std::string> drag_thumb() {
        bool horizontal = between(0, 1);
        int along = between(-400, 400);
        // Now and then the pointer strays far from the bar, where the thumb goes back.
        int across = between(0, 4) == 0 ? -200 : between(-5, 5);
        int dx = horizontal ? along : across, dy = horizontal ? across : along;
        return on(horizontal ? "@hscroll-thumb" : "@vscroll-thumb", "drag ", offsets(dx, dy));
    }

    // The caption dragged a little, back towards the screen's corner when the window wandered.
    std::optional<std::string> move_window() {
        RECT r{};
        GetWindowRect(library_state.hwnd, &r);
        int dx = between(-40, 40) - (r.left > 100 ? 60 : 0);
        int dy = between(-30, 30) - (r.top > 100 ? 60 : 0);
        return on("@caption", "drag ", offsets(dx, dy));
    }

    std::mt19937 random_;
    int actions_left_ = 0;
    bool closed_ = false;
};

// A run that hangs (a modal loop that never waits again) ends with status 4 and its script.
constexpr unsigned longest_run_seconds = 120;

void hung(int) {
    const char head[] = "observer: the run hangs; script so far: ";
    const auto& script = played();
    ssize_t written = write(STDERR_FILENO, head, sizeof head - 1);
    written += write(STDERR_FILENO, script.data(), script.size());
    _exit(written > 0 ? 4 : 5);
}

struct installed {
    installed() {
        std::signal(SIGALRM, hung);
        alarm(longest_run_seconds);
        vuro::display::headless_hooks hooks{nullptr, observe};
        if (const char* seed = std::getenv("VURO_PLAYER_SEED"); seed && *seed) {
            auto& user = *new player(static_cast<unsigned>(std::strtoul(seed, nullptr, 10)));
            hooks.more_script = [&user] { return user.next(); };
        }
        vuro::display::testing::use_headless_display(std::move(hooks));
    }
} const observer_installed;

} // namespace
