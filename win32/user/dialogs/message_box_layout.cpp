#include "user/dialogs/message_box_layout.h"

#include <algorithm>

namespace vuro::user {

namespace {

constexpr int side_margin = 14; // left of the icon or text, right of the text
constexpr int spacing = 8;      // above the text, between text and buttons, below them
constexpr int icon_size = 32;   // the icon's square
constexpr int text_after_icon = 60;
constexpr int wrap_width = 305; // the widest a wrapped line grows
constexpr int button_height = 26;
constexpr int least_button_width = 52;

} // namespace

namespace {

std::optional<std::vector<box_button>> answer_buttons_of(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return std::vector<box_button>{{IDOK, "OK"}};
    case MB_OKCANCEL:
        return std::vector<box_button>{{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return std::vector<box_button>{
            {IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return std::vector<box_button>{{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return std::vector<box_button>{{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return std::vector<box_button>{{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE:
        return std::vector<box_button>{
            {IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::vector<box_button>> buttons_of(UINT type) {
    auto buttons = answer_buttons_of(type);
    if (buttons && (type & MB_HELP)) buttons->push_back({IDHELP, "Help"});
    return buttons;
}

box_icon icon_of(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return box_icon::hand;
    case MB_ICONQUESTION:
        return box_icon::question;
    case MB_ICONEXCLAMATION:
        return box_icon::exclamation;
    case MB_ICONASTERISK:
        return box_icon::asterisk;
    default:
        return box_icon::none;
    }
}

char mnemonic_of(const char* label) {
    for (const char* c = label; *c; ++c)
        if (*c == '&' && c[1]) {
            char letter = c[1];
            return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
    return 0;
}

std::string shown_label(const char* label) {
    std::string shown;
    for (const char* c = label; *c; ++c)
        if (*c != '&') shown += *c;
    return shown;
}

std::vector<tab_piece> tab_pieces(std::string_view run, const font_measure& font) {
    std::vector<tab_piece> pieces;
    int x = 0;
    for (std::size_t at = 0;;) {
        std::size_t tab = font.tab_width > 0 ? run.find('\t', at) : std::string_view::npos;
        std::size_t end = std::min(tab, run.size());
        pieces.push_back({at, end - at, x});
        x += font.width(run.substr(at, end - at));
        if (tab == std::string_view::npos) break;
        x = (x / font.tab_width + 1) * font.tab_width;
        at = tab + 1;
    }
    return pieces;
}

int run_extent(std::string_view run, const font_measure& font) {
    auto pieces = tab_pieces(run, font);
    const tab_piece& last = pieces.back();
    return last.x + font.width(run.substr(last.start, last.length));
}

std::vector<wrapped_line> wrap_text(std::string_view text, const font_measure& font, int wrap,
                                    std::size_t most_lines, int& widest) {
    std::vector<wrapped_line> lines;
    widest = 0;
    std::size_t at = 0;
    while (at <= text.size() && lines.size() < most_lines) {
        std::size_t feed = text.find('\n', at);
        std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::size_t visible_end = end > at && text[end - 1] == '\r' ? end - 1 : end;
        // Words are added while the line stays within the wrap width; the first always goes in.
        std::size_t line_start = at;
        while (lines.size() < most_lines) {
            std::size_t taken = line_start;
            for (std::size_t next = line_start; next <= visible_end;) {
                std::size_t space = text.find(' ', next);
                std::size_t word_end = std::min(space, visible_end);
                int width = run_extent(text.substr(line_start, word_end - line_start), font);
                if (taken != line_start && width > wrap) break;
                taken = word_end;
                if (word_end >= visible_end) break;
                next = word_end + 1;
            }
            bool rest = taken < visible_end;
            lines.push_back({line_start, taken - line_start});
            std::size_t measured = taken - line_start + (rest ? 1 : 0);
            widest = std::max(widest, run_extent(text.substr(line_start, measured), font));
            if (!rest) break;
            line_start = taken + 1; // the space a line breaks at belongs to no line
        }
        if (feed == std::string_view::npos) break;
        at = feed + 1;
    }
    return lines;
}

box_layout lay_out_box(std::string_view text, box_icon icon, std::vector<box_button> buttons,
                       const font_measure& font, int frame_width, box_limit most_client) {
    box_layout layout;
    const bool has_icon = icon != box_icon::none;
    const int text_left = has_icon ? text_after_icon : side_margin;

    // As many lines as the tallest box holds, so that a huge text costs no more than that.
    const int line_height = std::max(font.line_height, 1);
    const int room = most_client.height - 3 * spacing - button_height;
    const std::size_t most_lines = static_cast<std::size_t>(std::max(room / line_height, 0));
    int text_width = 0;
    layout.lines = text.empty() ? std::vector<wrapped_line>{}
                                : wrap_text(text, font, wrap_width, most_lines, text_width);
    const int text_height = static_cast<int>(layout.lines.size()) * line_height;

    int label_width = 0;
    for (const box_button& b : buttons)
        label_width = std::max(label_width, font.width(shown_label(b.label)));
    const int button_width = std::max(least_button_width, 2 * label_width);
    const int gap = button_width / 3;
    const int count = static_cast<int>(buttons.size());
    const int row = count * button_width + (count - 1) * gap;

    layout.client_width = std::min(std::max(text_left + text_width, row + 2 * gap) + side_margin,
                                   std::max(most_client.width, row + 2 * gap + side_margin));
    const int body = std::max(text_height, has_icon ? icon_size : 0);
    int text_top = spacing, icon_top = spacing;
    if (has_icon && text_height < icon_size) text_top += (icon_size - text_height) / 2;
    if (has_icon && text_height > icon_size) icon_top += (text_height - icon_size) / 2;
    if (has_icon)
        layout.icon = {side_margin, icon_top, side_margin + icon_size, icon_top + icon_size};
    layout.text = {text_left, text_top, layout.client_width - side_margin, text_top + text_height};

    const int buttons_top = spacing + body + spacing;
    int left = (layout.client_width + frame_width - row) / 2;
    for (box_button& b : buttons) {
        b.place = {left, buttons_top, left + button_width, buttons_top + button_height};
        left += button_width + gap;
    }
    layout.buttons = std::move(buttons);
    layout.client_height = buttons_top + button_height + spacing;
    return layout;
}

} // namespace vuro::user
