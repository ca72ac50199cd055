// UTF-8 text written in code page 1252, from the table of code_page_tables.h.
#pragma once

#include <string>
#include <string_view>

namespace vuro::text {

// Each character becomes its code page 1252 byte, or for one the code page lacks, the
// transliteration of the table (possibly nothing), or '?' where there is none. Bytes are read as
// the C library reads them: a sequence beyond U+10FFFF (in the old forms of up to six bytes) is one
// character without an equivalent, and a malformed one (overlong, a surrogate, cut short, a stray
// continuation byte, 0xFE, 0xFF) gives one '?' for its first byte and the continuation bytes that
// follow it.
std::string encode_cp1252(std::string_view utf8);

} // namespace vuro::text
