// Shift-JIS (code page 932) bytes to Unicode, as TextOutA reads them with a Japanese font, from
// the tables of code_page_tables.h.
#pragma once

#include <string>

namespace vuro::text {

// Stands for a byte sequence that code page 932 does not map; drawn as the font's default
// glyph. Outside the Unicode range, so no real character can be mistaken for it.
inline constexpr char32_t undecodable = 0x110000;

// Decodes exactly `length` bytes (never more): ASCII, half-width katakana (0xA1-0xDF) and
// double-byte characters. A lead byte with a byte that can follow it makes one character of
// the two (`undecodable` when the pair is unmapped); a lone lead byte, one at the end, or a byte
// that neither stands alone nor leads gives `undecodable` and the next byte starts afresh.
std::u32string decode_cp932(const char* bytes, int length);

} // namespace vuro::text
