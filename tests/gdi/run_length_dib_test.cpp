// Run-length compressed DIBs (BI_RLE8, BI_RLE4) through the DIB calls: what a stream draws,
// what the calls leave where it gives nothing, and streams that break off or run past the
// image. Every expected picture was measured under Wine with the same calls and streams.
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using vuro::gdi::test::canvas;

constexpr int width = 8, height = 4;
constexpr COLORREF untouched = RGB(0xEF, 0xCD, 0xAB);

// Colour i of the table: each index its own colour.
COLORREF colour_of(int i) {
    return RGB(0x10 * i + 1, i, 0x80 + i);
}

struct rle_info {
    BITMAPINFOHEADER header{};
    std::array<RGBQUAD, 256> colours{};

    rle_info(const std::vector<std::uint8_t>& stream, int bits = 8, int rows = height) {
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = rows;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bits);
        header.biCompression = bits == 8 ? BI_RLE8 : BI_RLE4;
        header.biSizeImage = static_cast<DWORD>(stream.size());
        for (int i = 0; i < 256; ++i) {
            const COLORREF c = colour_of(i);
            colours[std::size_t(i)] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
        }
    }
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// The picture's rows, top first: the index whose colour a pixel has as a hex digit, '.' for a
// pixel left as it was (`background`), '?' for any other colour.
std::string picture(const std::function<COLORREF(int, int)>& at, int w, int h,
                    COLORREF background = untouched) {
    std::string text;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = at(x, y);
            char ch = c == background ? '.' : '?';
            for (int i = 0; i < 16 && ch == '?'; ++i)
                if (c == colour_of(i)) ch = "0123456789abcdef"[i];
            text += ch;
        }
        text += '\n';
    }
    return text;
}

std::string picture(const canvas& c) {
    return picture([&c](int x, int y) { return c.at(x, y); }, c.width(), c.height());
}

using vuro::gdi::test::rows;

// End of line, end of bitmap and a move, as the stream spells them.
#define EOL 0, 0
#define EOB 0, 1
#define MOVE(dx, dy) 0, 2, dx, dy

// Rows 0 (the bottom) to 3: a run, literal indices, a move, and a run across the whole row.
const std::vector<std::uint8_t> sample = {3, 1, 0,          3, 2, 3,   4, 0, EOL,
                                          1, 9, MOVE(2, 1), 2, 5, EOL, 8, 6, EOB};
const std::string sample_picture = rows({"66666666", "...55...", "9.......", "111234.."});

TEST(run_length_dib, streams_draw_what_the_system_draws_of_them) {
    struct stream_case {
        const char* name;
        int bits;
        std::vector<std::uint8_t> stream;
        std::string expected;
    };
    const std::string blank = rows({"........", "........", "........", "........"});
    const stream_case cases[] = {
        {"runs, literals, moves", 8, sample, sample_picture},
        // What runs past the end of a row is dropped, never carried into the next.
        {"runs past the row",
         8,
         {12, 7, 2, 8, EOL, 0, 3, 1, 2, 3, 0, 7, 4, 3, 5, EOL, EOB},
         rows({"........", "........", "12344444", "77777777"})},
        {"literals past the row",
         8,
         {0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 11, EOL, EOB},
         rows({"........", "........", "........", "12345678"})},
        {"a move past the row's end, then a run and the next line",
         8,
         {2, 1, MOVE(9, 0), 2, 2, EOL, 1, 3, EOB},
         rows({"........", "........", "3.......", "11......"})},
        {"rows beyond the last are not drawn",
         8,
         {1, 1, EOL, 1, 2, EOL, 1, 3, EOL, 1, 4, EOL, 1, 5, EOL, 1, 6, EOL, EOB},
         rows({"4.......", "3.......", "2.......", "1......."})},
        {"a move beyond the last row ends the stream",
         8,
         {2, 1, MOVE(20, 1), 2, 2, EOL, MOVE(0, 9), 1, 3, EOB},
         rows({"........", "........", "........", "11......"})},
        {"a move into the last row",
         8,
         {2, 1, MOVE(0, 3), 1, 4, EOB},
         rows({"..4.....", "........", "........", "11......"})},
        // A stream whose bytes run out keeps what an end of line or a move finished; what came
        // after the last of them is not drawn.
        {"no end at all", 8, {8, 1, 8, 2, 3, 3}, blank},
        {"literals cut short", 8, {2, 1, 0, 5, 1, 2}, blank},
        {"the second row cut short",
         8,
         {3, 1, EOL, 2, 2},
         rows({"........", "........", "........", "111....."})},
        {"cut short after a move within the row",
         8,
         {3, 1, MOVE(1, 0), 2, 2, 0, 5},
         rows({"........", "........", "........", "111....."})},
        {"cut short after moves to the next rows",
         8,
         {3, 1, MOVE(0, 1), 2, 2, MOVE(0, 1), 1, 3},
         rows({"........", "........", "...22...", "111....."})},
        {"four rows ended without an end of bitmap",
         8,
         {3, 1, EOL, 2, 2, EOL, 1, 3, EOL, 1, 4, EOL},
         rows({"4.......", "3.......", "22......", "111....."})},
        {"an odd literal's padding",
         8,
         {0, 3, 1, 2, 3, 0, EOL, EOB},
         rows({"........", "........", "........", "123....."})},
        // Four bits: a run gives the second byte's two indices in turn.
        {"four bits",
         4,
         {5, 0x12, 0, 3, 0x34, 0x50, EOL, MOVE(1, 1), 3, 0x67, EOL, 8, 0x89, EOB},
         rows({"89898989", ".676....", "........", "12121345"})},
        {"four bits past the row",
         4,
         {11, 0x12, EOL, 0, 9, 0x12, 0x34, 0x56, 0x78, 0x90, 0, EOB},
         rows({"........", "........", "12345678", "12121212"})},
    };
    canvas c(width, height);
    for (const auto& s : cases) {
        rle_info info(s.stream, s.bits);
        c.fill(untouched);
        EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, width, height, 0, 0, 0, height, s.stream.data(),
                                    info.get(), DIB_RGB_COLORS),
                  height)
            << s.name;
        EXPECT_EQ(picture(c), s.expected) << s.name;
        c.fill(untouched);
        StretchDIBits(c.dc(), 0, 0, width, height, 0, 0, width, height, s.stream.data(), info.get(),
                      DIB_RGB_COLORS, SRCCOPY);
        EXPECT_EQ(picture(c), s.expected) << s.name << ", StretchDIBits at the same size";
    }
}

TEST(run_length_dib, each_call_leaves_what_the_stream_skips_as_the_system_does) {
    rle_info info(sample);
    canvas c(width, height);
    // The scans asked for do not matter: the whole stream is read.
    c.fill(untouched);
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, width, height, 0, 0, 1, 2, sample.data(), info.get(),
                                DIB_RGB_COLORS),
              height);
    EXPECT_EQ(picture(c), sample_picture);
    c.fill(untouched);
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 1, 0, 4, 3, 2, 1, 0, height, sample.data(), info.get(),
                                DIB_RGB_COLORS),
              height);
    EXPECT_EQ(picture(c), rows({".6666...", "..55....", "........", "........"}));

    // Stretched, the stream is drawn whole: colour 0 where it gives nothing.
    c.fill(untouched);
    StretchDIBits(c.dc(), 0, 0, width, height, 0, 0, width / 2, height / 2, sample.data(),
                  info.get(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(picture(c), rows({"99000000", "99000000", "11111122", "11111122"}));
    const std::vector<std::uint8_t> unended = {8, 1, 8, 2, 3, 3};
    rle_info unended_info(unended);
    c.fill(untouched);
    StretchDIBits(c.dc(), 0, 0, width, height, 0, 0, width / 2, height / 2, unended.data(),
                  unended_info.get(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(picture(c), rows({"00000000", "00000000", "11111111", "11111111"}))
        << "even the pieces no end of line finished";

    // SetDIBits leaves the bitmap's pixels; CreateDIBitmap starts from black.
    c.fill(untouched);
    HBITMAP target = static_cast<HBITMAP>(GetCurrentObject(c.dc(), OBJ_BITMAP));
    HBITMAP spare = CreateBitmap(1, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(c.dc(), spare);
    EXPECT_EQ(SetDIBits(c.dc(), target, 0, height, sample.data(), info.get(), DIB_RGB_COLORS),
              height);
    SelectObject(c.dc(), old);
    DeleteObject(spare);
    EXPECT_EQ(picture(c), sample_picture);

    HBITMAP made =
        CreateDIBitmap(c.dc(), &info.header, CBM_INIT, sample.data(), info.get(), DIB_RGB_COLORS);
    ASSERT_NE(made, nullptr);
    HDC memory = CreateCompatibleDC(c.dc());
    old = SelectObject(memory, made);
    EXPECT_EQ(picture([memory](int x, int y) { return GetPixel(memory, x, y); }, width, height,
                      RGB(0, 0, 0)),
              sample_picture);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(made);
}

TEST(run_length_dib, headers_the_calls_refuse) {
    struct refused {
        const char* name;
        void (*spoil)(rle_info&);
    };
    const refused cases[] = {
        {"top-down", [](rle_info& i) { i.header.biHeight = -height; }},
        {"no stream size", [](rle_info& i) { i.header.biSizeImage = 0; }},
        {"8-bit runs at 4 bits", [](rle_info& i) { i.header.biBitCount = 4; }},
        {"4-bit runs at 8 bits", [](rle_info& i) { i.header.biCompression = BI_RLE4; }},
        {"8-bit runs at 32 bits", [](rle_info& i) { i.header.biBitCount = 32; }},
    };
    canvas c(width, height, untouched);
    for (const auto& r : cases) {
        rle_info info(sample);
        r.spoil(info);
        SetLastError(0);
        EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, width, height, 0, 0, 0, height, sample.data(),
                                    info.get(), DIB_RGB_COLORS),
                  0)
            << r.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << r.name;
        SetLastError(0);
        EXPECT_EQ(CreateDIBitmap(c.dc(), &info.header, CBM_INIT, sample.data(), info.get(),
                                 DIB_RGB_COLORS),
                  nullptr)
            << r.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << r.name;
    }
    EXPECT_EQ(c.count(untouched), width * height) << "nothing drawn";
    // Rows are never compressed on the way out: nothing, and no error; without bits, 1.
    rle_info asked(sample);
    std::vector<std::uint8_t> out(64, 0xEE);
    HBITMAP target = static_cast<HBITMAP>(GetCurrentObject(c.dc(), OBJ_BITMAP));
    SetLastError(0);
    EXPECT_EQ(GetDIBits(c.dc(), target, 0, height, out.data(), asked.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(GetDIBits(c.dc(), target, 0, height, nullptr, asked.get(), DIB_RGB_COLORS), 1);
    // A section's memory holds plain rows: a compressed header makes none, and says nothing.
    rle_info info(sample);
    void* bits = &info;
    SetLastError(0);
    EXPECT_EQ(CreateDIBSection(c.dc(), info.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
}

} // namespace
