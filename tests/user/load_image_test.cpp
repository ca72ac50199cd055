// LoadImageA of .bmp files: every depth upright, sections, scaling, run-length streams and the
// older 12-byte header, and files that must be refused without a crash or a wait.
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds small .bmp files byte by byte in a temporary folder, loads them with LoadImageA and
// checks the size, format, pixels and last error that come back. The builders bmp, rle_bmp and
// core_bmp lay out headers, colour table and pixel data with put16 and put32, and the fixture
// writes the result to disk and returns its path. Loaded bitmaps are read back through a memory
// DC, either as single colours or as a row-by-row text of colour indices. Each test deletes the
// bitmaps it loads, and the folder is made before and removed after each test.
class load_image : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path folder_ = fs::temp_directory_path() / ("vuro_load_image_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }

    // An existing file of the same name is replaced, which the loops below rely on. The stream is
    // a temporary, closed at the end of its statement, so the bytes are written out before the
    // path is handed to LoadImageA.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path p = folder_ / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
};

// Stores the low 16 bits with the lowest byte first, as .bmp headers need: 0x1234 becomes 0x34,
// 0x12. The vector is not grown, so both bytes must already exist.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
// Same byte order over four bytes. A negative size cast to unsigned keeps its bit pattern, so -2
// is stored as 0xFE, 0xFF, 0xFF, 0xFF.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A .bmp file: the two headers, the colour table, then `rows` (each padded to 32 bits) in the
// order given, bottom row first unless the height is negative.
std::vector<std::uint8_t> bmp(int width, int height, int bits,
                              const std::vector<std::uint32_t>& table,
                              const std::vector<std::vector<std::uint8_t>>& rows) {
    // Rounds a row up to whole 32-bit units. Two pixels of 24 bits are 48 bits: (48 + 31) / 32 is
    // 2 units, so 8 bytes, of which the last two are padding.
    const std::size_t stride = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    // The file header takes 14 bytes, the info header 40, and each colour 4.
    const std::size_t pixels_at = 14 + 40 + table.size() * 4;
    // Everything starts at zero, so header fields not written below, such as the compression, stay
    // 0, which is BI_RGB for the compression.
    std::vector<std::uint8_t> b(pixels_at + stride * rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, std::uint32_t(pixels_at));
    // The info header begins at offset 14 with its own size; width, height, planes and bits per
    // pixel follow at 18, 22, 26 and 28.
    put32(b, 14, 40);
    put32(b, 18, std::uint32_t(width));
    put32(b, 22, std::uint32_t(height));
    put16(b, 26, 1);
    put16(b, 28, std::uint32_t(bits));
    // The number of colours in use, which lets a table be shorter than the depth allows, as with
    // four colours at 8 bits.
    put32(b, 46, std::uint32_t(table.size()));
    // An entry is written as 0xRRGGBB, and its bytes land in the file as blue, green, red, 0.
    for (std::size_t i = 0; i < table.size(); ++i) put32(b, 54 + 4 * i, table[i]);
    // A row given without padding keeps the zeros already there, and one longer than the stride is
    // cut so that it cannot run into the next.
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::memcpy(b.data() + pixels_at + r * stride, rows[r].data(),
                    std::min(rows[r].size(), stride));
    return b;
}

// Pixel (x, y) of a bitmap, through a memory DC.
COLORREF pixel_of(HANDLE bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The former object is selected back before the DC is deleted, so the bitmap is free again and
    // the caller can delete it.
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// The structure starts zeroed, so a failed call shows up as a size of 0 instead of stray values.
BITMAP info_of(HANDLE bitmap) {
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    return bm;
}

// A 2 x 2 image whose top left is red, top right green, bottom left blue, bottom right white.
const COLORREF expected[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)},
                                 {RGB(0, 0, 255), RGB(255, 255, 255)}};

TEST_F(load_image, loads_every_depth_upright) {
    // Index 0 is the top left colour and 3 the bottom right, so the indexed files hold rows {2, 3}
    // and then {0, 1}, bottom row first.
    const std::vector<std::uint32_t> four{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    struct depth_file {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool two_colours = false; // red and blue in a checkerboard instead
    };
    // The 16-bit pixels are 5-5-5: the bytes 0x00, 0x7C are 0x7C00, red, and 0xE0, 0x03 are
    // 0x03E0, green. At 4 bits the high half of a byte is the left pixel, so 0x23 is blue then
    // white. At 1 bit the top bit comes first: 0x40 is 0 then 1, blue then red.
    const depth_file files[] = {
        {"24", bmp(2, 2, 24, {}, {{0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, {0, 0, 0xFF, 0, 0xFF, 0}})},
        {"24 top-down",
         bmp(2, -2, 24, {}, {{0, 0, 0xFF, 0, 0xFF, 0}, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF}})},
        {"32",
         bmp(2, 2, 32, {}, {{0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {0, 0, 0xFF, 0, 0, 0xFF, 0, 0}})},
        {"16", bmp(2, 2, 16, {}, {{0x1F, 0x00, 0xFF, 0x7F}, {0x00, 0x7C, 0xE0, 0x03}})},
        {"8", bmp(2, 2, 8, four, {{2, 3}, {0, 1}})},
        {"4", bmp(2, 2, 4, four, {{0x23}, {0x01}})},
        {"1", bmp(2, 2, 1, {0x0000FF, 0xFF0000}, {{0x40}, {0x80}}), true},
    };
    for (const auto& f : files) {
        const std::string path = write(std::string(f.name) + ".bmp", f.bytes);
        // Each file is loaded both ways: as a bitmap of the screen's format, and as a section that
        // keeps the file's depth and exposes its memory.
        for (UINT flags : {UINT{LR_LOADFROMFILE}, UINT{LR_LOADFROMFILE | LR_CREATEDIBSECTION}}) {
            HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags);
            ASSERT_NE(bitmap, nullptr) << f.name;
            const BITMAP bm = info_of(bitmap);
            EXPECT_EQ(bm.bmWidth, 2);
            EXPECT_EQ(bm.bmHeight, 2);
            if (flags & LR_CREATEDIBSECTION) {
                EXPECT_NE(bm.bmBits, nullptr) << f.name << ": a section of the file's depth";
                // The name begins with the depth and atoi stops at the first character that is not
                // a digit, so "24 top-down" gives 24. A new row in the table must keep to this.
                EXPECT_EQ(bm.bmBitsPixel, std::atoi(f.name)) << f.name;
            } else {
                EXPECT_EQ(bm.bmBitsPixel, 32) << f.name << ": the screen's format";
            }
            // Two colours cannot make the four-colour picture, so the 1-bit file is compared with
            // a checkerboard whose diagonal, where x equals y, is red.
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    EXPECT_EQ(pixel_of(bitmap, x, y),
                              f.two_colours ? (x == y ? RGB(255, 0, 0) : RGB(0, 0, 255))
                                            : expected[y][x])
                        << f.name << " " << x << "," << y;
            DeleteObject(bitmap);
        }
    }
}

TEST_F(load_image, interpolates_to_a_size_asked_for_and_makes_monochrome_bitmaps) {
    const std::string path = write(
        "2x2.bmp", bmp(2, 2, 24, {}, {{0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, {0, 0, 0xFF, 0, 0xFF, 0}}));
    // The width doubles and the height triples, so the two directions are scaled by different
    // factors.
    HANDLE big = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 4, 6, LR_LOADFROMFILE);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(info_of(big).bmWidth, 4);
    EXPECT_EQ(info_of(big).bmHeight, 6);
    // Interpolated between the file's pixels, as Wine loads a file at another size.
    EXPECT_EQ(pixel_of(big, 0, 0), expected[0][0]);
    // Half of 255 is 127.5, which comes out as 128 in both the red and the green part.
    EXPECT_EQ(pixel_of(big, 1, 0), RGB(128, 128, 0)) << "half way from red to green";
    EXPECT_EQ(pixel_of(big, 3, 5), expected[1][1]);
    DeleteObject(big);
    HANDLE mono =
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_MONOCHROME);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(info_of(mono).bmBitsPixel, 1);
    // Red turns black and white stays white in the one-bit bitmap.
    EXPECT_EQ(pixel_of(mono, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixel_of(mono, 1, 1), RGB(255, 255, 255));
    DeleteObject(mono);
}

TEST_F(load_image, refuses_what_is_not_a_whole_bmp_file) {
    // The table ends at 14 + 40 + 8 = 62, and two rows of 4 bytes bring the file to 70 bytes. The
    // cuts below are measured against this layout.
    const auto good = bmp(2, 2, 8, {0, 0xFFFFFF}, {{0, 1}, {1, 0}});
    struct spoilt {
        const char* name;
        // Changes the bytes in place, and may also shorten them.
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // The sizes are chosen for their edges. Cutting one byte of 70 removes only padding, and the
    // file is still refused. A side of 1 << 16 both ways gives 2 to the 32nd pixels, a product
    // that wraps to 0 in 32 bits. A height of 0x80000000 is the most negative int, whose sign
    // cannot be turned in 32 bits.
    const spoilt cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"not BM", [](auto& b) { b[1] = 'X'; }},
        {"cut in the header", [](auto& b) { b.resize(30); }},
        {"cut in the colour table", [](auto& b) { b.resize(14 + 40 + 4); }},
        {"cut in the pixels", [](auto& b) { b.resize(b.size() - 1); }},
        {"pixels beyond the end", [](auto& b) { put32(b, 10, 0x7FFFFFFF); }},
        {"pixels inside the headers", [](auto& b) { put32(b, 10, 20); }},
        {"header size 13", [](auto& b) { put32(b, 14, 13); }},
        {"header size beyond the file", [](auto& b) { put32(b, 14, 0xFFFFFFF0); }},
        {"width 0", [](auto& b) { put32(b, 18, 0); }},
        {"height 0", [](auto& b) { put32(b, 22, 0); }},
        {"7 bits", [](auto& b) { put16(b, 28, 7); }},
        {"2 planes", [](auto& b) { put16(b, 26, 2); }},
        {"a billion pixels", [](auto& b) { put32(b, 18, 1 << 16), put32(b, 22, 1 << 16); }},
        {"the largest sizes", [](auto& b) { put32(b, 18, 0x7FFFFFFF), put32(b, 22, 0x80000000); }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so a refusal comes from that one change and not from
        // an earlier one.
        auto bytes = good;
        c.spoil(bytes);
        const std::string path = write("bad.bmp", bytes);
        // Cleared first, so the code read afterwards was set by this load and is not left over
        // from the previous case.
        SetLastError(0);
        EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
            << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.name;
    }
    // The control: the same bytes unchanged must load, otherwise the refusals above would prove
    // nothing.
    const std::string path = write("good.bmp", good);
    HANDLE loaded = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_NE(loaded, nullptr) << "the unspoilt file loads";
    DeleteObject(loaded);
}

TEST_F(load_image, refuses_missing_files_folders_fifos_and_resources) {
    const std::string missing = (folder_ / "missing.bmp").string();
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, missing.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A FIFO with no writer would block an ordinary open: it is refused at once.
    const std::string fifo = (folder_ / "fifo.bmp").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Neither path is a regular file, and both give the same error, unlike the missing file above.
    for (const std::string& path : {fifo, folder_.string()}) {
        SetLastError(0);
        EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
            << path;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << path;
    }
    SetLastError(0);
    // Without LR_LOADFROMFILE the name means a resource, so the error speaks of a resource name
    // and not of a file.
    EXPECT_EQ(LoadImageA(nullptr, "picture", IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageA(nullptr, missing.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

// A .bmp file of a run-length stream (bottom-up, its size in biSizeImage) and a colour table of
// 16 colours, each index its own.
COLORREF colour_of(int i) {
    // For i from 0 to 15 each part fits in a byte, and none of the colours is black because red is
    // at least 1 and blue at least 0x80. Index 6 is RGB(0x61, 6, 0x86), which reads as the
    // COLORREF 0x860661.
    return RGB(0x10 * i + 1, i, 0x80 + i);
}
std::vector<std::uint8_t> rle_bmp(int width, int height, int bits,
                                  const std::vector<std::uint8_t>& stream) {
    std::vector<std::uint32_t> table;
    for (int i = 0; i < 16; ++i) {
        const COLORREF c = colour_of(i);
        // A COLORREF has red in its lowest byte while the table has blue there, so the colour is
        // put together again the other way round.
        table.push_back(std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 |
                        GetBValue(c));
    }
    // With no rows the file ends right after the table, at 14 + 40 + 64 = 118. That is also the
    // pixel offset already in the header, so the stream appended below starts where it must.
    auto b = bmp(width, height, bits, table, {});
    put32(b, 30, bits == 8 ? BI_RLE8 : BI_RLE4);
    // The length of the stream, since compressed data has no size that follows from width and
    // height.
    put32(b, 34, std::uint32_t(stream.size()));
    b.insert(b.end(), stream.begin(), stream.end());
    // Written a second time because bmp stored the length without the stream.
    put32(b, 2, std::uint32_t(b.size()));
    return b;
}

// The bitmap's pixels, top row first, each row ended by '/': the index of colour_of a pixel has
// as a hex digit, '-' for black, '?' for any other colour.
std::string indices_of(HANDLE bitmap, int width, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            // Black is settled first and ends the search before it starts. It is not among the
            // sixteen colours, so '-' cannot hide an index.
            char ch = c == RGB(0, 0, 0) ? '-' : '?';
            for (int i = 0; i < 16 && ch == '?'; ++i)
                if (c == colour_of(i)) ch = "0123456789abcdef"[i];
            text += ch;
        }
        text += '/';
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return text;
}

// What LoadImageA makes of run-length files, as measured under Wine: the pixels the stream
// skips are black in a bitmap of the screen's format and index 0 in a section; a file loaded at
// another size is stretched from every piece the stream gave.
TEST_F(load_image, loads_run_length_files) {
    // Bottom row: a run, literals and an end of line; then a run, a move, a run; a full row.
    const std::vector<std::uint8_t> rle8 = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 1, 9,
                                            0, 2, 2, 1, 2, 5, 0, 0, 8, 6, 0, 1};
    // A run at 4 bits alternates the two halves of its byte: 5, 0x12 gives 1 2 1 2 1. Then 0, 3
    // announces three single pixels, 3 4 5, which completes the bottom row 12121345. After the end
    // of line, 0, 2, 1, 1 moves one right and one up, so the run 6 7 6 starts in the second column
    // of the third row.
    const std::vector<std::uint8_t> rle4 = {5, 0x12, 0, 3,    0x34, 0x50, 0, 0,    0, 2,
                                            1, 1,    3, 0x67, 0,    0,    8, 0x89, 0, 1};
    struct rle_file {
        int bits;
        std::vector<std::uint8_t> stream;
        const char* screen;  // '-' black
        const char* section; // the section's pixels: index 0 where the stream gave none
        // What the section's memory must begin with: plain pixels, bottom row first, no longer the
        // run-length stream.
        std::vector<std::uint8_t> first_bytes;
    };
    // The pixel strings list the top row first, although the streams begin at the bottom. In the
    // 8-bit stream the 9 leaves the position at column 1, and the move 2, 1 takes it to column 3
    // of the next row, which is where the two 5s appear.
    const rle_file files[] = {
        {8,
         rle8,
         "66666666/---55---/9-------/111234--/",
         "66666666/00055000/90000000/11123400/",
         {1, 1, 1, 2, 3, 4, 0, 0, 9, 0}},
        {4,
         rle4,
         "89898989/-676----/--------/12121345/",
         "89898989/06760000/00000000/12121345/",
         {0x12, 0x12, 0x13, 0x45, 0, 0, 0, 0}},
        // Bytes that run out before an end of line leave the last row's pieces out.
        {8,
         {8, 1, 0, 0, 3, 2},
         "--------/--------/--------/11111111/",
         "00000000/00000000/00000000/11111111/",
         {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
    };
    for (const auto& f : files) {
        const std::string path = write("rle.bmp", rle_bmp(8, 4, f.bits, f.stream));
        HANDLE screen = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        ASSERT_NE(screen, nullptr) << f.bits;
        EXPECT_EQ(info_of(screen).bmBitsPixel, 32);
        EXPECT_EQ(indices_of(screen, 8, 4), f.screen) << f.bits;
        DeleteObject(screen);
        HANDLE section = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                    LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        ASSERT_NE(section, nullptr) << f.bits;
        // The larger structure is asked for because the plain BITMAP does not tell the
        // compression; a section holds its pixels unpacked, so BI_RGB is expected even though the
        // file was run-length.
        DIBSECTION ds{};
        GetObjectA(section, sizeof ds, &ds);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, f.bits);
        EXPECT_EQ(ds.dsBmih.biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(indices_of(section, 8, 4), f.section) << f.bits;
        // This memory belongs to the section, so it has to be compared before the section is
        // deleted.
        const auto* bytes = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + f.first_bytes.size()), f.first_bytes)
            << f.bits << ": the first memory rows";
        DeleteObject(section);
    }

    // At another size: colour 0 where the stream gave nothing, then interpolated.
    const std::string path = write("rle.bmp", rle_bmp(8, 4, 8, rle8));
    // Both sides double, from 8 x 4 to 16 x 8.
    HANDLE large = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 16, 8, LR_LOADFROMFILE);
    ASSERT_NE(large, nullptr);
    // COLORREF values, blue part first, for the leftmost 12 of the 16 columns. 0x860661 is colour
    // 6 and 0x800001 colour 0; 0x830331 in the second row is half way between them in each part:
    // 0x83 between 0x80 and 0x86, 3 between 0 and 6, 0x31 between 0x01 and 0x61.
    const COLORREF measured[8][12] = {
        {0x860661, 0x860661, 0x860661, 0x860661, 0x860661, 0x860661, 0x860661, 0x860661, 0x860661,
         0x860661, 0x860661, 0x860661},
        {0x830331, 0x830331, 0x830331, 0x830331, 0x830331, 0x850545, 0x860659, 0x860659, 0x860659,
         0x850545, 0x830331, 0x830331},
        {0x800001, 0x800001, 0x800001, 0x800001, 0x800001, 0x830329, 0x850551, 0x850551, 0x850551,
         0x830329, 0x800001, 0x800001},
        {0x850549, 0x830325, 0x800001, 0x800001, 0x800001, 0x820215, 0x830329, 0x830329, 0x830329,
         0x820215, 0x800001, 0x800001},
        {0x890991, 0x850549, 0x800001, 0x800001, 0x800001, 0x800001, 0x800001, 0x800001, 0x800001,
         0x800001, 0x800001, 0x800001},
        {0x850551, 0x83032d, 0x810109, 0x810109, 0x810109, 0x81010d, 0x810111, 0x820215, 0x820219,
         0x82021d, 0x820221, 0x810111},
        {0x810111, 0x810111, 0x810111, 0x810111, 0x810111, 0x820219, 0x820221, 0x830329, 0x830331,
         0x840439, 0x840441, 0x820221},
        {0x810111, 0x810111, 0x810111, 0x810111, 0x810111, 0x820219, 0x820221, 0x830329, 0x830331,
         0x840439, 0x840441, 0x820221},
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(pixel_of(large, x, y), measured[y][x]) << x << "," << y;
    DeleteObject(large);

    // A header the DIB calls refuse still makes a bitmap of its size, left black, and says why.
    for (auto spoil : {+[](std::vector<std::uint8_t>& b) { put32(b, 34, 0); },
                       +[](std::vector<std::uint8_t>& b) { put32(b, 22, std::uint32_t(-4)); },
                       +[](std::vector<std::uint8_t>& b) { put32(b, 30, BI_RLE4); }}) {
        // Built anew for each case, so just one field is wrong at a time: a stream size of 0, a
        // top-down height of -4, or 4-bit compression on 8-bit pixels.
        auto bytes = rle_bmp(8, 4, 8, rle8);
        spoil(bytes);
        const std::string spoilt = write("spoilt.bmp", bytes);
        SetLastError(0);
        HANDLE empty = LoadImageA(nullptr, spoilt.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        ASSERT_NE(empty, nullptr);
        // Success and an error code go together here: the handle is valid, and only the last
        // error, cleared before the call, tells that no pixels were drawn.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(indices_of(empty, 8, 4), "--------/--------/--------/--------/");
        DeleteObject(empty);
    }
}

// A .bmp file of the older 12-byte header: 16-bit sizes and a table of three-byte colours.
std::vector<std::uint8_t> core_bmp(int width, int height, int bits,
                                   const std::vector<std::vector<std::uint8_t>>& rows) {
    // This header has no field for the number of colours, so the table must be complete for its
    // depth: 2 colours at 1 bit, 16 at 4, 256 at 8, and none at 24.
    const std::size_t colours = bits <= 8 ? std::size_t{1} << bits : 0;
    const std::size_t stride = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    const std::size_t pixels_at = 14 + 12 + colours * 3;
    std::vector<std::uint8_t> b(pixels_at + stride * rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, std::uint32_t(pixels_at));
    // The size 12 at offset 14 is what tells this header from the 40-byte one. The fields after it
    // are 16 bits wide, which puts the table at 14 + 12 = 26.
    put32(b, 14, 12);
    put16(b, 18, std::uint32_t(width));
    put16(b, 20, std::uint32_t(height));
    put16(b, 22, 1);
    put16(b, 24, std::uint32_t(bits));
    // The sixteen colours repeat to fill a table of 256, so entry 16 looks like entry 0. Pixel
    // values in the tests stay below 16 to keep their digits clear.
    for (std::size_t i = 0; i < colours; ++i) {
        const COLORREF c = colour_of(int(i % 16));
        b[26 + 3 * i] = GetBValue(c);
        b[27 + 3 * i] = GetGValue(c);
        b[28 + 3 * i] = GetRValue(c);
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::memcpy(b.data() + pixels_at + r * stride, rows[r].data(),
                    std::min(rows[r].size(), stride));
    return b;
}

// Wine 8.0 draws the bitmaps of the screen's format as here, but makes sections of these files at
// 1, 4 and 8 bits whose pixels are not the file's; the sections here hold the file's pixels, as
// the documentation of the header describes them.
TEST_F(load_image, loads_files_of_the_core_header) {
    struct core_file {
        int bits;
        int width;
        std::vector<std::vector<std::uint8_t>> rows; // bottom first
        const char* pixels;
    };
    // Rows are given bottom first but the text reads top first, so the second row comes out in
    // front. At 4 bits, five pixels fill two and a half bytes, and the last half byte is not part
    // of the picture. At 1 bit 0x5A reads as 01011010.
    const core_file files[] = {
        {8, 6, {{0, 1, 2, 3, 4, 5}, {8, 9, 10, 11, 12, 13}}, "89abcd/012345/"},
        {4, 5, {{0x12, 0x34, 0x50}, {0x67, 0x89, 0xA0}}, "6789a/12345/"},
        {1, 8, {{0xA5}, {0x5A}}, "01011010/10100101/"},
    };
    for (const auto& f : files) {
        const std::string path = write("core.bmp", core_bmp(f.width, 2, f.bits, f.rows));
        // The same pixels are expected from both kinds of bitmap; only the depth differs.
        for (UINT flags : {UINT{LR_LOADFROMFILE}, UINT{LR_LOADFROMFILE | LR_CREATEDIBSECTION}}) {
            HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags);
            ASSERT_NE(bitmap, nullptr) << f.bits;
            EXPECT_EQ(info_of(bitmap).bmWidth, f.width);
            EXPECT_EQ(info_of(bitmap).bmBitsPixel, flags & LR_CREATEDIBSECTION ? f.bits : 32);
            EXPECT_EQ(indices_of(bitmap, f.width, 2), f.pixels) << f.bits << " " << flags;
            DeleteObject(bitmap);
        }
    }
    const std::string path =
        write("core24.bmp", core_bmp(2, 2, 24, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}));
    HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(bitmap, nullptr);
    // The top row is the second one given, and its first pixel has the bytes 7, 8, 9 for blue,
    // green and red. A COLORREF has blue highest, so the bytes appear in the same order in
    // 0x070809.
    EXPECT_EQ(pixel_of(bitmap, 0, 0), 0x070809u);
    EXPECT_EQ(pixel_of(bitmap, 1, 1), 0x040506u);
    DeleteObject(bitmap);
    // A table of 256 colours needs 768 bytes, and only 100 are left after the headers: 33 whole
    // colours and one byte.
    auto cut = core_bmp(6, 2, 8, {{0}, {0}});
    cut.resize(14 + 12 + 100);
    SetLastError(0);
    EXPECT_EQ(
        LoadImageA(nullptr, write("cut.bmp", cut).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
        nullptr)
        << "a table cut short";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

} // namespace
