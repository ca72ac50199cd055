// Where the parts of a message box go: its buttons for the type word, the text wrapped into
// lines, the icon, and the client size, from the measurements of the message font. Pure
// functions: the window draws and hit-tests what they give.
#pragma once

#include "raster/surface.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::user {

enum class box_icon { none, hand, question, exclamation, asterisk };

struct box_button {
    int id = 0;          // IDOK ... IDCONTINUE: the answer it gives
    const char* label;   // with '&' before the underlined letter
    raster::box place{}; // client coordinates
};

// The buttons of a type word, in order, or nothing for a button set that does not exist. MB_HELP
// adds Help after the others, as wide as they are: it answers nothing.
std::optional<std::vector<box_button>> buttons_of(UINT type);
box_icon icon_of(UINT type);
// The letter a label underlines, in upper case; 0 for none.
char mnemonic_of(const char* label);
// The label as drawn: without its '&'.
std::string shown_label(const char* label);

// One line of the wrapped text: a run of its bytes.
struct wrapped_line {
    std::size_t start = 0;
    std::size_t length = 0;
};

struct font_measure {
    std::function<int(std::string_view)> width; // the extent of a run of bytes without tabs
    int line_height = 0;
    int tab_width = 0; // between tab stops: eight average characters; 0 measures tabs as bytes
};

// A run of a line between tabs and where it starts: tabs move on to the next tab stop.
struct tab_piece {
    std::size_t start = 0; // in the run
    std::size_t length = 0;
    int x = 0;
};
std::vector<tab_piece> tab_pieces(std::string_view run, const font_measure& font);
// The extent of a run with its tabs expanded.
int run_extent(std::string_view run, const font_measure& font);

// Breaks the text into lines at line feeds (a carriage return before one goes with it) and at
// spaces where a line would grow wider than `wrap_width`; a word wider than that stays whole.
// Stops after `most_lines`. `widest` receives the widest line's extent, a space it was broken at
// included.
std::vector<wrapped_line> wrap_text(std::string_view text, const font_measure& font, int wrap_width,
                                    std::size_t most_lines, int& widest);

// The most room a box may take.
struct box_limit {
    int width = 0;
    int height = 0;
};

struct box_layout {
    int client_width = 0;
    int client_height = 0;
    raster::box icon{}; // empty without an icon
    raster::box text{}; // the lines' area; each line is line_height high from its top
    std::vector<wrapped_line> lines;
    std::vector<box_button> buttons;
};

// The layout of a box whose frame is `frame_width` wider than its client area (the button row is
// centred on the whole window), within `most_client` (the lines that do not fit are left out, a
// line too wide is cut at the right), though never narrower than its buttons.
box_layout lay_out_box(std::string_view text, box_icon icon, std::vector<box_button> buttons,
                       const font_measure& font, int frame_width, box_limit most_client);

} // namespace vuro::user
