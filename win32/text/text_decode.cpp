/*
 * Picks one of two code pages from a font's character set and turns the bytes of a text into
 * Unicode under it. Code page 1252 is decoded here, one character per byte, while code page 932
 * goes to decode_cp932. character_length cuts the same bytes by the lead and trail tables, so a
 * caller can pair each decoded character with the bytes it came from.
 */
#include "text/text_decode.h"

#include "text/sjis_decode.h"
#include "text/code_page_tables.h"

#include <windows.h>

namespace vuro::text {

namespace {

// Code page 1252 differs from Latin-1 only in 0x80-0x9F; its five unassigned bytes keep their
// C1 control value.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::u32string decode_cp1252(const char* bytes, int length) {
    std::u32string out;
    out.reserve(static_cast<std::size_t>(length > 0 ? length : 0));
    for (int i = 0; i < length; ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x80 reads entry 0, U+20AC; a byte outside 0x80-0x9F is its own code point.
        out.push_back(b >= 0x80 && b < 0xA0 ? cp1252_high[b - 0x80] : b);
    }
    return out;
}

} // namespace

code_page code_page_of_charset(std::uint8_t charset) {
    bool japanese =
        charset == SHIFTJIS_CHARSET || charset == DEFAULT_CHARSET || charset == OEM_CHARSET;
    return japanese ? code_page::japanese : code_page::western;
}

char32_t default_char_of(code_page page) {
    return page == code_page::japanese ? U'\u30FB' : U'?';
}

int character_length(code_page page, const char* bytes, int remaining) {
    // The length test comes first, so bytes[1] is not read when a lead byte ends the text.
    if (page != code_page::japanese || remaining < 2) return 1;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const auto trail = static_cast<unsigned char>(bytes[1]);
    return tables::is_cp932_lead(lead) && tables::is_cp932_trail(trail) ? 2 : 1;
}

std::u32string decode_text(code_page page, const char* bytes, int length) {
    if (page == code_page::japanese) return decode_cp932(bytes, length);
    return decode_cp1252(bytes, length);
}

} // namespace vuro::text
