// Writes the layer's code page tables (text/code_page_tables.h) as C++ source, from the C
// library's converter of the machine that builds the layer: code page 932 to Unicode for every
// byte and every double-byte pair, and Unicode to code page 1252 (with the C locale's
// transliteration) for every character. The build compiles it with the build machine's compiler,
// also when the layer itself is compiled for another platform, and runs it as
//
//     code_page_tables OUTPUT.cpp
//
// It fails, writing nothing, when the converter disagrees with the tables' layout.
#include "text/code_page_tables.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iconv.h>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vuro::text::tables;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "code_page_tables: %s\n", why.c_str());
    std::exit(1);
}

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

class converter {
  public:
    converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == iconv_t(-1))
            fail(std::string("the C library cannot convert from ") + from + " to " + to);
    }
    ~converter() { iconv_close(cd_); }
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    // The whole input converted, or nothing when the converter stops before its end.
    std::optional<std::string> convert(std::string_view input) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(64, '\0');
        char* in = const_cast<char*>(input.data()); // iconv's signature; the input is only read
        std::size_t in_left = input.size();
        char* to = out.data();
        std::size_t out_left = out.size();
        if (iconv(cd_, &in, &in_left, &to, &out_left) == std::size_t(-1)) return std::nullopt;
        out.resize(out.size() - out_left);
        return out;
    }

  private:
    iconv_t cd_;
};

// Code page 932 bytes to the characters they decode to.
class cp932_reader {
  public:
    std::u32string read(std::string_view bytes) {
        auto converted = utf32_.convert(bytes);
        if (!converted) return {};
        std::u32string characters(converted->size() / sizeof(char32_t), U'\0');
        converted->copy(reinterpret_cast<char*>(characters.data()), converted->size());
        return characters;
    }

    // What the bytes decode to as one character; `unmapped` when they do not.
    char16_t character(std::string_view bytes) {
        auto characters = read(bytes);
        if (characters.size() != 1) return unmapped;
        char32_t c = characters[0];
        if (c >= unmapped) fail("code page 932 decodes to " + hex(c) + ", beyond the table");
        return static_cast<char16_t>(c);
    }

  private:
    converter utf32_{std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE", "CP932"};
};

std::string byte_pair(int first, int second) {
    return {static_cast<char>(first), static_cast<char>(second)};
}

// Only a lead byte with a trail byte may make one character, and a lead byte alone makes none.
void check_layout(cp932_reader& reader) {
    for (int first = 0; first < 256; ++first) {
        auto lead = static_cast<unsigned char>(first);
        if (is_cp932_lead(lead) && !reader.read(std::string(1, char(lead))).empty())
            fail("lead byte " + hex(lead) + " decodes on its own");
        for (int second = 0; second < 256; ++second) {
            bool one = reader.read(byte_pair(first, second)).size() == 1;
            if (one && !(is_cp932_lead(lead) && is_cp932_trail(static_cast<unsigned char>(second))))
                fail("bytes " + hex(first) + " " + hex(second) + " decode as a pair");
        }
    }
}

// Table rows of 12 values, in hexadecimal.
void write_values(std::ostream& out, const std::vector<unsigned>& values, const char* indent) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i % 12 == 0 ? indent : " ") << hex(values[i]) << ",";
        if (i % 12 == 11 || i + 1 == values.size()) out << "\n";
    }
}

void write_cp932(std::ostream& out) {
    cp932_reader reader;
    check_layout(reader);

    std::vector<unsigned> singles;
    for (int b = 0; b < 256; ++b) singles.push_back(reader.character(std::string(1, char(b))));
    out << "const char16_t cp932_single[256] = {\n";
    write_values(out, singles, "    ");
    out << "};\n\n";

    out << "const char16_t cp932_double[cp932_lead_count][cp932_trail_count] = {\n";
    int rows = 0;
    for (int lead = 0; lead < 256; ++lead) {
        if (!is_cp932_lead(static_cast<unsigned char>(lead))) continue;
        // Rows and columns are written in order, so the layout must follow that order.
        if (cp932_row(static_cast<unsigned char>(lead)) != rows++) fail("a row out of order");
        std::vector<unsigned> row;
        for (int trail = 0; trail < 256; ++trail) {
            if (!is_cp932_trail(static_cast<unsigned char>(trail))) continue;
            if (cp932_column(static_cast<unsigned char>(trail)) != static_cast<int>(row.size()))
                fail("a column out of order");
            row.push_back(reader.character(byte_pair(lead, trail)));
        }
        if (row.size() != cp932_trail_count) fail("a row of another length than the table's");
        out << "    {\n        // lead byte " << hex(lead) << "\n";
        write_values(out, row, "        ");
        out << "    },\n";
    }
    if (rows != cp932_lead_count) fail("another count of rows than the table's");
    out << "};\n\n";
}

std::string utf8_of(char32_t c) {
    auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x800) return {byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
    if (c < 0x10000)
        return {byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
    return {byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)),
            byte(0x80 | (c & 0x3F))};
}

void write_cp1252(std::ostream& out) {
    converter cp1252("CP1252//TRANSLIT", "UTF-8");
    for (int c = 0; c < 0x80; ++c)
        if (cp1252.convert(std::string(1, char(c))) != std::string(1, char(c)))
            fail("ASCII " + hex(c) + " does not stay as it is");

    std::string bytes;
    out << "constexpr cp1252_encoding encodings[] = {\n";
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue; // surrogates are no characters
        // '?' is what the converter writes for a character it has nothing for, and what the
        // layer writes for one missing from the table.
        auto written = cp1252.convert(utf8_of(c));
        if (!written || *written == "?") continue;
        if (bytes.size() + written->size() > 0xFFFF || written->size() > 0xFF)
            fail("the code page 1252 transliterations outgrow their table");
        out << "    {" << hex(c) << ", " << bytes.size() << ", " << written->size() << "},\n";
        bytes += *written;
    }
    out << "};\n\n";
    out << "const std::span<const cp1252_encoding> cp1252_encodings{encodings};\n\n";

    std::vector<unsigned> values;
    for (char b : bytes) values.push_back(static_cast<unsigned char>(b));
    out << "const unsigned char cp1252_encoded_bytes[] = {\n";
    write_values(out, values, "    ");
    out << "};\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) fail("usage: code_page_tables OUTPUT.cpp");
    std::ostringstream out;
    out << "// Made by the build from the build machine's converter "
           "(text/generate/code_page_tables.cpp).\n"
           "#include \"text/code_page_tables.h\"\n\n"
           "namespace vuro::text::tables {\n\n";
    write_cp932(out);
    write_cp1252(out);
    out << "\n} // namespace vuro::text::tables\n";
    // Written only once complete, so that a failed run leaves no table behind.
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file.flush()) fail(std::string("cannot write ") + argv[1]);
    return 0;
}
