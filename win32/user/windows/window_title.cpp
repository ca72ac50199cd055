#include "user/windows/window_title.h"

#include "text/cp1252_encode.h"
#include "text/text_decode.h"

namespace vuro::user {

namespace {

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

} // namespace

std::string utf8_start(const std::string& text, std::size_t bytes) {
    if (bytes >= text.size()) return text;
    std::size_t end = bytes;
    for (int step = 0; step < 3 && end > 0 && continuation(static_cast<unsigned char>(text[end]));
         ++step)
        --end;
    if (continuation(static_cast<unsigned char>(text[end]))) end = bytes; // not UTF-8 there
    return text.substr(0, end);
}

std::string displayable_title(const std::string& title) {
    if (plain_ascii(title) || !valid_utf8(title)) return title;
    return text::encode_cp1252(title);
}

std::string title_in_utf8(const std::string& title) {
    // Each byte of the title is at least one byte of UTF-8: this start is enough.
    std::string start = utf8_start(title, most_desktop_title_bytes);
    if (plain_ascii(start)) return start;
    std::string bytes = displayable_title(start);
    auto characters = text::decode_text(text::code_page_of_charset(title_charset), bytes.data(),
                                        static_cast<int>(bytes.size()));
    std::string utf8;
    for (char32_t c : characters) append_utf8(utf8, c);
    return utf8_start(utf8, most_desktop_title_bytes);
}

} // namespace vuro::user
