// The layer converts text with tables that the build makes (text/code_page_tables.h). Here the
// conversions are held to the C library's converter itself, input for input: every byte and
// byte pair of Shift-JIS, every Unicode character into code page 1252, and mixed or malformed
// input around them.
#include "text/cp1252_encode.h"
#include "text/sjis_decode.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <random>
#include <string>
#include <type_traits>

namespace vuro::text {
namespace {

// One of the C library's converters, kept open for the test's process.
class converter {
  public:
    converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        EXPECT_NE(cd_, iconv_t(-1)) << "the C library cannot convert from " << from;
    }
    ~converter() { iconv_close(cd_); }
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    // Converts what it can; returns false where it stops, with `in` at the byte it stopped on.
    bool convert(const char*& in, std::size_t& in_left, std::string& out) {
        char buffer[256];
        while (in_left > 0) {
            char* to = buffer;
            std::size_t room = sizeof buffer;
            char* from = const_cast<char*>(in); // iconv's signature; the input is only read
            std::size_t result = iconv(cd_, &from, &in_left, &to, &room);
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            in = from;
            if (result == std::size_t(-1) && errno != E2BIG) return false;
        }
        return true;
    }
    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  private:
    iconv_t cd_;
};

bool is_lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool is_trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Shift-JIS through the C library, a sequence it cannot decode standing for one character: a lead
// byte with a byte that may trail it is one, any other byte alone is one.
std::u32string decode_with_the_c_library(const std::string& bytes) {
    static converter cp932(std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE",
                           "CP932");
    cp932.reset();
    std::string utf32;
    std::u32string out;
    auto flush = [&] {
        for (std::size_t i = 0; i + 4 <= utf32.size(); i += 4) {
            char32_t c;
            utf32.copy(reinterpret_cast<char*>(&c), 4, i);
            out.push_back(c);
        }
        utf32.clear();
    };
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    while (!cp932.convert(in, left, utf32)) {
        flush();
        out.push_back(undecodable);
        bool pair = left >= 2 && is_lead(static_cast<unsigned char>(in[0])) &&
                    is_trail(static_cast<unsigned char>(in[1]));
        std::size_t skip = pair ? 2 : 1;
        in += skip;
        left -= skip;
        cp932.reset();
    }
    flush();
    return out;
}

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// UTF-8 through the C library into code page 1252 with transliteration; where it stops, one '?'
// for the byte it stopped on and the continuation bytes after it.
std::string encode_with_the_c_library(const std::string& utf8) {
    static converter cp1252("CP1252//TRANSLIT", "UTF-8");
    cp1252.reset();
    std::string out;
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    while (!cp1252.convert(in, left, out)) {
        out.push_back('?');
        do {
            ++in;
            --left;
        } while (left > 0 && continuation(static_cast<unsigned char>(*in)));
        cp1252.reset();
    }
    return out;
}

// Bytes or characters in hexadecimal.
template <typename Text> std::string hex(const Text& text) {
    std::string shown;
    for (auto unit : text) {
        char digits[16];
        std::snprintf(digits, sizeof digits, " %02X",
                      unsigned(std::make_unsigned_t<decltype(unit)>(unit)));
        shown += digits;
    }
    return shown;
}

// Inputs on which the table and the C library disagree, the first few named in the message.
class disagreements {
  public:
    template <typename Result>
    void compare(const std::string& input, const Result& ours, const Result& theirs) {
        if (ours == theirs) return;
        if (++count_ <= 10)
            listed_ += "\n " + hex(input) + ": table" + hex(ours) + ", C library" + hex(theirs);
    }
    void expect_none() const { EXPECT_EQ(count_, 0) << "inputs decoded differently:" << listed_; }

  private:
    int count_ = 0;
    std::string listed_;
};

std::u32string decode(const std::string& bytes) {
    return decode_cp932(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(code_page_tables, shift_jis_decodes_every_byte_and_pair_as_the_c_library_does) {
    disagreements found;
    for (int first = 0; first < 256; ++first) {
        // A byte alone, the last of its string: a lead byte here is cut short.
        std::string one(1, static_cast<char>(first));
        found.compare(one, decode(one), decode_with_the_c_library(one));
        // With every byte after it: pairs, unmapped pairs, a lead byte without its trail byte.
        for (int second = 0; second < 256; ++second) {
            std::string two = one + static_cast<char>(second);
            found.compare(two, decode(two), decode_with_the_c_library(two));
        }
    }
    found.expect_none();
}

// Lines of lead, trail and single bytes run together, so that every kind of sequence meets every
// other and a lead byte lands on the end.
TEST(code_page_tables, shift_jis_decodes_mixed_lines_as_the_c_library_does) {
    const std::string kinds[] = {"\x81\x9F\xE0\xFC\x85\xEF\xFA", "\x40\x7E\x80\xA1\xDF\xFC\x5C",
                                 "Az \x7F\xA0\xFD\xFF"};
    std::mt19937 random(932);
    disagreements found;
    for (int line = 0; line < 20'000; ++line) {
        std::string bytes;
        const auto length = random() % 24;
        while (bytes.size() < length) {
            const std::string& kind = kinds[random() % 3];
            bytes += kind[random() % kind.size()];
        }
        found.compare(bytes, decode(bytes), decode_with_the_c_library(bytes));
    }
    found.expect_none();
}

std::string utf8_of(char32_t c) {
    auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x80) return {byte(c)};
    if (c < 0x800) return {byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
    if (c < 0x10000)
        return {byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
    return {byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)),
            byte(0x80 | (c & 0x3F))};
}

// Each character is compared on its own: its own byte, a transliteration, nothing, or '?'.
TEST(code_page_tables, code_page_1252_writes_every_character_as_the_c_library_does) {
    disagreements found;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c == 0xD800) c = 0xE000; // surrogates are no characters
        const std::string utf8 = utf8_of(c);
        found.compare(utf8, encode_cp1252(utf8), encode_with_the_c_library(utf8));
    }
    found.expect_none();
}

TEST(code_page_tables, code_page_1252_treats_malformed_utf8_as_the_c_library_does) {
    // Overlong forms, surrogates, values beyond U+10FFFF and five- and six-byte forms, lead
    // bytes without all their continuation bytes and continuation bytes without a lead byte.
    const std::string cases[] = {
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80",
        "\xF9\x98\xA8\x9A\xAF",
        "\xFD\x82\xA6\x86\x9F\x98",
        "\xFE",
        "\xFF",
        "\x80\x80",
        "caf\xC3",
        "\xE6\x97",
        "\xE6\x97x",
        "\xC3\xE6\x97\xA5x",
        "\xF0\x9F\x98",
        "\xEF\xBF\xBF",
    };
    disagreements found;
    for (const std::string& bytes : cases) {
        // Alone, and with a stray continuation byte after it.
        for (const std::string& line : {"a" + bytes + "b", "a" + bytes + "\x80" + "b"})
            found.compare(line, encode_cp1252(line), encode_with_the_c_library(line));
    }
    // And lines of random bytes, mostly above ASCII.
    std::mt19937 random(1252);
    for (int line = 0; line < 20'000; ++line) {
        std::string bytes;
        for (auto n = random() % 12; n > 0; --n) {
            const auto b = random() % 384;
            bytes += static_cast<char>(b < 256 ? b : 0x80 | b % 0x40);
        }
        found.compare(bytes, encode_cp1252(bytes), encode_with_the_c_library(bytes));
    }
    found.expect_none();
}

} // namespace
} // namespace vuro::text
