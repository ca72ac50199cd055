#include "text/cp1252_encode.h"

#include "text/code_page_tables.h"

#include <algorithm>
#include <cstdint>

namespace vuro::text {

namespace {

constexpr char32_t malformed = 0x110000;

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The character starting at `at`, or `malformed`.
char32_t decode_utf8(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) return lead;
    // The continuation bytes the lead byte asks for, and the least character they can hold.
    const int follow = lead >= 0xC2 && lead <= 0xDF   ? 1
                       : lead >= 0xE0 && lead <= 0xEF ? 2
                       : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                      : 0;
    if (follow == 0 || at + follow >= utf8.size()) return malformed;
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    char32_t c = lead & (0x7F >> (follow + 1));
    for (int k = 1; k <= follow; ++k) {
        const auto b = static_cast<unsigned char>(utf8[at + k]);
        if (!continuation(b)) return malformed;
        c = c << 6 | (b & 0x3F);
    }
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < least[follow] || surrogate || c > 0x10FFFF ? malformed : c;
}

void append_cp1252(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    const auto encodings = tables::cp1252_encodings;
    auto found = std::lower_bound(encodings.begin(), encodings.end(), c,
                                  [](const auto& e, char32_t key) { return e.character < key; });
    if (found == encodings.end() || found->character != c) {
        out.push_back('?');
        return;
    }
    const unsigned char* bytes = tables::cp1252_encoded_bytes + found->offset;
    out.append(reinterpret_cast<const char*>(bytes), found->length);
}

} // namespace

std::string encode_cp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = decode_utf8(utf8, i);
        if (c != malformed) {
            append_cp1252(out, c);
            i += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
            continue;
        }
        out.push_back('?');
        do ++i;
        while (i < utf8.size() && continuation(static_cast<unsigned char>(utf8[i])));
    }
    return out;
}

} // namespace vuro::text
