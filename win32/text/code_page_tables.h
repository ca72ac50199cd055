// The code page tables that the layer converts text with. The build makes them from the build
// machine's own converter (generate/code_page_tables.cpp), so that every platform the layer is
// compiled for converts alike, with no converter of its own at run time.
#pragma once

#include <cstdint>
#include <span>

namespace vuro::text::tables {

// An entry with no character.
inline constexpr char16_t unmapped = 0xFFFF;

// Code page 932: a lead byte followed by a trail byte is one double-byte character.
constexpr bool is_cp932_lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool is_cp932_trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The double-byte table has a row per lead byte and a column per trail byte.
inline constexpr int cp932_lead_count = 60;
inline constexpr int cp932_trail_count = 188;
constexpr int cp932_row(unsigned char lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F;
}
constexpr int cp932_column(unsigned char trail) {
    return trail <= 0x7E ? trail - 0x40 : trail - 0x41;
}

// Every byte read on its own: its character, or `unmapped` (every lead byte among them).
extern const char16_t cp932_single[256];

// Every lead byte with every trail byte: the character, or `unmapped`.
extern const char16_t cp932_double[cp932_lead_count][cp932_trail_count];

// A character above ASCII that code page 1252 writes: its own byte, or for a character the code
// page lacks, the transliteration the C locale gives it (a Greek or full-width letter as a Latin
// one, "<=" for the sign, nothing for a zero-width space).
struct cp1252_encoding {
    char32_t character;
    std::uint16_t offset; // of its bytes in cp1252_encoded_bytes
    std::uint8_t length;
};

// Sorted by character; a character not listed has no equivalent.
extern const std::span<const cp1252_encoding> cp1252_encodings;
extern const unsigned char cp1252_encoded_bytes[];

} // namespace vuro::text::tables
