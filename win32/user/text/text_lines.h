// DrawTextA's layout, apart from any DC: the text cut into lines (at line ends, and where words
// wrap), '&' prefixes taken out and remembered, tabs expanded, the last line of a paragraph
// shortened with an ellipsis. Widths come from a measure that the caller gives, in the DC's
// logical units.
#pragma once

#include "text/text_decode.h"

#include <functional>
#include <string>
#include <vector>

namespace vuro::user {

// For `count` bytes, the width of the text up to the end of the character each byte belongs to
// (GetTextExtentExPointA's partial extents).
using partial_extents = std::function<std::vector<int>(const char* bytes, int count)>;

struct layout_rules {
    bool single_line = false;
    bool word_break = false;
    bool split_words = false; // a word wider than the line is split between characters
    bool prefixes = true;     // '&' marks the next character, "&&" is one '&'
    bool expand_tabs = false;
    int tab_width = 0;          // between tab stops, when tabs are expanded
    bool end_ellipsis = false;  // the end of the text shortened to fit, with "..."
    bool word_ellipsis = false; // any line that does not fit shortened so
    bool path_ellipsis = false; // the middle of a line replaced, keeping its last path part
    int width = 0;              // of the rectangle
    text::code_page page = text::code_page::western;
};

// A piece of a line drawn with one call: the text between tabs.
struct line_piece {
    std::string bytes;
    int x = 0; // from the line's start
};

struct text_line {
    std::vector<line_piece> pieces;
    int width = 0;
    int underline_left = 0;   // of the prefixed character, from the line's start
    int underline_right = -1; // beyond underline_left when the line has a prefixed character
    bool shortened = false;   // an ellipsis stands for some of its text
};

// Lays out `count` bytes.
std::vector<text_line> lay_out_lines(const char* bytes, int count, const layout_rules& rules,
                                     const partial_extents& measure);

} // namespace vuro::user
