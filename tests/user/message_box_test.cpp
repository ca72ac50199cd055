// MessageBoxA driven by headless scripts: the answers of keys, letters, clicks and the close
// button for every button set; the owner disabled during the box and active again after it, with
// the messages Win32 sends it; the box's modal loop serving the owner's timer; its place in the
// z-order; and bad arguments, a huge text, a quit message and an owner that dies meanwhile.
#include "window_fixture.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using namespace vuro::user::testing;

// What happened while the box was up, seen from the owner's timer, and after it.
struct observed {
    std::vector<int> answers;
    int ticks = 0;
    bool owner_enabled_during = false;
    HWND box = nullptr; // the active window during the box
    RECT box_rect{};
    std::string box_title;
    bool box_above_owner = false;
    bool owner_enabled_after = false;
    HWND focus_after = nullptr;
    HWND active_after = nullptr;
    WPARAM quit_code = 0; // of a WM_QUIT waiting after the boxes
    bool quit_waiting = false;
    std::vector<message_record> records; // from the start of the script to the last answer
    std::vector<HELPINFO> helps;         // what WM_HELP told the owner
    std::vector<POINT> pointer_at_help;  // where GetCursorPos put the pointer then
    std::vector<HWND> active_at_help;    // the box, which is active then
    std::vector<RECT> box_at_help;       // and its rectangle
};

class message_box_test : public window_test {
  protected:
    void TearDown() override { hook = nullptr; }

    // The owner asks each of `types` in turn once its loop runs, while `script` plays; a 50 ms
    // timer of the owner looks at the box meanwhile. `during` runs at each tick.
    observed ask(HWND owner, std::vector<UINT> types, const std::string& script,
                 const char* text = "Right?", std::function<void(HWND)> during = nullptr,
                 HWND box_owner_override = reinterpret_cast<HWND>(-1),
                 const char* caption = "Quiz") {
        observed seen;
        bool asking = false;
        HWND box_owner =
            box_owner_override == reinterpret_cast<HWND>(-1) ? owner : box_owner_override;
        hook = [&](HWND w, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
            if (message == WM_HELP) {
                seen.helps.push_back(*reinterpret_cast<const HELPINFO*>(lparam));
                POINT at{};
                GetCursorPos(&at);
                seen.pointer_at_help.push_back(at);
                seen.active_at_help.push_back(GetActiveWindow());
                RECT box_rect{};
                GetWindowRect(GetActiveWindow(), &box_rect);
                seen.box_at_help.push_back(box_rect);
                return TRUE;
            }
            if (message == WM_TIMER) {
                if (!asking) return 0;
                ++seen.ticks;
                seen.owner_enabled_during = seen.owner_enabled_during || IsWindowEnabled(w);
                seen.box = GetActiveWindow();
                GetWindowRect(seen.box, &seen.box_rect);
                char title[64] = "";
                GetWindowTextA(seen.box, title, sizeof title);
                seen.box_title = title;
                auto order = z_order();
                auto box_at = std::find(order.begin(), order.end(), seen.box);
                seen.box_above_owner = box_at < std::find(order.begin(), order.end(), w);
                if (during) during(w);
                return 0;
            }
            if (message != WM_USER) return closes(w, message);
            asking = true;
            for (UINT type : types)
                seen.answers.push_back(MessageBoxA(box_owner, text, caption, type));
            asking = false;
            seen.records = recorded_messages();
            seen.owner_enabled_after = IsWindow(w) && IsWindowEnabled(w);
            seen.focus_after = GetFocus();
            seen.active_after = GetActiveWindow();
            MSG quit{};
            seen.quit_waiting = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
            seen.quit_code = quit.wParam;
            if (!IsWindow(w) && !seen.quit_waiting) PostQuitMessage(0);
            return 0;
        };
        SetTimer(owner, 1, 50, nullptr);
        PostMessageA(owner, WM_USER, 0, 0);
        drive(script);
        return seen;
    }
};

struct answered {
    const char* what;
    UINT type;
    const char* script;
    int answer;
};

void PrintTo(const answered& tested, std::ostream* out) {
    *out << tested.what;
}

class message_box_answers : public message_box_test,
                            public ::testing::WithParamInterface<answered> {};

TEST_P(message_box_answers, as_the_documentation_says) {
    HWND owner = create_shown_drawing_window();
    auto seen = ask(owner, {GetParam().type}, GetParam().script);
    EXPECT_EQ(seen.answers, std::vector<int>{GetParam().answer});
}

// Esc follows the documentation: Cancel where there is one, OK in an OK box, else nothing (Wine
// answers IDCANCEL in every box). Enter presses the focused button, which Tab and the arrows
// move. Letters press their buttons with or without Alt. The close button answers Cancel, or OK,
// or else what Enter would; a script that ends with the box up closes it so.
const answered answers[] = {
    {"ok_enter", MB_OK, "key enter", IDOK},
    {"ok_escape", MB_OK, "key escape", IDOK},
    {"ok_space", MB_OK | MB_ICONINFORMATION, "key space", IDOK},
    {"ok_cancel_escape", MB_OKCANCEL, "key escape", IDCANCEL},
    {"ok_cancel_tab_enter", MB_OKCANCEL, "key tab; key enter", IDCANCEL},
    {"ok_cancel_tab_twice", MB_OKCANCEL, "key tab; key tab; key enter", IDOK},
    {"yes_no_letter", MB_YESNO | MB_ICONQUESTION, "key n", IDNO},
    {"yes_no_alt_letter", MB_YESNO, "key alt+y", IDYES},
    {"yes_no_right_enter", MB_YESNO, "key right; key enter", IDNO},
    {"yes_no_escape_does_nothing", MB_YESNO, "key escape; key tab; key enter", IDNO},
    {"yes_no_second_default", MB_YESNO | MB_DEFBUTTON2, "key enter", IDNO},
    {"yes_no_default_past_the_end", MB_YESNO | MB_DEFBUTTON3, "key enter", IDYES},
    {"yes_no_cancel_third_default", MB_YESNOCANCEL | MB_DEFBUTTON3, "key enter", IDCANCEL},
    {"yes_no_cancel_shift_tab", MB_YESNOCANCEL, "key shift+tab; key enter", IDCANCEL},
    {"yes_no_cancel_left_wraps", MB_YESNOCANCEL | MB_DEFBUTTON2, "key left; key left; key enter",
     IDCANCEL},
    {"abort_retry_ignore_letter", MB_ABORTRETRYIGNORE | MB_ICONERROR, "key i", IDIGNORE},
    {"abort_retry_ignore_escape", MB_ABORTRETRYIGNORE, "key escape; key r", IDRETRY},
    {"retry_cancel_click", MB_RETRYCANCEL | MB_ICONWARNING, "click @button-cancel", IDCANCEL},
    {"cancel_try_continue_click", MB_CANCELTRYCONTINUE, "click @button-try-again", IDTRYAGAIN},
    {"press_slid_off_answers_nothing", MB_YESNO,
     "move @button-yes; press; move 5,5; release; key n", IDNO},
    {"ok_cancel_close_button", MB_OKCANCEL, "click @close-button", IDCANCEL},
    {"ok_alt_f4", MB_OK, "key alt+f4", IDOK},
    {"yes_no_close_button", MB_YESNO | MB_DEFBUTTON2, "click @close-button", IDNO},
    {"yes_no_script_ends", MB_YESNO, "", IDYES},
    {"ok_cancel_script_ends", MB_OKCANCEL, "", IDCANCEL},
    // Help answers nothing, and leaves the rest as it was: Esc still answers OK where OK is the
    // only answer (Wine: IDCANCEL), and closing with Help focused answers the first button.
    {"ok_help_click_help_then_ok", MB_OK | MB_HELP, "click @button-help; click @button-ok", IDOK},
    {"ok_help_escape", MB_OK | MB_HELP, "key escape", IDOK},
    {"ok_help_enter_on_help_then_tab", MB_OK | MB_HELP | MB_DEFBUTTON2,
     "key enter; key tab; key enter", IDOK},
    {"ok_help_close_with_help_focused", MB_OK | MB_HELP | MB_DEFBUTTON2, "click @close-button",
     IDOK},
    {"yes_no_help_close_with_help_focused", MB_YESNO | MB_HELP | MB_DEFBUTTON3,
     "click @close-button", IDYES},
    {"yes_no_help_escape_does_nothing", MB_YESNO | MB_HELP, "key escape; key n", IDNO},
};

INSTANTIATE_TEST_SUITE_P(keys_and_clicks, message_box_answers, ::testing::ValuesIn(answers),
                         [](const auto& info) { return std::string(info.param.what); });

struct named {
    std::string name;
    WPARAM wparam;
    bool operator==(const named&) const = default;
};

TEST_F(message_box_test, disables_its_owner_and_gives_activation_back) {
    HWND owner = create_shown_drawing_window();
    observed seen;
    std::vector<named> owner_messages;
    {
        // The owner is clicked meanwhile, far from the box: a disabled window takes no click.
        seen = ask(owner, {MB_YESNO}, "wait 300; click 100,100; key n");
        for (const auto& r : seen.records)
            if (r.window == owner && r.name != "WM_TIMER" && r.name != "WM_USER" &&
                r.name != "WM_GETICON" && r.name.rfind("WM_IME", 0) != 0)
                owner_messages.push_back({r.name, r.wparam});
    }
    EXPECT_EQ(seen.answers, std::vector<int>{IDNO});
    EXPECT_GE(seen.ticks, 4) << "the box's loop serves the owner's timer";
    EXPECT_FALSE(seen.owner_enabled_during);
    EXPECT_NE(seen.box, owner);
    EXPECT_TRUE(seen.box_above_owner) << "the box of a topmost owner is topmost too";
    EXPECT_TRUE(seen.owner_enabled_after);
    EXPECT_EQ(seen.active_after, owner);
    EXPECT_EQ(seen.focus_after, owner);
    EXPECT_FALSE(IsWindow(seen.box));

    // As Wine sends them (its IME messages left out): focus and enabling go before the box is
    // activated, enabling comes back before the owner is activated again.
    const std::vector<named> expected = {
        {"WM_CANCELMODE", 0},         {"WM_KILLFOCUS", 0},
        {"WM_ENABLE", FALSE},         {"WM_NCACTIVATE", 0},
        {"WM_ACTIVATE", WA_INACTIVE}, {"WM_ENABLE", TRUE},
        {"WM_QUERYNEWPALETTE", 0},    {"WM_NCACTIVATE", TRUE},
        {"WM_ACTIVATE", WA_ACTIVE},   {"WM_SETFOCUS", reinterpret_cast<WPARAM>(seen.box)},
    };
    std::vector<named> kept;
    for (const auto& m : owner_messages)
        if (std::any_of(expected.begin(), expected.end(),
                        [&](auto& e) { return e.name == m.name; }) ||
            m.name == "WM_LBUTTONDOWN" || m.name == "WM_NCLBUTTONDOWN")
            kept.push_back(m);
    EXPECT_EQ(kept, expected);
}

TEST_F(message_box_test, a_task_modal_box_without_an_owner_disables_the_programs_windows) {
    HWND window = create_shown_drawing_window();
    auto modal = ask(window, {MB_OK | MB_TASKMODAL | MB_TOPMOST}, "wait 200; key enter", "All",
                     nullptr, nullptr);
    EXPECT_FALSE(modal.owner_enabled_during);
    EXPECT_TRUE(modal.owner_enabled_after);
    // Application-modal without an owner: nothing is disabled.
    HWND second = create_shown_drawing_window();
    auto plain = ask(second, {MB_OK | MB_TOPMOST}, "wait 200; key enter", "None", nullptr, nullptr);
    EXPECT_TRUE(plain.owner_enabled_during);
    EXPECT_EQ(plain.answers, std::vector<int>{IDOK});
}

TEST_F(message_box_test, sits_above_a_topmost_window_only_when_it_must) {
    HWND owner = create_shown_drawing_window();
    // Without an owner the box stays below the program's topmost window, as on Windows;
    // MB_TOPMOST lifts it, as documented (Wine leaves it below). It is centred on the screen, as
    // under Wine, owner or not.
    auto below = ask(owner, {MB_OK}, "wait 100; key enter", "Hidden", nullptr, nullptr);
    EXPECT_FALSE(below.box_above_owner);
    HWND second = create_shown_drawing_window();
    auto above =
        ask(second, {MB_OK | MB_TOPMOST}, "wait 100; key enter", "On top", nullptr, nullptr);
    EXPECT_TRUE(above.box_above_owner);
    EXPECT_EQ(above.answers, std::vector<int>{IDOK});
    int screen_width = GetSystemMetrics(SM_CXSCREEN), screen_height = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(std::abs(above.box_rect.left + above.box_rect.right - screen_width), 1);
    EXPECT_LE(std::abs(above.box_rect.top + above.box_rect.bottom - screen_height), 1);
}

// Wine answers DM_GETDEFID of a yes/no box with IDOK; the documented default is the first button,
// or the one MB_DEFBUTTONn names.
TEST_F(message_box_test, names_its_default_button_and_takes_a_button_command) {
    struct row {
        UINT type;
        int default_id;
    } rows[] = {{MB_YESNO, IDYES}, {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, {MB_OK, IDOK}};
    for (const row& r : rows) {
        HWND owner = create_shown_drawing_window();
        LRESULT asked = 0;
        auto seen = ask(owner, {r.type}, "wait 200", "Which?", [&](HWND) {
            HWND box = GetActiveWindow();
            asked = SendMessageA(box, DM_GETDEFID, 0, 0);
            SendMessageA(box, WM_COMMAND, MAKEWPARAM(r.default_id == IDOK ? IDOK : IDNO, 0), 0);
        });
        EXPECT_EQ(asked, MAKELRESULT(r.default_id, DC_HASDEFID)) << r.type;
        EXPECT_EQ(seen.answers, std::vector<int>{r.default_id == IDOK ? IDOK : IDNO}) << r.type;
    }
}

// The Help button, Enter on it and F1 each send the owner one WM_HELP naming the box and its
// focused button, and the box stays up; a box without an owner tells nobody. The documentation
// has the Help button send WM_HELP; Wine 8.0 sends nothing for it, and two for F1.
TEST_F(message_box_test, help_tells_the_owner_and_answers_nothing) {
    struct row {
        const char* what;
        UINT type;
        const char* script;
        bool owned;
        std::vector<int> focused; // iCtrlId of each WM_HELP
        bool pointer_on_box;      // the pointer was on the box when help was asked
    } rows[] = {
        {"help button", MB_OK | MB_HELP, "click @button-help; key escape", true, {IDHELP}, true},
        {"f1", MB_YESNO | MB_HELP, "key f1; key right; key f1; key n", true, {IDYES, IDNO}, false},
        {"enter on help",
         MB_OKCANCEL | MB_HELP | MB_DEFBUTTON3,
         "key enter; key escape",
         true,
         {IDHELP},
         false},
        {"no owner",
         MB_OK | MB_HELP | MB_TOPMOST,
         "click @button-help; key f1; key escape",
         false,
         {},
         true},
    };
    for (const row& r : rows) {
        HWND owner = create_shown_drawing_window();
        auto seen = ask(owner, {r.type}, r.script, "Help?", nullptr,
                        r.owned ? reinterpret_cast<HWND>(-1) : nullptr);
        const int expected_answer = (r.type & MB_TYPEMASK) == MB_YESNO      ? IDNO
                                    : (r.type & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL
                                                                            : IDOK;
        EXPECT_EQ(seen.answers, std::vector<int>{expected_answer}) << r.what;
        std::vector<int> focused;
        for (std::size_t i = 0; i < seen.helps.size(); ++i) {
            const HELPINFO& help = seen.helps[i];
            focused.push_back(help.iCtrlId);
            EXPECT_EQ(help.cbSize, sizeof(HELPINFO)) << r.what;
            EXPECT_EQ(help.iContextType, HELPINFO_WINDOW) << r.what;
            HWND box = seen.active_at_help[i];
            EXPECT_EQ(help.hItemHandle, box) << r.what;
            EXPECT_EQ(help.dwContextId, 0u) << r.what;
            EXPECT_EQ(help.MousePos.x, seen.pointer_at_help[i].x) << r.what;
            EXPECT_EQ(help.MousePos.y, seen.pointer_at_help[i].y) << r.what;
            EXPECT_EQ(PtInRect(&seen.box_at_help[i], help.MousePos) != 0, r.pointer_on_box)
                << r.what;
        }
        EXPECT_EQ(focused, r.focused) << r.what;
    }
}

// The ink of a part of the box (window coordinates): what differs from the part's commonest colour.
vuro::raster::box ink_in(vuro::raster::surface_view pixels, vuro::raster::box part) {
    std::map<vuro::raster::pixel, int> counts;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) ++counts[pixels.row(y)[x]];
    auto background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    vuro::raster::box ink{part.right, part.bottom, part.left, part.top};
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (pixels.row(y)[x] != background)
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
    return ink;
}

// Under Wine the message font is one our text engine maps to the same face: its text and labels
// leave their ink where Wine's do, each edge within a pixel (Wine paints in its own colours and
// icons, so only the boxes of the ink are compared). Boxes measured on Wine's pictures of the two
// boxes, in window coordinates; the parts are where the text and the labels may be.
TEST_F(message_box_test, writes_its_text_and_labels_where_wine_does) {
    using vuro::raster::box;
    struct part {
        box where;
        box wine_ink;
    };
    struct row {
        const char* text;
        UINT type;
        std::vector<part> parts;
    } rows[] = {
        {"Is it?",
         MB_YESNO | MB_ICONQUESTION,
         {{{63, 40, 170, 60}, {64, 41, 88, 49}},
          {{35, 75, 77, 91}, {46, 78, 65, 88}},
          {{104, 75, 146, 91}, {117, 79, 131, 89}}}},
        {"Hi",
         MB_OKCANCEL,
         {{{17, 30, 240, 50}, {18, 32, 27, 40}},
          {{43, 56, 106, 72}, {68, 59, 84, 67}},
          {{144, 56, 207, 72}, {158, 59, 195, 68}}}},
    };
    for (const row& r : rows) {
        HWND owner = create_shown_drawing_window();
        std::vector<box> inks;
        auto seen = ask(owner, {r.type}, "wait 200; key enter", r.text, [&](HWND) {
            if (!inks.empty()) return;
            auto pixels = window_pixels(GetActiveWindow());
            for (const part& p : r.parts) inks.push_back(ink_in(pixels, p.where));
        });
        ASSERT_EQ(inks.size(), r.parts.size());
        for (std::size_t i = 0; i < inks.size(); ++i) {
            const box& wine = r.parts[i].wine_ink;
            EXPECT_LE(std::abs(inks[i].left - wine.left), 1) << r.text << " part " << i;
            EXPECT_LE(std::abs(inks[i].top - wine.top), 1) << r.text << " part " << i;
            EXPECT_LE(std::abs(inks[i].right - wine.right), 1) << r.text << " part " << i;
            EXPECT_LE(std::abs(inks[i].bottom - wine.bottom), 1) << r.text << " part " << i;
        }
    }
}

// MB_RIGHT: a short line ends where the widest one does.
TEST_F(message_box_test, right_aligns_its_lines_with_mb_right) {
    using vuro::raster::box;
    std::vector<int> rights;
    for (UINT align : {0u, static_cast<UINT>(MB_RIGHT)}) {
        HWND owner = create_shown_drawing_window();
        box inks[2];
        ask(owner, {static_cast<UINT>(MB_OK | align)}, "wait 200; key enter",
            "A much longer first line\nShort", [&](HWND) {
                auto pixels = window_pixels(GetActiveWindow());
                // The two 13-pixel lines from client (14, 8), the client at (3, 22).
                inks[0] = ink_in(pixels, {17, 30, pixels.width - 3, 43});
                inks[1] = ink_in(pixels, {17, 43, pixels.width - 3, 56});
            });
        rights.push_back(inks[1].right - inks[0].right);
        if (!align) {
            EXPECT_LE(std::abs(inks[1].left - inks[0].left), 1) << "both start together";
        }
    }
    EXPECT_LT(rights[0], -40) << "left-aligned, the short line ends well before the long one";
    EXPECT_LE(std::abs(rights[1]), 1) << "right-aligned, both end together";
}

TEST_F(message_box_test, refuses_a_dead_owner_and_an_unknown_button_set) {
    HWND dead = create();
    DestroyWindow(dead);
    auto windows = z_order().size();
    SetLastError(0);
    EXPECT_EQ(MessageBoxA(dead, "text", "caption", MB_OK), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    SetLastError(0);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", 7), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(z_order().size(), windows);
}

TEST_F(message_box_test, shows_no_text_and_a_huge_text_within_the_screen) {
    HWND owner = create_shown_drawing_window();
    hook = nullptr;
    auto empty = ask(owner, {MB_OK}, "wait 100; key enter", nullptr);
    EXPECT_EQ(empty.answers, std::vector<int>{IDOK});

    std::string huge(1 << 20, 'x');
    for (std::size_t i = 9; i < huge.size(); i += 10) huge[i] = ' ';
    HWND second = create_shown_drawing_window();
    auto big = ask(second, {MB_OKCANCEL | MB_ICONHAND}, "wait 100; key escape", huge.c_str());
    EXPECT_EQ(big.answers, std::vector<int>{IDCANCEL});
    EXPECT_GE(big.box_rect.left, 0);
    EXPECT_GE(big.box_rect.top, 0);
    EXPECT_LE(big.box_rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(big.box_rect.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(message_box_test, a_null_caption_reads_error) {
    HWND owner = create_shown_drawing_window();
    auto seen = ask(owner, {MB_OK}, "wait 100; key enter", "text", nullptr, owner, nullptr);
    EXPECT_EQ(seen.box_title, "Error");
    EXPECT_EQ(seen.answers, std::vector<int>{IDOK});
}

TEST_F(message_box_test, a_quit_message_ends_the_box_and_waits_for_the_program) {
    HWND owner = create_shown_drawing_window();
    bool quit_posted = false;
    auto seen = ask(owner, {MB_OKCANCEL}, "wait 300", "Quit?", [&](HWND) {
        if (!quit_posted) PostQuitMessage(42);
        quit_posted = true;
    });
    // The box answers as its close button, the owner is enabled again (Wine leaves it
    // disabled), and the quit waits for the program's own loop.
    EXPECT_EQ(seen.answers, std::vector<int>{IDCANCEL});
    EXPECT_TRUE(seen.owner_enabled_after);
    EXPECT_TRUE(seen.quit_waiting);
    EXPECT_EQ(seen.quit_code, 42u);
}

TEST_F(message_box_test, an_owner_destroyed_meanwhile_leaves_the_box_answerable) {
    HWND owner = create_shown_drawing_window();
    bool destroyed = false;
    auto seen = ask(owner, {MB_OK, MB_YESNO}, "wait 200; key enter", "Still here?", [&](HWND w) {
        if (!destroyed) DestroyWindow(w);
        destroyed = true;
    });
    // The open box still answers; the next one, for the dead owner, is refused.
    EXPECT_EQ(seen.answers, (std::vector<int>{IDOK, 0}));
    EXPECT_FALSE(IsWindow(owner));
}

} // namespace
