/*
 * Turns UTF-8 into code page 1252 bytes in one pass. Each step decodes and checks one sequence,
 * then copies ASCII as it is or finds the character in the sorted encoding table by binary search.
 * Malformed input and characters the table lacks become question marks, and the pass goes on.
 */
#include "text/cp1252_encode.h"

#include "text/code_page_tables.h"

#include <algorithm>

namespace vuro::text {

namespace {

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

struct sequence {
    char32_t character;
    std::size_t length; // 0 when malformed
};

// The UTF-8 sequence at `at`, read as the C library reads it: lead bytes up to 0xFD, so that a
// sequence beyond U+10FFFF is one character (that no table lists) rather than a malformed one.
sequence next_sequence(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t follow = lead < 0xC0   ? 0
                               : lead < 0xE0 ? 1
                               : lead < 0xF0 ? 2
                               : lead < 0xF8 ? 3
                               : lead < 0xFC ? 4
                               : lead < 0xFE ? 5
                                             : 0;
    // Refuses stray continuation bytes, 0xFE and 0xFF, and a sequence cut off by the end of the
    // text.
    if (follow == 0 || at + follow >= utf8.size()) return {0, 0};
    // Keeps the lead's payload bits: 0xE2 has two followers, so the mask 0x0F leaves 2, and 0x82
    // 0xAC then make it 0x20AC.
    char32_t c = lead & (0x3F >> follow);
    for (std::size_t k = 1; k <= follow; ++k) {
        const auto b = static_cast<unsigned char>(utf8[at + k]);
        if (!continuation(b)) return {0, 0};
        c = c << 6 | (b & 0x3F);
    }
    // The smallest character each length may carry: 0xC0 0x80 decodes to 0, below 0x80, and is
    // refused as overlong.
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (c < least[follow] || surrogate) return {0, 0};
    return {c, 1 + follow};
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
    // A length of 0 appends nothing, so the character is dropped without a mark.
    out.append(reinterpret_cast<const char*>(bytes), found->length);
}

} // namespace

std::string encode_cp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const sequence next = next_sequence(utf8, i);
        if (next.length > 0) {
            append_cp1252(out, next.character);
            i += next.length;
            continue;
        }
        // One mark stands for the bad byte and the continuation bytes after it: 0xE2 0x82 0x41
        // gives "?A".
        out.push_back('?');
        do ++i;
        while (i < utf8.size() && continuation(static_cast<unsigned char>(utf8[i])));
    }
    return out;
}

} // namespace vuro::text
