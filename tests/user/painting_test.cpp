// Pixels: the composed screen, the classic frame in active and inactive colours, the scroll bar
// thumb, erasing of uncovered client parts, DCs limited to the client and the paint area, and a
// whole window against its reviewed picture.
#include "display/compose.h"
#include "display/png_file.h"
#include "rgb_image.h"
#include "user/frame/caption_title.h"
#include "user/windows/window_title.h"
#include "user/windows/window_manager.h"
#include "window_fixture.h"

namespace {

using namespace vuro::user::testing;
using vuro::raster::pixel;

pixel at(HWND window, int x, int y) {
    return window_pixels(window).row(y)[x];
}

class painting : public window_test {};

TEST_F(painting, the_screen_shows_windows_topmost_first_over_the_desktop) {
    HWND below = create_shown_drawing_window();
    HWND above = create();
    ShowWindow(above, SW_SHOWNOACTIVATE);
    SetWindowPos(above, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    auto screen = screen_pixels();
    auto pixel_at = [&](int x, int y) { return screen.view().row(y)[x]; };
    // `below` is topmost, so it covers `above` where they overlap.
    EXPECT_EQ(pixel_at(300, 200), at(below, 300, 200));
    EXPECT_EQ(pixel_at(700, 500), at(above, 600, 400));
    EXPECT_EQ(pixel_at(1000, 20), vuro::display::desktop_colour);
    SetWindowPos(below, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    screen = screen_pixels();
    EXPECT_EQ(pixel_at(300, 200), at(above, 200, 100));
}

TEST_F(painting, the_caption_shows_the_active_state) {
    HWND first = create_shown_drawing_window();
    constexpr int y = 12; // the caption band
    EXPECT_EQ(at(first, 4, y), 0x000080u);
    HWND second = create();
    ShowWindow(second, SW_SHOWNORMAL);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(at(first, 4, y), 0x808080u);
    EXPECT_EQ(at(second, 4, y), 0x000080u);
    // The close button face and its glyph.
    EXPECT_EQ(at(first, 628, 17), 0xC0C0C0u);
    EXPECT_EQ(at(first, 630, 9), 0x000000u);
}

TEST_F(painting, a_new_title_is_drawn_into_the_caption) {
    HWND window = create_shown_drawing_window();
    SetWindowTextA(window, "");
    auto band_sum = [&] {
        unsigned long sum = 0;
        for (int y = 4; y < 22; ++y)
            for (int x = 24; x < 200; ++x) sum += at(window, x, y) & 0xff00ff;
        return sum;
    };
    auto empty = band_sum();
    ASSERT_TRUE(SetWindowTextA(window, "WWWWWWWW"));
    EXPECT_NE(band_sum(), empty);
    char text[16];
    EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 8);
    EXPECT_STREQ(text, "WWWWWWWW");
    EXPECT_EQ(GetWindowTextA(window, text, 4), 3);
    EXPECT_STREQ(text, "WWW");
}

// A desktop lists the window by its text as the caption shows it, in UTF-8.
TEST_F(painting, the_screen_is_told_the_title_in_utf8) {
    HWND window = create_shown_drawing_window();
    ASSERT_TRUE(SetWindowTextA(window, "Caf\xE9"));
    auto layers = vuro::user::manager().layers();
    ASSERT_FALSE(layers.empty());
    EXPECT_EQ(layers.front().title, "Caf\xC3\xA9");
}

// A title far longer than the caption: only its start is laid out, and the caption shows the same
// pixels as for that start; the desktop is told at most 4 KiB of it, cut between characters.
TEST_F(painting, a_long_title_is_laid_out_and_told_only_as_far_as_it_is_shown) {
    HWND window = create_shown_drawing_window();
    const std::string euro = "\xE2\x82\xAC"; // in UTF-8, 0x80 in the caption's code page
    struct row {
        const char* name;
        std::string unit;
    } rows[] = {{"letters", "Wi"}, {"UTF-8", euro + "a"}, {"not UTF-8", "\xC9t\xE9"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string title;
        while (title.size() < 10'000'000) title += r.unit;
        const std::string part = vuro::user::caption_part(title, 600);
        EXPECT_LT(part.size(), 2400u);
        EXPECT_EQ(title.compare(0, part.size(), part), 0);
        EXPECT_NE(static_cast<unsigned char>(title[part.size()]) >> 6, 2u)
            << "cut between characters";

        auto caption = [&] {
            std::vector<pixel> pixels;
            for (int y = 4; y < 22; ++y)
                for (int x = 0; x < 648; ++x) pixels.push_back(at(window, x, y));
            return pixels;
        };
        ASSERT_TRUE(SetWindowTextA(window, title.c_str()));
        const auto long_caption = caption();
        EXPECT_EQ(GetWindowTextLengthA(window), static_cast<int>(title.size()));
        const std::string told = vuro::user::manager().layers().front().title;
        ASSERT_TRUE(SetWindowTextA(window, title.substr(0, 300).c_str()));
        EXPECT_EQ(caption(), long_caption);

        EXPECT_LE(told.size(), vuro::user::most_desktop_title_bytes);
        EXPECT_GT(told.size(), vuro::user::most_desktop_title_bytes - 4);
        const std::string whole = vuro::user::title_in_utf8(title.substr(0, 6000));
        EXPECT_EQ(whole.compare(0, told.size(), told), 0) << "a start of the whole title";
        EXPECT_NE(static_cast<unsigned char>(whole[told.size()]) >> 6, 2u)
            << "cut between characters";
    }
}

// Where no desktop keeps minimized windows, the screen shows this picture of one: a raised bar
// of the minimized size in the caption's colours, with the title. A window on the screen has none.
TEST_F(painting, a_minimized_window_has_a_picture_with_its_title) {
    HWND window = create_shown_drawing_window();
    auto id = reinterpret_cast<std::uintptr_t>(window);
    auto& manager = vuro::user::manager();
    EXPECT_EQ(manager.minimized_picture(id).width(), 0);

    SetWindowTextA(window, "");
    ShowWindow(window, SW_MINIMIZE);
    auto untitled = manager.minimized_picture(id);
    ASSERT_EQ(untitled.width(), GetSystemMetrics(SM_CXMINIMIZED));
    ASSERT_EQ(untitled.height(), GetSystemMetrics(SM_CYMINIMIZED));
    auto pixel_of = [](const vuro::raster::surface& s, int x, int y) {
        return s.pixels()[static_cast<size_t>(y * s.width() + x)];
    };
    EXPECT_EQ(pixel_of(untitled, 1, 1), 0xFFFFFFu) << "raised: light at the top left";
    EXPECT_EQ(pixel_of(untitled, 159, 23), 0x000000u) << "and dark at the bottom right";
    auto band = pixel_of(untitled, 3, 12);
    EXPECT_TRUE(band == 0x000080u || band == 0x808080u) << std::hex << band;

    SetWindowTextA(window, "WWWWWWWW");
    auto titled = manager.minimized_picture(id);
    ASSERT_EQ(titled.width(), untitled.width());
    int changed = 0;
    for (int y = 0; y < titled.height(); ++y)
        for (int x = 0; x < titled.width(); ++x) {
            bool differs = pixel_of(titled, x, y) != pixel_of(untitled, x, y);
            changed += differs;
            EXPECT_FALSE(differs && (x < 23 || y < 3 || y >= 21)) << x << "," << y;
        }
    EXPECT_GT(changed, 0) << "the title is drawn after the icon";
}

// What a window showed is kept while it is minimized and back in its client area once it is
// restored, to its normal size or maximized; the restore still asks for a repaint.
TEST_F(painting, a_restored_window_shows_what_it_showed_before_it_was_minimized) {
    struct row {
        const char* name;
        int before; // shown with this command before the window is minimized
    } rows[] = {{"normal", SW_SHOWNORMAL}, {"maximized", SW_SHOWMAXIMIZED}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        HWND window = create_shown_drawing_window();
        ShowWindow(window, r.before);
        HDC dc = GetDC(window);
        RECT square{10, 20, 40, 50};
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
        FillRect(dc, &square, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
        ValidateRect(window, nullptr);

        ShowWindow(window, SW_MINIMIZE);
        ASSERT_TRUE(IsIconic(window));
        ShowWindow(window, SW_RESTORE);
        ASSERT_FALSE(IsIconic(window));
        dc = GetDC(window);
        EXPECT_EQ(GetPixel(dc, 10, 20), RGB(0, 128, 255));
        EXPECT_EQ(GetPixel(dc, 39, 49), RGB(0, 128, 255));
        EXPECT_EQ(GetPixel(dc, 40, 50), RGB(0, 0, 0));
        ReleaseDC(window, dc);
        RECT update;
        EXPECT_TRUE(GetUpdateRect(window, &update, FALSE)) << "repainted all the same";
        DestroyWindow(window);
    }
}

TEST_F(painting, the_thumb_is_drawn_at_its_position) {
    HWND window = create_shown_drawing_window();
    SetScrollRange(window, SB_VERT, 0, 200, TRUE);
    // Bar at x 627..643, y 23..422 (400 long): the thumb's top edge is its white highlight.
    auto thumb_top = [](int pos) { return 23 + 17 + (pos * (400 - 51) + 100) / 200; };
    EXPECT_EQ(at(window, 630, thumb_top(0)), 0xFFFFFFu);
    SetScrollPos(window, SB_VERT, 60, TRUE);
    EXPECT_EQ(at(window, 630, thumb_top(60)), 0xFFFFFFu);
    EXPECT_EQ(at(window, 635, thumb_top(60) + 8), 0xC0C0C0u);
    // Where the thumb was, the shaft's pattern shows again.
    EXPECT_NE(at(window, 630, thumb_top(0) + 8), at(window, 631, thumb_top(0) + 8));
    // Without redraw the old thumb stays until the frame is painted.
    SetScrollPos(window, SB_VERT, 0, FALSE);
    EXPECT_EQ(at(window, 635, thumb_top(60) + 8), 0xC0C0C0u);
}

TEST_F(painting, content_stays_and_the_uncovered_strip_is_erased) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr); // as BeginPaint does right after the show
    window_pixels(window).row(23 + 10)[4 + 10] = 0x00FF00;
    SetScrollRange(window, SB_VERT, 0, 50, TRUE);
    EXPECT_NE(at(window, 4 + 630, 23 + 200), 0x000000u); // the bar covers the right strip
    SetScrollRange(window, SB_VERT, 0, 0, TRUE);
    EXPECT_EQ(at(window, 4 + 10, 23 + 10), 0x00FF00u);
    EXPECT_EQ(at(window, 4 + 630, 23 + 200), 0x000000u); // erased with the black class brush
}

TEST_F(painting, dcs_draw_only_inside_the_client_and_the_paint_area) {
    HWND window = create_shown_drawing_window();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT everything{-100, -100, 2000, 2000};
    HDC dc = GetDC(window);
    FillRect(dc, &everything, red);
    ReleaseDC(window, dc);
    EXPECT_EQ(at(window, 4, 23), 0xFF0000u);
    EXPECT_EQ(at(window, 643, 422), 0xFF0000u);
    EXPECT_EQ(at(window, 3, 100), 0xC0C0C0u); // the frame is untouched
    EXPECT_NE(at(window, 100, 22), 0xFF0000u);

    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    ValidateRect(window, nullptr);
    RECT invalid{10, 10, 20, 20};
    InvalidateRect(window, &invalid, FALSE);
    PAINTSTRUCT paint;
    HDC painting_dc = BeginPaint(window, &paint);
    FillRect(painting_dc, &everything, blue);
    EXPECT_EQ(at(window, 4 + 15, 23 + 15), 0x0000FFu);
    EXPECT_EQ(at(window, 4 + 25, 23 + 15), 0xFF0000u);
    // The DC dies with the window; ending the paint afterwards is harmless.
    DestroyWindow(window);
    EXPECT_EQ(FillRect(painting_dc, &everything, blue), 0);
    EXPECT_TRUE(EndPaint(window, &paint));
    DeleteObject(red);
    DeleteObject(blue);
}

// A DC held across changes draws where the window and its clip region allow now, not where they
// allowed at its previous call.
TEST_F(painting, a_held_dc_follows_the_client_size_and_its_clip_region) {
    HWND window = create_shown_drawing_window();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT everything{-100, -100, 2000, 2000};
    HDC dc = GetDC(window);
    FillRect(dc, &everything, red);
    SetWindowPos(window, nullptr, 0, 0, 240, 160, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &everything, blue);
    EXPECT_EQ(at(window, 4 + client.right - 1, 23 + client.bottom - 1), 0x0000FFu);
    EXPECT_NE(at(window, 4 + client.right, 23 + 10), 0x0000FFu);
    EXPECT_NE(at(window, 4 + 10, 23 + client.bottom), 0x0000FFu);

    HRGN corner = CreateRectRgn(0, 0, 10, 10);
    SelectClipRgn(dc, corner);
    FillRect(dc, &everything, red);
    EXPECT_EQ(at(window, 4 + 5, 23 + 5), 0xFF0000u);
    EXPECT_EQ(at(window, 4 + 20, 23 + 20), 0x0000FFu);
    SelectClipRgn(dc, nullptr);
    FillRect(dc, &everything, red);
    EXPECT_EQ(at(window, 4 + 20, 23 + 20), 0xFF0000u);
    ReleaseDC(window, dc);
    DeleteObject(corner);
    DeleteObject(red);
    DeleteObject(blue);
}

// A DC kept across every kind of change to its window draws exactly where a fresh DC draws then:
// inside the client area the window has now, and nowhere while it is hidden.
TEST_F(painting, a_kept_dc_draws_where_a_fresh_one_would_after_every_change) {
    HWND window = create_shown_drawing_window();
    HWND other = create();
    struct change {
        const char* name;
        std::function<void()> apply;
    };
    const change changes[] = {
        {"moved", [&] { SetWindowPos(window, nullptr, 50, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"another window over it",
         [&] {
             SetWindowPos(other, HWND_TOPMOST, 60, 60, 0, 0,
                          SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
         }},
        {"the other moved away",
         [&] {
             SetWindowPos(other, nullptr, 900, 600, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"made smaller",
         [&] { SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER); }},
        {"made larger",
         [&] { SetWindowPos(window, nullptr, 0, 0, 500, 420, SWP_NOMOVE | SWP_NOZORDER); }},
        {"minimized", [&] { ShowWindow(window, SW_MINIMIZE); }},
        {"restored", [&] { ShowWindow(window, SW_RESTORE); }},
        {"sent to the bottom",
         [&] { SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"hidden", [&] { ShowWindow(window, SW_HIDE); }},
        {"shown again", [&] { ShowWindow(window, SW_SHOWNA); }},
    };
    RECT everything{-100, -100, 3000, 3000};
    HDC kept = GetDC(window);
    int step = 0;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        ++step;
        // Drawn once before the change, so that the DC has a clip to keep.
        SetPixel(kept, 0, 0, RGB(1, 2, 3));
        c.apply();
        const COLORREF kept_colour = RGB(step, 0, 0), fresh_colour = RGB(0, step, 0);
        HBRUSH kept_brush = CreateSolidBrush(kept_colour),
               fresh_brush = CreateSolidBrush(fresh_colour);
        FillRect(kept, &everything, kept_brush);
        const auto view = window_pixels(window);
        std::vector<pixel> by_kept;
        for (int y = 0; y < view.height; ++y)
            by_kept.insert(by_kept.end(), view.row(y), view.row(y) + view.width);
        HDC fresh = GetDC(window);
        FillRect(fresh, &everything, fresh_brush);
        ReleaseDC(window, fresh);

        long differing = 0, filled = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x) {
                const bool by_fresh = view.row(y)[x] == static_cast<pixel>(step << 8);
                filled += by_fresh;
                differing +=
                    (by_kept[y * view.width + x] == static_cast<pixel>(step << 16)) != by_fresh;
            }
        EXPECT_EQ(differing, 0);
        RECT client{};
        GetClientRect(window, &client);
        const bool shown = IsWindowVisible(window);
        EXPECT_EQ(filled, shown ? long{client.right} * client.bottom : 0);
        // Single pixels through the kept DC: the client's last pixel, and none past it.
        if (shown && client.right > 0 && client.bottom > 0) {
            EXPECT_EQ(SetPixel(kept, client.right - 1, client.bottom - 1, kept_colour),
                      kept_colour);
            EXPECT_EQ(GetPixel(kept, client.right - 1, client.bottom - 1), kept_colour);
        }
        EXPECT_EQ(GetPixel(kept, client.right, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(kept, 0, client.bottom, kept_colour), CLR_INVALID);
        DeleteObject(kept_brush);
        DeleteObject(fresh_brush);
    }
    ReleaseDC(window, kept);
}

// A whole window of the library's style, pixel for pixel: frame, caption (no title, whose glyphs
// come from the fonts of the machine), the three buttons, both bars with their thumbs and the size
// box. A differing picture is written to the build folder for review.
TEST_F(painting, the_whole_window_matches_its_reviewed_picture) {
    HWND window = create_shown_drawing_window();
    SetWindowTextA(window, "");
    SetWindowPos(window, nullptr, 0, 0, 240, 160, SWP_NOMOVE | SWP_NOZORDER);
    SetScrollRange(window, SB_HORZ, 0, 200, TRUE);
    SetScrollPos(window, SB_HORZ, 50, TRUE);
    SetScrollRange(window, SB_VERT, 0, 300, TRUE);
    SetScrollPos(window, SB_VERT, 200, TRUE);
    UpdateWindow(window);
    auto pixels = window_pixels(window);
    auto golden = vuro::testing::read_png(std::string(VURO_SOURCE_DIR) +
                                          "/tests/user/golden/whole_window.png");
    const std::string written = std::string(VURO_BINARY_DIR) + "/whole_window.png";
    bool same_size = golden && golden->width == pixels.width && golden->height == pixels.height;
    int differing = same_size ? 0 : 1;
    for (int y = 0; same_size && y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.row(y)[x] != golden->at(x, y)) ++differing;
    if (differing) vuro::display::write_png(written, pixels);
    EXPECT_EQ(differing, 0) << "the window as drawn: " << written;
}

} // namespace

namespace {

TEST(caption_title, utf8_titles_become_code_page_1252_text) {
    struct row {
        std::string title;
        std::string shown;
    } rows[] = {
        {"/home/user/a.out", "/home/user/a.out"},
        {"/tmp/caf\xc3\xa9", "/tmp/caf\xe9"},
        // No equivalent: one question mark per character.
        {"/tmp/\xe6\x97\xa5\xe6\x9c\xac.x", "/tmp/??.x"},
        // Not UTF-8: the bytes as they are.
        {"/tmp/\xe9t\xe9", "/tmp/\xe9t\xe9"},
    };
    for (const auto& r : rows) EXPECT_EQ(vuro::user::displayable_title(r.title), r.shown);
}

// What a desktop lists the window by: the title's characters as the caption draws them, in UTF-8.
TEST(caption_title, the_title_in_utf8_is_what_the_caption_shows) {
    struct row {
        std::string title;
        std::string utf8;
    } rows[] = {
        {"a.out", "a.out"},
        // Code page 1252: e acute, the euro sign, the degree sign; an unassigned byte keeps its
        // C1 control value.
        {"Caf\xE9 \x80 1\xB0", "Caf\xC3\xA9 \xE2\x82\xAC 1\xC2\xB0"},
        {"\x81", "\xC2\x81"},
        // UTF-8 in, as the caption takes it: what code page 1252 has, and '?' for the rest.
        {"na\xC3\xAFve", "na\xC3\xAFve"},
        {"\xE6\x97\xA5.x", "?.x"},
    };
    for (const auto& r : rows) EXPECT_EQ(vuro::user::title_in_utf8(r.title), r.utf8) << r.title;
}

} // namespace
