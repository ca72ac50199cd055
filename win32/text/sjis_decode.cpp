#include "text/sjis_decode.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace vuro::text {

namespace {

bool is_lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool is_trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The converter is opened once and kept for the life of the process.
iconv_t converter() {
    static const iconv_t cd = [] {
        const char* utf32 = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
        iconv_t opened = iconv_open(utf32, "CP932");
        if (opened == iconv_t(-1)) {
            std::fputs("vuro: the C library cannot convert from CP932; Japanese text will not be "
                       "drawn\n",
                       stderr);
        }
        return opened;
    }();
    return cd;
}

// How many bytes the sequence that failed to convert at `in` spans.
std::size_t bad_sequence_length(const char* in, std::size_t left) {
    auto lead = static_cast<unsigned char>(in[0]);
    bool pair = left >= 2 && is_lead(lead) && is_trail(static_cast<unsigned char>(in[1]));
    return pair ? 2 : 1;
}

} // namespace

std::u32string decode_cp932(const char* bytes, int length) {
    if (length <= 0) return {};
    iconv_t cd = converter();
    if (cd == iconv_t(-1)) return std::u32string(static_cast<std::size_t>(length), undecodable);

    // Each byte yields at most one character, so the output never needs more room.
    std::u32string out(static_cast<std::size_t>(length), U'\0');
    char* in = const_cast<char*>(bytes); // iconv's signature; the input is only read
    std::size_t in_left = static_cast<std::size_t>(length);
    char* out_at = reinterpret_cast<char*>(out.data());
    std::size_t out_left = out.size() * sizeof(char32_t);
    while (iconv(cd, &in, &in_left, &out_at, &out_left) == std::size_t(-1)) {
        if (errno != EILSEQ && errno != EINVAL) break;
        std::size_t skip = bad_sequence_length(in, in_left);
        *reinterpret_cast<char32_t*>(out_at) = undecodable;
        out_at += sizeof(char32_t);
        out_left -= sizeof(char32_t);
        in += skip;
        in_left -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - out_left / sizeof(char32_t));
    return out;
}

} // namespace vuro::text
