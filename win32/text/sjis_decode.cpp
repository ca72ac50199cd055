/*
 * Walks the bytes once, turning each valid lead and trail pair or single byte into one UTF-32 unit
 * through table lookups.
 */
#include "text/sjis_decode.h"

#include "text/code_page_tables.h"

namespace vuro::text {

std::u32string decode_cp932(const char* bytes, int length) {
    if (length <= 0) return {};
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    const std::size_t size = static_cast<std::size_t>(length);
    std::u32string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size;) {
        const unsigned char b = in[i];
        char16_t c;
        // The bound is tested before in[i + 1] is read, so a lead byte that ends the text falls to
        // the single-byte table.
        if (tables::is_cp932_lead(b) && i + 1 < size && tables::is_cp932_trail(in[i + 1])) {
            c = tables::cp932_double[tables::cp932_row(b)][tables::cp932_column(in[i + 1])];
            i += 2;
        } else {
            c = tables::cp932_single[b]; // unmapped for a lead byte without its trail byte
            i += 1;
        }
        out.push_back(c == tables::unmapped ? undecodable : c);
    }
    return out;
}

} // namespace vuro::text
