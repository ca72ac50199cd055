// Which code page the bytes of TextOutA are in, and their decoding into Unicode.
#pragma once

#include <cstdint>
#include <string>

namespace vuro::text {

enum class code_page { japanese = 932, western = 1252 };

// The code page of a font's character set. The layer's system and OEM code page is 932: fonts of
// the default and OEM character sets read their bytes as Shift-JIS, as on a Japanese system.
code_page code_page_of_charset(std::uint8_t charset);

// The Unicode character that the code page substitutes for bytes it cannot map.
char32_t default_char_of(code_page page);

// Decodes `length` bytes; unmappable sequences give `undecodable` (sjis_decode.h).
std::u32string decode_text(code_page page, const char* bytes, int length);

// How many of the `remaining` (at least 1) bytes at `bytes` the next character takes, as
// decode_text reads them: 2 for a lead byte and the trail byte that can follow it, else 1.
int character_length(code_page page, const char* bytes, int remaining);

} // namespace vuro::text
