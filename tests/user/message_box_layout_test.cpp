// The message box layout against boxes measured under Wine: with the extents of Wine's message
// font for the labels and words, the layout gives Wine's client sizes and places.
#include "user/dialogs/message_box_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace vuro::user;
using vuro::raster::box;

// Extents of the message font under Wine (13-pixel lines): whole labels as measured, other
// runs at 3 pixels an 'i', 4 a space and 6 any other byte.
int wine_extent(std::string_view run) {
    static const std::map<std::string, int, std::less<>> measured = {
        {"OK", 16},    {"Cancel", 38}, {"Yes", 20},       {"No", 16},       {"Abort", 32},
        {"Retry", 30}, {"Ignore", 36}, {"Try Again", 55}, {"Continue", 48}, {"Hi", 12}};
    if (auto found = measured.find(run); found != measured.end()) return found->second;
    int width = 0;
    for (char c : run) width += c == 'i' ? 3 : c == ' ' ? 4 : 6;
    return width;
}

const font_measure wine_font{wine_extent, 13, 48}; // tab stops every 8 average characters
constexpr int wine_frame = 6;                      // a dialog frame of 3 pixels a side
constexpr box_limit screen{1280 - 6, 1024 - 25};

std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += i ? " ii" : "ii";
    return text;
}

struct measured_box {
    const char* what;
    std::string text;
    UINT type;
    int width, height;      // client size
    box first_button;       // client coordinates
    int second_button_left; // -1: a single button
    int text_left, text_top, text_height;
    int lines;
    int last_button_left = -1; // of three buttons or more
};

void PrintTo(const measured_box& tested, std::ostream* out) {
    *out << tested.what;
}

class message_box_layout : public ::testing::TestWithParam<measured_box> {};

TEST_P(message_box_layout, gives_the_sizes_and_places_measured_under_wine) {
    const measured_box& m = GetParam();
    auto buttons = buttons_of(m.type);
    ASSERT_TRUE(buttons);
    box_layout layout =
        lay_out_box(m.text, icon_of(m.type), *buttons, wine_font, wine_frame, screen);
    EXPECT_EQ(layout.client_width, m.width);
    EXPECT_EQ(layout.client_height, m.height);
    EXPECT_EQ(layout.buttons.front().place, m.first_button);
    if (m.second_button_left >= 0) {
        EXPECT_EQ(layout.buttons[1].place.left, m.second_button_left);
    }
    if (m.last_button_left >= 0) {
        EXPECT_EQ(layout.buttons.back().place.left, m.last_button_left);
    }
    EXPECT_EQ(layout.text.left, m.text_left);
    EXPECT_EQ(layout.text.top, m.text_top);
    EXPECT_EQ(layout.text.height(), m.text_height);
    EXPECT_EQ(static_cast<int>(layout.lines.size()), m.lines);
    EXPECT_EQ(layout.icon.empty(), (m.type & MB_ICONMASK) == 0);
}

const measured_box wine_boxes[] = {
    {"ok", "Hi", MB_OK, 100, 63, {27, 29, 79, 55}, -1, 14, 8, 13, 1},
    {"ok_cancel", "Hi", MB_OKCANCEL, 241, 63, {35, 29, 111, 55}, 136, 14, 8, 13, 1},
    {"yes_no_question",
     "Is it?",
     MB_YESNO | MB_ICONQUESTION,
     169,
     82,
     {27, 48, 79, 74},
     96,
     60,
     17,
     13,
     1},
    {"yes_no_cancel", "Hi", MB_YESNOCANCEL, 342, 63, {35, 29, 111, 55}, 136, 14, 8, 13, 1},
    {"abort_retry_ignore",
     "Hi",
     MB_ABORTRETRYIGNORE | MB_ICONERROR,
     326,
     82,
     {34, 48, 106, 74},
     130,
     60,
     17,
     13,
     1},
    {"cancel_try_continue",
     "Hi",
     MB_CANCELTRYCONTINUE,
     488,
     63,
     {46, 29, 156, 55},
     192,
     14,
     8,
     13,
     1},
    // 88 words wrap into lines of 30: a line's extent counts the space it breaks at.
    {"wrapped", words(88), MB_OK, 328, 89, {141, 55, 193, 81}, -1, 14, 8, 39, 3},
    // Taller than the icon: the icon is centred on the text.
    {"wrapped_with_icon",
     words(88),
     MB_OK | MB_ICONQUESTION,
     374,
     89,
     {164, 55, 216, 81},
     -1,
     60,
     8,
     39,
     3},
    {"line_feeds",
     "Line one\nLine two\n\nLine four",
     MB_OK,
     100,
     102,
     {27, 68, 79, 94},
     -1,
     14,
     8,
     52,
     4},
    {"no_text", "", MB_OK, 100, 50, {27, 16, 79, 42}, -1, 14, 8, 0, 0},
    // MB_HELP: Help after the others, as wide as they are.
    {"ok_help", "Hi", MB_OK | MB_HELP, 169, 63, {27, 29, 79, 55}, 96, 14, 8, 13, 1},
    {"yes_no_cancel_help_question",
     "Hi",
     MB_YESNOCANCEL | MB_HELP | MB_ICONQUESTION,
     443,
     82,
     {35, 48, 111, 74},
     136,
     60,
     17,
     13,
     1,
     338},
    {"cancel_try_continue_help",
     "Hi",
     MB_CANCELTRYCONTINUE | MB_HELP,
     634,
     63,
     {46, 29, 156, 55},
     192,
     14,
     8,
     13,
     1,
     484},
};

INSTANTIATE_TEST_SUITE_P(wine, message_box_layout, ::testing::ValuesIn(wine_boxes),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(message_box_layout, keeps_a_huge_text_within_the_screen) {
    std::string huge(1 << 20, 'w');
    for (std::size_t i = 7; i < huge.size(); i += 8) huge[i] = ' ';
    box_layout layout =
        lay_out_box(huge, box_icon::hand, *buttons_of(MB_OK), wine_font, wine_frame, {1018, 743});
    EXPECT_LE(layout.client_width, 1018);
    EXPECT_LE(layout.client_height, 743);
    EXPECT_LE(layout.text.bottom, layout.buttons.front().place.top);
    EXPECT_EQ(layout.lines.size(), static_cast<std::size_t>((743 - 3 * 8 - 26) / 13));

    // One word wider than the screen: cut at the right, the buttons still in the box.
    box_layout word = lay_out_box(std::string(200000, 'w'), box_icon::none, *buttons_of(MB_YESNO),
                                  wine_font, wine_frame, {1018, 743});
    EXPECT_EQ(word.client_width, 1018);
    EXPECT_EQ(word.lines.size(), 1u);
    EXPECT_LE(word.buttons.back().place.right, word.client_width);
}

TEST(message_box_layout, expands_tabs_to_the_next_stop) {
    struct row {
        const char* run;
        int extent;
        std::vector<int> piece_x;
    } rows[] = {
        {"Tab\there", 48 + 24, {0, 48}},  {"\tx", 48 + 6, {0, 48}}, {"a\t\tb", 96 + 6, {0, 48, 96}},
        {"wwwwwwww\tx", 96 + 6, {0, 96}}, // a piece of 48 pixels ends on a stop: the next one
        {"no tabs", 6 * 6 + 4, {0}},
    };
    for (const row& r : rows) {
        EXPECT_EQ(run_extent(r.run, wine_font), r.extent) << r.run;
        std::vector<int> xs;
        for (const tab_piece& piece : tab_pieces(r.run, wine_font)) xs.push_back(piece.x);
        EXPECT_EQ(xs, r.piece_x) << r.run;
    }
}

TEST(message_box_layout, knows_the_button_sets_and_their_letters) {
    EXPECT_FALSE(buttons_of(7));
    EXPECT_FALSE(buttons_of(0xF));
    auto ari = *buttons_of(MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_DEFBUTTON3);
    ASSERT_EQ(ari.size(), 3u);
    EXPECT_EQ(ari[2].id, IDIGNORE);
    EXPECT_EQ(mnemonic_of(ari[2].label), 'I');
    EXPECT_EQ(shown_label(ari[2].label), "Ignore");
    EXPECT_EQ(mnemonic_of("OK"), 0);
    auto with_help = *buttons_of(MB_YESNO | MB_HELP);
    ASSERT_EQ(with_help.size(), 3u);
    EXPECT_EQ(with_help[2].id, IDHELP);
    EXPECT_EQ(shown_label(with_help[2].label), "Help");
    EXPECT_EQ(mnemonic_of(with_help[2].label), 0);
    EXPECT_EQ(icon_of(MB_ICONWARNING), box_icon::exclamation);
    EXPECT_EQ(icon_of(0x80), box_icon::none);
}

} // namespace
