#include "user/frame/caption_title.h"

#include "text/cp1252_encode.h"
#include "text/text_decode.h"
#include "text/text_draw.h"

#include <windows.h>

#include <array>
#include <memory>
#include <span>

namespace vuro::user {

namespace {

// The caption's font reads the title's bytes in the ANSI code page.
constexpr std::uint8_t caption_charset = ANSI_CHARSET;

bool continuation(unsigned char c) {
    return (c >> 6) == 0x2;
}

bool valid_utf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t follow = c < 0x80           ? 0
                        : (c >> 5) == 0x6  ? 1
                        : (c >> 4) == 0xe  ? 2
                        : (c >> 3) == 0x1e ? 3
                                           : 4;
        if (follow > 3) return false;
        for (size_t k = 1; k <= follow; ++k)
            if (i + k >= text.size() || !continuation(static_cast<unsigned char>(text[i + k])))
                return false;
        i += 1 + follow;
    }
    return true;
}

bool plain_ascii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void append_utf8(std::string& out, char32_t c) {
    auto byte = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// The first `bytes` bytes of the text, or fewer so as not to end inside a UTF-8 character.
std::string start_of(const std::string& text, std::size_t bytes) {
    if (bytes >= text.size()) return text;
    std::size_t end = bytes;
    for (int step = 0; step < 3 && end > 0 && continuation(static_cast<unsigned char>(text[end]));
         ++step)
        --end;
    if (continuation(static_cast<unsigned char>(text[end]))) end = bytes; // not UTF-8 there
    return text.substr(0, end);
}

// Held for the life of the process, whatever the font set lets go; never destroyed, since exit
// handlers still draw frames.
const text::font* caption_font() {
    static const auto& font = *new std::shared_ptr<const text::font>([] {
        text::font_request request;
        request.height = -11;
        request.weight = FW_BOLD;
        request.charset = caption_charset;
        request.pitch_and_family = VARIABLE_PITCH | FF_SWISS;
        request.face_name = "sans-serif";
        return text::fonts().find(request);
    }());
    return font.get();
}

} // namespace

std::string displayable_title(const std::string& title) {
    if (plain_ascii(title) || !valid_utf8(title)) return title;
    return text::encode_cp1252(title);
}

std::string title_in_utf8(const std::string& title) {
    // Each byte of the title is at least one byte of UTF-8: this start is enough.
    std::string start = start_of(title, most_desktop_title_bytes);
    if (plain_ascii(start)) return start;
    std::string bytes = displayable_title(start);
    auto characters = text::decode_text(text::code_page_of_charset(caption_charset), bytes.data(),
                                        static_cast<int>(bytes.size()));
    std::string utf8;
    for (char32_t c : characters) append_utf8(utf8, c);
    return start_of(utf8, most_desktop_title_bytes);
}

std::string caption_part(const std::string& title, int width) {
    const text::font* font = caption_font();
    if (!font || width <= 0) return {};
    // Most characters are several pixels wide: a first guess of one byte a pixel is nearly always
    // enough; a start of characters without width is taken four times as long until it is.
    for (std::size_t take = static_cast<std::size_t>(width) + 1; take < title.size(); take *= 4) {
        std::string part = start_of(title, take);
        std::string bytes = displayable_title(part);
        if (text::text_extent(*font, bytes.data(), static_cast<int>(bytes.size())).width > width)
            return part;
    }
    return title;
}

void draw_title(raster::surface_view target, const raster::box& band, const std::string& title,
                raster::pixel colour) {
    const text::font* font = caption_font();
    if (!font || band.empty()) return;
    std::string bytes = displayable_title(caption_part(title, static_cast<int>(band.width())));
    text::text_style style;
    style.align = TA_LEFT | TA_TOP;
    style.opaque = false;
    style.text_colour = colour;
    int height = text::text_extent(*font, bytes.data(), static_cast<int>(bytes.size())).height;
    int y = band.top + static_cast<int>(band.height() - height) / 2;
    std::array<raster::box, 1> clip{band};
    text::draw_text(target, std::span<const raster::box>(clip), *font, band.left, y, bytes.data(),
                    static_cast<int>(bytes.size()), style);
}

} // namespace vuro::user
