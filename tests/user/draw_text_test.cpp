// DrawTextA on a memory DC with DejaVu Sans Mono at an em of 16 (10 pixels a character, lines
// of 19) and IPA Mincho at an em of 16 (ASCII 8 pixels, kana 16, lines of 18). Returns and
// measured rectangles are those GDI gives with the same fonts, except where noted.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int canvas_width = 240;
constexpr int canvas_height = 160;

class text_canvas {
  public:
    explicit text_canvas(bool japanese = false)
        : dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateBitmap(canvas_width, canvas_height, 1, 32, nullptr)),
          font_(japanese ? CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0,
                                       FIXED_PITCH, "MS Mincho")
                         : CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                       FIXED_PITCH | FF_MODERN, "Courier New")) {
        SelectObject(dc_, bitmap_);
        SelectObject(dc_, font_);
        SetBkMode(dc_, TRANSPARENT);
        clear();
    }
    ~text_canvas() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        DeleteObject(font_);
    }
    text_canvas(const text_canvas&) = delete;
    text_canvas& operator=(const text_canvas&) = delete;

    HDC dc() const { return dc_; }
    void clear() {
        RECT all{0, 0, canvas_width, canvas_height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The box around every pixel that is not white in rows [top, bottom); empty when none.
    RECT ink(int top = 0, int bottom = canvas_height) const {
        RECT box{canvas_width, canvas_height, 0, 0};
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < canvas_width; ++x) {
                if ((GetPixel(dc_, x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box.right > 0 ? box : RECT{};
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HFONT font_;
};

struct layout_case {
    const char* text;
    int width;
    UINT format;
    int height; // what DrawTextA returns, and the measured rectangle's height
    int measured_width;
};

void expect_measures(const text_canvas& c, const layout_case& k) {
    RECT r{10, 10, 10 + k.width, 110};
    EXPECT_EQ(DrawTextA(c.dc(), k.text, -1, &r, k.format | DT_CALCRECT), k.height) << k.text;
    EXPECT_EQ(r.left, 10) << k.text;
    EXPECT_EQ(r.top, 10) << k.text;
    EXPECT_EQ(r.right - r.left, k.measured_width) << k.text << " in " << k.width;
    EXPECT_EQ(r.bottom - r.top, k.height) << k.text << " in " << k.width;
}

TEST(draw_text, measures_lines_breaks_prefixes_and_tabs) {
    const layout_case cases[] = {
        {"Hello", 100, 0, 19, 50},
        {"Hello", 100, DT_CENTER | DT_SINGLELINE, 19, 50}, // measured from the left all the same
        {"ab\r\ncd\nef\rgh", 200, 0, 76, 20},              // CR LF, LF and CR each end a line
        {"ab\r\ncd\nef", 300, DT_SINGLELINE, 19, 90},      // on one line they are characters
        {"abc-def-ghi", 55, DT_WORDBREAK, 57, 40},         // breaks after hyphens
        {"   aaa bbb", 55, DT_WORDBREAK, 57, 30},          // the leading spaces make a line
        {"aaa bbb\nccc", 200, DT_WORDBREAK, 38, 70},
        {"abcdefghijkl mn", 55, DT_WORDBREAK, 38, 120}, // a long word is not split...
        {"abcdefghijkl mn", 55, DT_WORDBREAK | DT_EDITCONTROL, 57, 50}, // ...unless asked
        {"aaa bbbbb cc", 75, DT_WORDBREAK | DT_CENTER, 57, 50},
        {"a\tb", 300, DT_EXPANDTABS, 19, 90}, // stops every 8 average widths
        {"a\tb", 300, 0, 19, 30},             // else a tab is a character
        {"&File", 300, 0, 19, 40},
        {"a&&b", 300, 0, 19, 30},
        {"ab&", 300, 0, 19, 30}, // a lone final '&' is drawn
        {"&File", 300, DT_NOPREFIX, 19, 50},
        {"abcdefghij", 55, DT_END_ELLIPSIS, 19, 50}, // "ab..."
        {"abcde", 55, DT_END_ELLIPSIS, 19, 50},
        {"abcdefghij kl", 55, DT_END_ELLIPSIS | DT_WORDBREAK, 38, 100}, // not the last word
        // A line breaks where a word would pass the rectangle's edge, and is as wide as its
        // words: "aaa bbb" fits 70. (Wine also wants room for the space after the line's last
        // word, and counts it in the width: there 70 and 75 give four lines, 80 three lines
        // 80 wide. The documentation's rule is the one followed.)
        {"aaa bbb ccc ddd eee", 65, DT_WORDBREAK, 95, 30},
        {"aaa bbb ccc ddd eee", 70, DT_WORDBREAK, 57, 70},
        {"aaa bbb ccc ddd eee", 90, DT_WORDBREAK, 57, 70},
    };
    text_canvas c;
    for (const layout_case& k : cases) expect_measures(c, k);
}

TEST(draw_text, shortens_what_does_not_fit_with_an_ellipsis) {
    const char* path = "c:\\dir\\sub\\file.txt"; // 19 characters
    const layout_case cases[] = {
        {path, 200, DT_PATH_ELLIPSIS, 19, 190},          // fits: unchanged
        {path, 180, DT_PATH_ELLIPSIS, 19, 180},          // c:\dir...\file.txt
        {path, 140, DT_PATH_ELLIPSIS, 19, 140},          // c:...\file.txt
        {path, 120, DT_PATH_ELLIPSIS, 19, 120},          // ...\file.txt
        {path, 60, DT_PATH_ELLIPSIS, 19, 120},           // the last part is kept whole
        {"abcdefghijkl", 75, DT_PATH_ELLIPSIS, 19, 150}, // no backslash: all of it is the end
        {"defghijkl", 75, DT_WORD_ELLIPSIS | DT_WORDBREAK, 19, 70}, // defg...
        {"abc defghijkl mn", 75, DT_WORD_ELLIPSIS | DT_WORDBREAK, 57, 70},
        {"ab cdefghij", 75, DT_WORD_ELLIPSIS | DT_SINGLELINE, 19, 70}, // ab c...
        {"abcdefghij\nabcdefghij", 55, DT_END_ELLIPSIS, 38, 100},      // only the text's end
    };
    text_canvas c;
    for (const layout_case& k : cases) expect_measures(c, k);
}

TEST(draw_text, writes_the_shortened_text_back_when_asked) {
    struct modify_case {
        const char* text;
        int width;
        UINT format;
        const char* after;
    };
    const modify_case cases[] = {
        {"abcdefghij", 55, DT_END_ELLIPSIS | DT_MODIFYSTRING, "ab..."},
        {"c:\\dir\\sub\\file.txt", 120, DT_PATH_ELLIPSIS | DT_MODIFYSTRING, "...\\file.txt"},
        {"abcde", 55, DT_END_ELLIPSIS | DT_MODIFYSTRING, "abcde"},
        {"abcdefghij", 55, DT_END_ELLIPSIS, "abcdefghij"}, // not asked
    };
    text_canvas c;
    for (const modify_case& k : cases) {
        char buffer[64] = {};
        std::strcpy(buffer, k.text);
        RECT r{10, 10, 10 + k.width, 110};
        DrawTextA(c.dc(), buffer, -1, &r, k.format);
        EXPECT_STREQ(buffer, k.after) << k.text;
    }
}

TEST(draw_text, breaks_japanese_text_between_any_characters_but_never_inside_one) {
    const layout_case cases[] = {
        // ten hiragana in 56: 3, 3, 3 and 1
        {"\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1", 56,
         DT_WORDBREAK, 72, 48},
        {"abc\x82\xa0\x82\xa2\x82\xa4"
         "def",
         64, DT_WORDBREAK, 36, 56}, // abcあい / うdef
        {"\x82\xa0\x82\xa2\x82\xa4\x81\x42\x82\xa6", 56, DT_WORDBREAK, 36, 48}, // あい / う。え
        {"ab cd\x82\xa0\x82\xa2", 40, DT_WORDBREAK, 36, 40},                    // ab cd / あい
        // Small kana, the long vowel mark, closing brackets and punctuation never start a line
        // (あい / うっ); an opening bracket may (あいう / 「).
        {"\x82\xa0\x82\xa2\x82\xa4\x82\xc1", 56, DT_WORDBREAK, 36, 32},
        {"\x82\xa0\x82\xa2\x82\xa4\x81\x5b", 56, DT_WORDBREAK, 36, 32},
        {"\x82\xa0\x82\xa2\x82\xa4\x83\x62", 56, DT_WORDBREAK, 36, 32},
        {"\x82\xa0\x82\xa2\x82\xa4\x81\x76", 56, DT_WORDBREAK, 36, 32},
        {"\x82\xa0\x82\xa2\x82\xa4\x81\x75", 56, DT_WORDBREAK, 36, 48},
        {"\x82\xa0\x82\xa2\x82\xa4)\x82\xa6", 48, DT_WORDBREAK, 36, 40},
        {"\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8", 70, DT_END_ELLIPSIS, 18, 56}, // あい...
    };
    text_canvas c(true);
    for (const layout_case& k : cases) expect_measures(c, k);
    // A font of the default charset reports ANSI, yet its text is read in the system's code
    // page, as TextOutA reads it: the same face lays the lines out the same way.
    HFONT default_charset = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                        FIXED_PITCH, "IPAMincho");
    HGDIOBJ old = SelectObject(c.dc(), default_charset);
    for (const layout_case& k : cases) expect_measures(c, k);
    SelectObject(c.dc(), old);
    DeleteObject(default_charset);
}

TEST(draw_text, places_lines_by_the_alignment_flags_and_returns_the_height) {
    struct place_case {
        UINT format;
        int rect_height;
        int returned;
        int ink_left; // of "Hello", whose ink starts a pixel into its cell
        int ink_top;  // three rows into it
    };
    const place_case cases[] = {
        {0, 100, 19, 11, 13},
        {DT_CENTER, 101, 19, 36, 13},
        {DT_RIGHT, 100, 19, 61, 13},
        {DT_SINGLELINE | DT_VCENTER, 100, 60, 11, 54}, // the offset of the text's bottom
        {DT_SINGLELINE | DT_VCENTER, 101, 60, 11, 54},
        {DT_SINGLELINE | DT_BOTTOM, 100, 100, 11, 94},
        {DT_VCENTER, 100, 19, 11, 13}, // only single lines are centred
    };
    text_canvas c;
    for (const place_case& k : cases) {
        c.clear();
        RECT r{10, 10, 110, 10 + k.rect_height};
        EXPECT_EQ(DrawTextA(c.dc(), "Hello", 5, &r, k.format), k.returned) << k.format;
        const RECT ink = c.ink();
        EXPECT_NEAR(ink.left, k.ink_left, 1) << k.format;
        EXPECT_NEAR(ink.top, k.ink_top, 1) << k.format;
    }
}

TEST(draw_text, clips_to_the_rectangle_unless_told_not_to) {
    text_canvas c;
    RECT r{10, 10, 65, 20};
    DrawTextA(c.dc(), "abcdefghij", -1, &r, 0);
    RECT ink = c.ink();
    EXPECT_LE(ink.right, 65);
    EXPECT_LE(ink.bottom, 20);
    c.clear();
    DrawTextA(c.dc(), "abcdefghij", -1, &r, DT_NOCLIP);
    ink = c.ink();
    EXPECT_GE(ink.right, 105);
    EXPECT_GE(ink.bottom, 25);
    // Lines that would start below the rectangle are not drawn, and not counted.
    c.clear();
    RECT low{10, 10, 100, 20};
    EXPECT_EQ(DrawTextA(c.dc(), "ab\ncd\nef", -1, &low, 0), 19);
    EXPECT_EQ(c.ink(30, canvas_height).right, 0);
}

TEST(draw_text, underlines_the_prefixed_character_a_row_below_the_baseline) {
    struct prefix_case {
        const char* text;
        UINT format;
        bool text_drawn;
        bool underlined;
        int underline_left;
    };
    // DT_HIDEPREFIX and DT_PREFIXONLY as documented (Wine draws both as if they were not set).
    const prefix_case cases[] = {
        {"&File", 0, true, true, 10},
        {"Fi&le", 0, true, true, 30},
        {"&File", DT_HIDEPREFIX, true, false, 0},
        {"&File", DT_PREFIXONLY, false, true, 10},
        {"&File", DT_NOPREFIX, true, false, 0},
    };
    text_canvas c;
    const int underline_row = 10 + 15 + 1; // top + ascent + 1
    for (const prefix_case& k : cases) {
        c.clear();
        RECT r{10, 10, 200, 100};
        DrawTextA(c.dc(), k.text, -1, &r, k.format);
        const RECT bar = c.ink(underline_row, underline_row + 1);
        const RECT glyphs = c.ink(0, underline_row - 2);
        EXPECT_EQ(glyphs.right > 0, k.text_drawn) << k.text << " " << k.format;
        EXPECT_EQ(bar.right > 0, k.underlined) << k.text << " " << k.format;
        if (k.underlined) {
            EXPECT_EQ(bar.left, k.underline_left) << k.text;
            EXPECT_EQ(bar.right, k.underline_left + 9) << k.text; // a pixel short of the cell
        }
    }
}

TEST(draw_text, answers_bad_arguments_as_win32_does) {
    text_canvas c;
    RECT r{10, 10, 110, 110};
    SetLastError(0);
    EXPECT_EQ(DrawTextA(nullptr, "a", 1, &r, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DrawTextA(c.dc(), nullptr, 3, &r, 0), 0);
    EXPECT_EQ(DrawTextA(c.dc(), "abc", 3, nullptr, 0), 0);
    EXPECT_EQ(DrawTextA(c.dc(), "abc", 0, &r, 0), 0);
    EXPECT_EQ(DrawTextA(c.dc(), "abc", -5, &r, 0), 19); // any negative count: up to the NUL
    RECT empty{10, 10, 110, 110};
    EXPECT_EQ(DrawTextA(c.dc(), "", -1, &empty, DT_CALCRECT), 19);
    EXPECT_EQ(empty.right, 10);
    EXPECT_EQ(empty.bottom, 10);
    // With DT_TABSTOP the second byte is the tab stop, not DT_CALCRECT and its neighbours.
    c.clear();
    RECT tabbed{10, 10, 300, 110};
    EXPECT_EQ(DrawTextA(c.dc(), "a\tb", -1, &tabbed, DT_EXPANDTABS | DT_TABSTOP | (4 << 8)), 19);
    EXPECT_NEAR(c.ink().right, 59, 1); // b after a stop of 4 average widths
    EXPECT_EQ(tabbed.right, 300);
}

// The columns where ink starts, left to right, in rows [10, 30).
std::vector<int> ink_columns(const text_canvas& c) {
    std::vector<int> starts;
    bool inside = false;
    for (int x = 0; x < canvas_width; ++x) {
        bool any = false;
        for (int y = 10; y < 30 && !any; ++y) any = (GetPixel(c.dc(), x, y) & 0xFFFFFF) != 0xFFFFFF;
        if (any && !inside) starts.push_back(x);
        inside = any;
    }
    return starts;
}

TEST(tabbed_text, puts_each_piece_at_the_next_tab_stop_from_the_origin) {
    const INT one[1] = {25};
    const INT two[2] = {30, 70};
    const INT right[2] = {30, -90};
    struct tab_case {
        const char* text;
        int stop_count;
        const INT* stops;
        int origin;
        int width;               // from x = 10
        std::vector<int> pieces; // where each character's ink starts, a pixel into its cell
    };
    const tab_case cases[] = {
        {"a\tb\tc", 0, nullptr, 10, 170, {11, 91, 171}}, // every 8 average widths
        {"a\tb\tc", 0, nullptr, 0, 160, {11, 81, 161}},
        {"a\tb\tc", 1, one, 10, 60, {11, 36, 61}},          // one stop: the spacing
        {"a\tb\tc\td", 2, two, 10, 170, {11, 41, 81, 171}}, // then every 8 widths
        {"a\tb\tc", 2, two, 0, 70, {11, 31, 71}},
        {"a\tbb\tc", 2, right, 10, 90, {11, 41, 51, 91}}, // c ends at the negative stop
        {"ab\t", 0, nullptr, 10, 80, {11, 21}},           // a final tab still moves on
        {"abc", 0, nullptr, 10, 30, {11, 21, 31}},
    };
    text_canvas c;
    for (const tab_case& k : cases) {
        c.clear();
        const LONG answer = TabbedTextOutA(c.dc(), 10, 10, k.text, int(std::strlen(k.text)),
                                           k.stop_count, k.stops, k.origin);
        EXPECT_EQ(LOWORD(answer), k.width) << k.text;
        EXPECT_EQ(HIWORD(answer), 19) << k.text;
        const std::vector<int> columns = ink_columns(c);
        ASSERT_EQ(columns.size(), k.pieces.size()) << k.text;
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_NEAR(columns[i], k.pieces[i], 1) << k.text << " " << i;
    }
    EXPECT_EQ(GetTabbedTextExtentA(c.dc(), "a\tb\tc", 5, 0, nullptr), DWORD((19 << 16) | 170));
    EXPECT_EQ(GetTabbedTextExtentA(c.dc(), "a\tb\tc\td", 7, 2, two), DWORD((19 << 16) | 170));
    EXPECT_EQ(TabbedTextOutA(c.dc(), 10, 10, "abc", 0, 0, nullptr, 0), 0);
    EXPECT_EQ(TabbedTextOutA(c.dc(), 10, 10, nullptr, 3, 0, nullptr, 0), 0);
    EXPECT_EQ(TabbedTextOutA(nullptr, 10, 10, "abc", 3, 0, nullptr, 0), 0);
    EXPECT_EQ(GetTabbedTextExtentA(nullptr, "abc", 3, 0, nullptr), 0u);
}

} // namespace
