// Device-independent bitmaps: their row formats, the scans the calls take, sections, reading
// bitmaps back. Expected colours were measured under Wine with the same calls.
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vuro::gdi::test::canvas;

// A BITMAPINFO with room for a full colour table or three masks.
struct dib_info {
    // The header must come first and the table directly after it: GDI finds the colours or masks
    // by stepping biSize bytes from the start of the block, and get() hands out the address of
    // this whole object.
    BITMAPINFOHEADER header{};
    std::array<DWORD, 256> colours{};

    // The height keeps its sign, negative meaning a top-down DIB. The fields not set here stay
    // zero, so biClrUsed is 0 and an indexed format has its full table of 2^bits entries.
    dib_info(int width, int height, int bits, DWORD compression = BI_RGB) {
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bits);
        header.biCompression = compression;
    }
    // The pointer aims into this object, so it lasts only as long as the object does. GetDIBits
    // also writes its answers through it, which is how tests read them back from header and
    // colours.
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// Reads the pixels left to right as COLORREF, whose low byte is red. A 32-bit DIB pixel has blue
// in the low byte, so 0x112233 in a buffer comes back here as 0x332211.
std::vector<COLORREF> row_of(const canvas& c, int y, int count) {
    std::vector<COLORREF> r;
    for (int x = 0; x < count; ++x) r.push_back(c.at(x, y));
    return r;
}

// One single-row DIB and the colours it must draw. The row's width is taken from info, so expected
// needs exactly biWidth entries.
struct format_case {
    const char* name;
    dib_info info;
    std::vector<std::uint8_t> bits;
    std::vector<COLORREF> expected;
};

// Lays the values out low byte first, as a DIB stores them: 0x0821 becomes 0x21, 0x08. No padding
// is added, so the caller supplies whole rows that are a multiple of four bytes.
std::vector<std::uint8_t> words(std::initializer_list<std::uint16_t> values) {
    std::vector<std::uint8_t> b;
    for (auto v : values) b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    return b;
}
std::vector<std::uint8_t> dwords(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> b;
    for (auto v : values)
        b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                           std::uint8_t(v >> 24)});
    return b;
}
// BI_BITFIELDS makes the first three table slots the red, green and blue masks, in that order,
// instead of colours.
dib_info with_masks(int bits, DWORD red, DWORD green, DWORD blue, int width = 8) {
    dib_info i(width, 1, bits, BI_BITFIELDS);
    i.colours[0] = red;
    i.colours[1] = green;
    i.colours[2] = blue;
    return i;
}
// Entries not listed stay black. A used of 0 means the full table for the depth; a smaller count
// cuts the table short even when more entries were copied in. The list may hold at most 256
// entries.
dib_info with_table(int bits, std::initializer_list<DWORD> table, DWORD used = 0) {
    dib_info i(8, 1, bits);
    std::copy(table.begin(), table.end(), i.colours.begin());
    i.header.biClrUsed = used;
    return i;
}

TEST(dib_rows, every_format_gives_the_measured_colours) {
    // The same words are read through two sets of masks. 0x0821 is 1, 1, 1 in 5-6-5, giving
    // 0x080408, but with the 4-bit masks it is red 1, green 2, blue 8, giving 0x882211.
    const std::vector<std::uint8_t> masked =
        words({0xFFFF, 0x0821, 0x8410, 0x001F, 0x07E0, 0xF800, 0x0020, 0x0800});
    // The top byte differs between these values to show that it has no effect at plain 32 bits:
    // 0xFF123456 draws red 0x12, green 0x34, blue 0x56.
    const std::vector<std::uint8_t> wide =
        dwords({0xFF123456, 0x3FFFFFFF, 0x20080200, 0x000003FF, 0xFFFFFFFF, 0x80000001});
    // Channels wider than 8 bits keep their top 8: with the 10-bit masks 0xFF123456 holds red
    // 0x3F1, green 0x08D and blue 0x056, which become 0xFC, 0x23 and 0x15. Narrow indices are
    // taken from the high end of each byte, so 0xA5 at 1 bit reads 1 0 1 0 0 1 0 1 and 0x4F at 4
    // bits reads 4, then 15.
    format_case cases[] = {
        // 16 bits, 5 each: a channel's bits repeat downwards (0x10 -> 0x84); the top bit is unused.
        {"16 bits",
         dib_info(8, 1, 16),
         words({0x7FFF, 0x0421, 0x4210, 0x001F, 0x03E0, 0x7C00, 0x8000, 0x0001}),
         {0xffffff, 0x080808, 0x848484, 0xff0000, 0x00ff00, 0x0000ff, 0x000000, 0x080000}},
        {"16 bits 5-6-5",
         with_masks(16, 0xF800, 0x07E0, 0x001F),
         masked,
         {0xffffff, 0x080408, 0x848284, 0xff0000, 0x00ff00, 0x0000ff, 0x000400, 0x000008}},
        {"16 bits of 4-bit masks",
         with_masks(16, 0x000F, 0x00F0, 0x0F00),
         masked,
         {0xffffff, 0x882211, 0x441100, 0x0011ff, 0x77ee00, 0x880000, 0x002200, 0x880000}},
        {"32 bits",
         dib_info(6, 1, 32),
         wide,
         {0x563412, 0xffffff, 0x000208, 0xff0300, 0xffffff, 0x010000}},
        {"32 bits of 10-bit masks",
         with_masks(32, 0x3FF00000, 0x000FFC00, 0x000003FF, 6),
         wide,
         {0x1523fc, 0xffffff, 0x808080, 0xff0000, 0xffffff, 0x000000}},
        {"32 bits, red and blue swapped",
         with_masks(32, 0xFF, 0xFF00, 0xFF0000, 6),
         wide,
         {0x123456, 0xffffff, 0x080200, 0x0003ff, 0xffffff, 0x000001}},
        {"32 bits, empty masks", with_masks(32, 0, 0, 0, 6), wide, {0, 0, 0, 0, 0, 0}},
        {"24 bits",
         dib_info(4, 1, 24),
         {1, 2, 3, 0x10, 0x20, 0x30, 0xff, 0, 0x80, 9, 9, 9, 0, 0, 0, 0},
         {0x010203, 0x102030, 0xff0080, 0x090909}},
        // Indices beyond the colours in use are black; the table's fourth byte is ignored.
        {"8 bits, 3 colours",
         with_table(8, {0x112233, 0xFF445566, 0x778899, 0xABCDEF}, 3),
         {0, 1, 2, 3, 4, 5, 200, 255},
         {0x332211, 0x665544, 0x998877, 0, 0, 0, 0, 0}},
        {"4 bits",
         with_table(4, {0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666,
                        0x777777, 0x888888, 0x999999, 0xaaaaaa, 0xbbbbbb, 0xcccccc, 0xdddddd,
                        0xeeeeee, 0xffffff}),
         {0x01, 0x23, 0x4F, 0xE5},
         {0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0xffffff, 0xeeeeee, 0x555555}},
        {"1 bit",
         with_table(1, {0x0000FF, 0x00FF00}),
         {0xA5, 0, 0, 0},
         {0x00ff00, 0xff0000, 0x00ff00, 0xff0000, 0xff0000, 0x00ff00, 0xff0000, 0x00ff00}},
        {"1 bit, 1 colour",
         with_table(1, {0x0000FF, 0x00FF00}, 1),
         {0xA5, 0, 0, 0},
         {0, 0xff0000, 0, 0xff0000, 0xff0000, 0, 0xff0000, 0}},
    };
    // Wider than the widest case, which is 8 pixels, so the column just past the DIB can be
    // checked for overdrawing.
    canvas c(16, 2);
    for (auto& f : cases) {
        // This grey is in none of the expected rows, so a pixel that was left undrawn fails the
        // comparison instead of matching by chance.
        c.fill(0x00777777);
        const int width = f.info.header.biWidth;
        EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, width, 1, 0, 0, 0, 1, f.bits.data(), f.info.get(),
                                    DIB_RGB_COLORS),
                  1)
            << f.name;
        EXPECT_EQ(row_of(c, 0, width), f.expected) << f.name;
        EXPECT_EQ(c.at(width, 0), 0x00777777u) << f.name;
    }
}

// An 8-row, 1-pixel-wide DIB whose memory row k holds the value k, drawn at (0, 0): which value
// lands on each of rows 0..7 ('-' for none) and the count answered.
TEST(set_dibits_to_device, takes_scans_counted_from_the_bottom_in_either_orientation) {
    // y_source and height choose a window of scans counted up from the bottom of the image. start
    // and lines say which scans the buffer holds, its first row being scan start in a bottom-up
    // DIB and the highest scan held in a top-down one.
    struct scan_case {
        bool top_down;
        int y_source, height;
        UINT start, lines;
        const char* rows;
        int answer;
    };
    // With the destination at 0, scan s lands on row y_source + height - 1 - s. For start 2 and 3
    // lines, scans 4, 3, 2 land on rows 3, 4, 5: bottom-up these are buffer rows 2, 1, 0, top-down
    // 0, 1, 2. The answer is not the number of rows drawn: y_source 2 with height 3 draws three
    // rows in both orientations, yet answers 5 bottom-up and 8 top-down. Scans past the eighth are
    // dropped, so start 6 with 5 lines answers 2.
    const scan_case cases[] = {
        {false, 0, 8, 0, 8, "76543210", 8},  {false, 0, 8, 2, 3, "---210--", 3},
        {false, 2, 8, 0, 8, "--765432", 8},  {false, 2, 3, 0, 8, "432-----", 5},
        {false, 0, 8, 0, 20, "76543210", 8}, {false, 0, 8, 6, 5, "10------", 2},
        {false, 0, 8, 9, 1, "--------", 0},  {false, 0, 8, 0, 0, "--------", 0},
        {true, 0, 8, 0, 8, "01234567", 8},   {true, 0, 8, 2, 3, "---012--", 3},
        {true, 0, 8, 0, 3, "-----012", 3},   {true, 2, 8, 0, 8, "--012345", 8},
        {true, 2, 3, 0, 8, "345-----", 8},
    };
    std::array<std::uint32_t, 8> bits{};
    for (std::uint32_t k = 0; k < 8; ++k) bits[k] = k + 1; // 0 is left for rows not drawn
    canvas c(1, 8);
    for (const auto& s : cases) {
        // Only the sign of the height changes between orientations; the buffer is the same, so the
        // digits show directly how the memory rows were mapped.
        dib_info info(1, s.top_down ? -8 : 8, 32);
        c.fill(0);
        EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 1, s.height, 0, s.y_source, s.start, s.lines,
                                    bits.data(), info.get(), DIB_RGB_COLORS),
                  s.answer)
            << s.rows;
        std::string drawn;
        for (int y = 0; y < 8; ++y) {
            // The value sits in the low byte of the 32-bit pixel, which is blue. Taking 1 off
            // turns it back into the memory row number.
            const COLORREF v = c.at(0, y);
            drawn += v == 0 ? '-' : static_cast<char>('0' + GetBValue(v) - 1);
        }
        EXPECT_EQ(drawn, s.rows) << (s.top_down ? "top-down" : "bottom-up") << " y_source "
                                 << s.y_source << " start " << s.start << " lines " << s.lines;
    }
}

TEST(stretch_dibits, counts_the_source_from_the_bottom_and_flips_with_a_negative_height) {
    std::array<std::uint32_t, 16> bits{};
    // Both pixels of memory row k hold k + 1, so reading one column is enough to tell which row
    // was drawn and 0 still means nothing was.
    for (std::uint32_t k = 0; k < 8; ++k) bits[2 * k] = bits[2 * k + 1] = k + 1;
    canvas c(2, 8);
    const auto column = [&] {
        std::string s;
        for (int y = 0; y < 8; ++y)
            s += c.at(0, y) == 0 ? '-' : static_cast<char>('0' + GetBValue(c.at(0, y)) - 1);
        return s;
    };
    dib_info top_down(2, -8, 32), bottom_up(2, 8, 32);
    // This mode repeats or drops whole pixels and never mixes them, so the row numbers survive
    // scaling.
    SetStretchBltMode(c.dc(), COLORONCOLOR);
    c.fill(0);
    // Source y 2 and height 3 name scans 2 to 4 from the bottom. In a top-down DIB of 8 rows these
    // are memory rows 5, 4 and 3, drawn from the top as 3, 4, 5. The answer is the DIB's full 8
    // rows, not the 3 drawn.
    EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 2, 3, 0, 2, 2, 3, bits.data(), top_down.get(),
                            DIB_RGB_COLORS, SRCCOPY),
              8);
    EXPECT_EQ(column(), "345-----");
    c.fill(0);
    StretchDIBits(c.dc(), 0, 0, 2, 3, 0, 2, 2, 3, bits.data(), bottom_up.get(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(column(), "432-----");
    c.fill(0);
    // A destination height of -8 starting at row 7 runs upwards to row 0, so the image is mirrored
    // and memory row 0, normally at the bottom, comes out on top.
    StretchDIBits(c.dc(), 0, 7, 2, -8, 0, 0, 2, 8, bits.data(), bottom_up.get(), DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(column(), "01234567");
    c.fill(0);
    EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 2, 8, 0, 8, 2, -8, bits.data(), bottom_up.get(),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    EXPECT_EQ(column(), "--------") << "a negative source height draws nothing";
    // Enlarged 2 -> 8 rows, and combined with what is there through the operation.
    c.fill(RGB(0, 0, 0xF0));
    // Source scans 6 and 7 hold 7 and 8 and are each stretched over four rows, the higher scan on
    // top. SRCPAINT ORs them with the 0xF0 already there: 0xF0 | 8 is 0xF8 at the top and 0xF0 | 7
    // is 0xF7 at the bottom.
    StretchDIBits(c.dc(), 0, 0, 2, 8, 0, 6, 2, 2, bits.data(), bottom_up.get(), DIB_RGB_COLORS,
                  SRCPAINT);
    EXPECT_EQ(c.at(0, 0), RGB(0, 0, 0xF8));
    EXPECT_EQ(c.at(1, 7), RGB(0, 0, 0xF7));
}

TEST(dib_section, its_memory_is_the_bitmap_in_both_orientations_and_every_depth) {
    for (int height : {5, -5}) {
        dib_info info(3, height, 32);
        void* bits = nullptr;
        // No DC is needed because the colours are given as RGB. The memory returned in bits
        // belongs to the bitmap and goes away with DeleteObject, so pixels must not be used after
        // that.
        HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(section, nullptr);
        auto* pixels = static_cast<std::uint32_t*>(bits);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, section);
        SetPixel(dc, 0, 0, RGB(1, 2, 3));
        // GDI may hold drawing back in a batch, so it is flushed before the program looks at the
        // memory itself.
        EXPECT_TRUE(GdiFlush());
        // With height 5 the image's top row is the last in memory, so pixel (0, 0) is element 4 *
        // 3 = 12; with -5 it is element 0. At 32 bits a row of 3 pixels has no padding, so the
        // stride is 3 elements. The bottom row is then memory row 4 - top_row.
        const int top_row = height > 0 ? 4 : 0;
        EXPECT_EQ(pixels[top_row * 3], 0x010203u) << "image row 0 is memory row " << top_row;
        pixels[(4 - top_row) * 3 + 2] = 0x00A0B0C0; // the bottom right pixel, written directly
        EXPECT_EQ(GetPixel(dc, 2, 4), RGB(0xA0, 0xB0, 0xC0));
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back in
        // first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(section);
    }
    // At 8 bits a pixel what is drawn takes the nearest colour of the table, and what the program
    // writes is seen by the next call.
    dib_info info(4, -1, 8);
    // Two colours are in use: entry 0 keeps its initial black and entry 1 becomes white.
    info.header.biClrUsed = 2;
    info.colours[1] = 0xFFFFFF;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* indices = static_cast<std::uint8_t*>(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    // 200 grey is nearer to white, so index 1 is stored; 10 grey is nearer to black, so index 0
    // is. Reading the first pixel back gives the table's white, as the original 200 is not kept
    // anywhere.
    SetPixel(dc, 0, 0, RGB(200, 200, 200));
    SetPixel(dc, 1, 0, RGB(10, 10, 10));
    EXPECT_EQ(indices[0], 1);
    EXPECT_EQ(indices[1], 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    indices[3] = 1;
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
}

TEST(dib_section, get_object_describes_it_as_a_dibsection) {
    dib_info info(5, -3, 24);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    DIBSECTION ds;
    // Filled with a pattern so that a field which the call leaves unwritten cannot pass for a zero
    // or a null in the checks below.
    std::memset(&ds, 0xAB, sizeof ds);
    EXPECT_EQ(GetObjectA(section, sizeof ds, &ds), static_cast<int>(sizeof(DIBSECTION)));
    // This is the size with 64-bit pointers and handles, padding included.
    EXPECT_EQ(sizeof(DIBSECTION), 104u);
    EXPECT_EQ(ds.dsBm.bmWidth, 5);
    EXPECT_EQ(ds.dsBm.bmHeight, 3);
    // 5 pixels of 24 bits take 15 bytes, rounded up to a multiple of 4 gives 16. Three such rows
    // make the 48 of biSizeImage.
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biHeight, 3) << "positive whatever the orientation";
    EXPECT_EQ(ds.dsBmih.biSizeImage, 48u);
    EXPECT_EQ(ds.dsBitfields[0], 0u);
    EXPECT_EQ(ds.dshSection, nullptr);
    // The size passed picks the answer: one that only has room for a BITMAP gets just that part.
    // Asking for the size with a null buffer also answers with BITMAP, even for a section.
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(section, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBits, bits);
    EXPECT_EQ(GetObjectA(section, 0, nullptr), static_cast<int>(sizeof bm));
    DeleteObject(section);

    // Created as BI_RGB, a 16-bit section is still described with BI_BITFIELDS and the 5-5-5 masks
    // that BI_RGB implies at this depth.
    dib_info sixteen(5, 3, 16);
    section = CreateDIBSection(nullptr, sixteen.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    GetObjectA(section, sizeof ds, &ds);
    EXPECT_EQ(ds.dsBmih.biCompression, static_cast<DWORD>(BI_BITFIELDS));
    EXPECT_EQ(ds.dsBitfields[0], 0x7C00u);
    EXPECT_EQ(ds.dsBitfields[2], 0x001Fu);
    DeleteObject(section);

    // Masks named at 32 bits are reported back; at 32 bits without them, none.
    dib_info masked(5, 3, 32, BI_BITFIELDS);
    masked.colours[0] = 0x3FF00000;
    masked.colours[1] = 0x000FFC00;
    masked.colours[2] = 0x000003FF;
    section = CreateDIBSection(nullptr, masked.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    GetObjectA(section, sizeof ds, &ds);
    EXPECT_EQ(ds.dsBmih.biCompression, static_cast<DWORD>(BI_BITFIELDS));
    EXPECT_EQ(ds.dsBitfields[0], 0x3FF00000u);
    DeleteObject(section);
    dib_info plain(5, 3, 32);
    section = CreateDIBSection(nullptr, plain.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    GetObjectA(section, sizeof ds, &ds);
    EXPECT_EQ(ds.dsBmih.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(ds.dsBitfields[0], 0u);
    DeleteObject(section);
}

TEST(get_dibits, reads_scans_in_each_depth_with_the_default_colour_tables) {
    canvas c(64, 64);
    // Each pixel encodes its own position, red from x and green from y, so a value read back tells
    // which row and column it came from. The largest, 63 * 4 = 252, still fits a byte.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) SetPixel(c.dc(), x, y, RGB(x * 4, y * 4, 0x80));
    HDC dc = CreateCompatibleDC(nullptr);
    // This handle is borrowed: the bitmap stays selected in c's DC, so the test neither selects it
    // elsewhere nor deletes it.
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(c.dc(), OBJ_BITMAP));

    // A bit count of 0 with no buffer asks GetDIBits to describe the bitmap: it fills in the
    // header and copies no pixels. The image size is 64 * 64 * 4 = 16384.
    dib_info ask(0, 0, 0);
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 0, nullptr, ask.get(), DIB_RGB_COLORS), 64);
    EXPECT_EQ(ask.header.biWidth, 64);
    EXPECT_EQ(ask.header.biHeight, 64);
    EXPECT_EQ(ask.header.biBitCount, 32);
    EXPECT_EQ(ask.header.biSizeImage, 16384u);

    // Two bytes from the start of each of two rows are enough to check both the pixel format and
    // the row order. The table is what the first three colour slots hold afterwards.
    struct depth_case {
        int bits;
        std::vector<std::uint8_t> first_bytes; // of buffer rows 0 and 1
        std::array<DWORD, 3> table;
    };
    // Buffer row 0 is image row 59, whose first pixel is red 0, green 236 (0xEC), blue 0x80. At 24
    // and 32 bits that is stored as 0x80, 0xEC. At 16 bits green 236 >> 3 = 29 and blue 0x80 >> 3
    // = 16 make 29 << 5 | 16 = 0x03B0, stored as 0xB0, 0x03. From 16 bits up there is no table, so
    // those slots keep their zeros.
    const depth_case cases[] = {
        {1, {0x07, 0xff, 0x0f, 0xff}, {0, 0xffffff, 0}},
        {4, {0x66, 0x66, 0x66, 0x66}, {0, 0x800000, 0x008000}},
        {8, {0xb8, 0xb8, 0xb8, 0xb8}, {0, 0x800000, 0x008000}},
        {16, {0xb0, 0x03, 0xd0, 0x03}, {0, 0, 0}},
        {24, {0x80, 0xec, 0x80, 0xf0}, {0, 0, 0}},
        {32, {0x80, 0xec, 0x80, 0xf0}, {0, 0, 0}},
    };
    for (const auto& d : cases) {
        dib_info info(64, -64, d.bits);
        // Sized for the whole image at the largest depth, and filled with a marker so that writing
        // past the three requested rows would show.
        std::vector<std::uint8_t> buffer(64 * 64 * 4, 0xEE);
        // Scans 2..4 from the bottom, top-down: image rows 59, 60, 61.
        EXPECT_EQ(GetDIBits(dc, bitmap, 2, 3, buffer.data(), info.get(), DIB_RGB_COLORS), 3)
            << d.bits;
        // Rows are rounded up to whole 32-bit units: 64 pixels take 8 bytes at 1 bit and 192 at 24
        // bits.
        const std::size_t stride = (64 * d.bits + 31) / 32 * 4;
        EXPECT_EQ(
            (std::vector<std::uint8_t>{buffer[0], buffer[1], buffer[stride], buffer[stride + 1]}),
            d.first_bytes)
            << d.bits << " bits";
        EXPECT_EQ(buffer[3 * stride], 0xEE) << "only three rows written";
        // The size reported is that of the whole image in the header, 64 rows, not of the three
        // rows read.
        EXPECT_EQ(info.header.biSizeImage, stride * 64);
        EXPECT_EQ((std::array<DWORD, 3>{info.colours[0], info.colours[1], info.colours[2]}),
                  d.table)
            << d.bits;
    }
    dib_info bottom_up(64, 64, 32);
    std::vector<std::uint32_t> all(64 * 64);
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 64, all.data(), bottom_up.get(), DIB_RGB_COLORS), 64);
    // Image row 63 has green 63 * 4 = 0xFC, so its first pixel is 0xFC80. Image row 0 has no green
    // and ends up in the last buffer row.
    EXPECT_EQ(all[0], 0xfc80u) << "the bottom row first";
    EXPECT_EQ(all[63 * 64], 0x80u);
    // Ten scans are asked for, but from scan 60 only 60 to 63 exist, so the answer is 4.
    EXPECT_EQ(GetDIBits(dc, bitmap, 60, 10, all.data(), bottom_up.get(), DIB_RGB_COLORS), 4);
    DeleteDC(dc);
}

TEST(create_dibitmap, makes_an_upright_bitmap_of_the_dcs_format) {
    dib_info info(2, 2, 32);
    // The DIB is bottom-up, so the first two values are the bottom row and the last two the top
    // one. Pixel (0, 0) is therefore the third value, 0x778899, seen as COLORREF 0x998877.
    const std::array<std::uint32_t, 4> bits{0x112233, 0x445566, 0x778899, 0xAABBCC};
    canvas screen_like(1, 1);
    // The header gives the size of the new bitmap, while info describes the bits it is filled
    // from. Its depth comes from the DC.
    HBITMAP colour = CreateDIBitmap(screen_like.dc(), &info.header, CBM_INIT, bits.data(),
                                    info.get(), DIB_RGB_COLORS);
    HBITMAP mono =
        CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(), info.get(), DIB_RGB_COLORS);
    BITMAP bm{};
    GetObjectA(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "without a DC the bitmap is monochrome";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, colour);
    EXPECT_EQ(GetPixel(dc, 0, 0), 0x998877u);
    EXPECT_EQ(GetPixel(dc, 1, 1), 0x665544u);

    // SetDIBits: scan 1 of a 2-row DIB is its top row, the first of the buffer.
    HBITMAP target = CreateCompatibleBitmap(screen_like.dc(), 4, 4);
    // SetDIBits needs a bitmap that is not selected into a DC, so the target is selected only
    // afterwards, to read it.
    EXPECT_EQ(SetDIBits(dc, target, 1, 1, bits.data(), info.get(), DIB_RGB_COLORS), 1);
    SelectObject(dc, target);
    EXPECT_EQ(GetPixel(dc, 0, 0), 0x332211u);
    EXPECT_EQ(GetPixel(dc, 1, 0), 0x665544u);
    EXPECT_EQ(GetPixel(dc, 0, 1), 0u);
    // old is the bitmap the DC started with, kept from the first SelectObject. Putting it back
    // leaves all three test bitmaps unselected, so they can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    for (HBITMAP b : {colour, mono, target}) DeleteObject(b);
}

TEST(dib_headers, what_the_calls_refuse) {
    // Each case damages a header that is otherwise valid, 4 x 4 top-down at 32 bits. The lambdas
    // capture nothing, which lets them convert to a plain function pointer.
    struct refused {
        const char* name;
        void (*spoil)(dib_info&);
    };
    // The run-length case is top-down because it inherits the height of -4. The last case would
    // need 100000 * 100000 * 4 bytes, which is 40,000,000,000 and does not fit in 32 bits.
    const refused cases[] = {
        {"header size 10", [](dib_info& i) { i.header.biSize = 10; }},
        {"width 0", [](dib_info& i) { i.header.biWidth = 0; }},
        {"negative width", [](dib_info& i) { i.header.biWidth = -4; }},
        {"height 0", [](dib_info& i) { i.header.biHeight = 0; }},
        {"2 planes", [](dib_info& i) { i.header.biPlanes = 2; }},
        {"7 bits", [](dib_info& i) { i.header.biBitCount = 7; }},
        {"24-bit masks",
         [](dib_info& i) { i.header.biBitCount = 24, i.header.biCompression = BI_BITFIELDS; }},
        {"run-length top-down",
         [](dib_info& i) { i.header.biBitCount = 8, i.header.biCompression = BI_RLE8; }},
        {"compression 9", [](dib_info& i) { i.header.biCompression = 9; }},
        {"100000 x 100000",
         [](dib_info& i) { i.header.biWidth = 100000, i.header.biHeight = 100000; }},
    };
    canvas c(4, 4, RGB(1, 2, 3));
    std::vector<std::uint8_t> bits(64, 0xFF);
    for (const auto& r : cases) {
        // Built afresh for each case so that the damage from one does not carry over to the next.
        dib_info info(4, -4, 32);
        r.spoil(info);
        // The last error is cleared first, since otherwise a value left by an earlier call could
        // satisfy the check.
        SetLastError(0);
        EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 4, 4, 0, 0, 0, 4, bits.data(), info.get(),
                                    DIB_RGB_COLORS),
                  0)
            << r.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << r.name;
        EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 4, 4, 0, 0, 4, 4, bits.data(), info.get(),
                                DIB_RGB_COLORS, SRCCOPY),
                  0)
            << r.name;
        // Starts as a non-null pointer so that the check below proves the failing call set it to
        // null.
        void* section_bits = &bits;
        EXPECT_EQ(CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &section_bits, nullptr, 0),
                  nullptr)
            << r.name;
        EXPECT_EQ(section_bits, nullptr) << r.name;
    }
    EXPECT_EQ(c.count(RGB(1, 2, 3)), 16) << "nothing drawn";

    dib_info good(4, -4, 32);
    SetLastError(0);
    EXPECT_EQ(
        SetDIBitsToDevice(c.dc(), 0, 0, 4, 4, 0, 0, 0, 4, nullptr, good.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetLastError(), 0u) << "no bits: nothing, and no error";
    // 7 is not one of the colour usage values, so nothing is drawn although the header and the
    // bits are good.
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 4, 4, 0, 0, 0, 4, bits.data(), good.get(), 7), 0);
    EXPECT_EQ(
        SetDIBitsToDevice(nullptr, 0, 0, 4, 4, 0, 0, 0, 4, bits.data(), good.get(), DIB_RGB_COLORS),
        0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Palette indices need a DC whose palette they index.
    dib_info indexed(8, 1, 1);
    EXPECT_EQ(CreateDIBSection(nullptr, indexed.get(), DIB_PAL_COLORS, nullptr, nullptr, 0),
              nullptr);
}

// Indices into the DC's palette, the default one: index 1 is dark red, as measured.
TEST(dib_headers, palette_indices_take_the_default_palette) {
    dib_info info(8, 1, 1);
    // With DIB_PAL_COLORS the table is made of 16-bit indices, not DWORD colours, so both entries
    // share the first slot of colours and are copied in as bytes.
    const std::uint16_t indices[2] = {0, 1};
    std::memcpy(info.colours.data(), indices, sizeof indices);
    const std::uint8_t bits[4] = {0xA5, 0, 0, 0};
    canvas c(8, 1, RGB(9, 9, 9));
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 8, 1, 0, 0, 0, 1, bits, info.get(), DIB_PAL_COLORS),
              1);
    // 0xA5 is 1 0 1 0 0 1 0 1 from the left, so each 1 draws palette entry 1, 0x80 as a COLORREF,
    // and each 0 draws entry 0, black.
    EXPECT_EQ(row_of(c, 0, 8), (std::vector<COLORREF>{0x80, 0, 0x80, 0, 0, 0x80, 0, 0x80}));
}

} // namespace

// The older 12-byte header: 16-bit sizes, always bottom-up, a full table of three-byte colours
// (or 16-bit indices into the default palette).
TEST(dib_headers, the_core_header_and_its_three_byte_colours) {
    // The colours have to follow the 12-byte header without a gap. They do because they are bytes
    // and need no alignment.
    struct core_info {
        BITMAPCOREHEADER header{};
        std::array<std::uint8_t, 256 * 3> colours{};

        explicit core_info(int bits) {
            // In order: header size, width 4, height 2, planes, bits. The size field is what tells
            // GDI that this is the short header.
            header = {sizeof header, 4, 2, 1, static_cast<WORD>(bits)};
            // The three channels get different formulas so that a wrong byte order or a wrong step
            // between entries shows. Values beyond a byte wrap round, such as the red of entry 16,
            // which is 0 again.
            for (std::size_t i = 0; i < 256; ++i) {
                colours[3 * i] = static_cast<std::uint8_t>(0x80 + i);     // blue
                colours[3 * i + 1] = static_cast<std::uint8_t>(i);        // green
                colours[3 * i + 2] = static_cast<std::uint8_t>(0x10 * i); // red
            }
        }
        BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
    };
    // The same formulas as the table, as a COLORREF: entry(10) is red 0xA0, green 10, blue 0x8A.
    const auto entry = [](unsigned i) { return RGB((0x10 * i) & 0xFF, i, 0x80 + i); };
    struct core_case {
        int bits;
        std::vector<std::uint8_t> rows; // the bottom row, then the top one
        std::vector<COLORREF> top;
        std::vector<COLORREF> bottom;
    };
    // Each row is padded to four bytes: at 4 bits its four pixels fill two bytes and two zeros
    // follow. The second row in memory is the top of the image, so 0xAB, 0xCD gives entries 10 to
    // 13 on canvas row 0.
    const core_case cases[] = {
        {8,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {entry(5), entry(6), entry(7), entry(8)},
         {entry(1), entry(2), entry(3), entry(4)}},
        {4,
         {0x12, 0x34, 0, 0, 0xAB, 0xCD, 0, 0},
         {entry(10), entry(11), entry(12), entry(13)},
         {entry(1), entry(2), entry(3), entry(4)}},
        {24,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
         {0x0D0E0F, 0x101112, 0x131415, 0x161718},
         {0x010203, 0x040506, 0x070809, 0x0A0B0C}},
        {32,
         dwords({0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112, 0x131415, 0x161718}),
         {0x0F0E0D, 0x121110, 0x151413, 0x181716},
         {0x030201, 0x060504, 0x090807, 0x0C0B0A}},
    };
    canvas c(4, 2);
    for (const auto& k : cases) {
        core_info info(k.bits);
        c.fill(RGB(9, 9, 9));
        EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 4, 2, 0, 0, 0, 2, k.rows.data(), info.get(),
                                    DIB_RGB_COLORS),
                  2)
            << k.bits;
        EXPECT_EQ(row_of(c, 0, 4), k.top) << k.bits;
        EXPECT_EQ(row_of(c, 1, 4), k.bottom) << k.bits;
        // Wiped so that the check after StretchDIBits cannot pass on what the previous call drew.
        c.fill(RGB(9, 9, 9));
        StretchDIBits(c.dc(), 0, 0, 4, 2, 0, 0, 4, 2, k.rows.data(), info.get(), DIB_RGB_COLORS,
                      SRCCOPY);
        EXPECT_EQ(row_of(c, 0, 4), k.top) << k.bits << ", StretchDIBits";
    }

    core_info info(8);
    const std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 7, 8};
    // The parameter is typed for the longer header, hence the cast. The size field comes first in
    // both headers, so the call can tell which one it was given.
    HBITMAP made = CreateDIBitmap(c.dc(), reinterpret_cast<const BITMAPINFOHEADER*>(&info.header),
                                  CBM_INIT, rows.data(), info.get(), DIB_RGB_COLORS);
    ASSERT_NE(made, nullptr);
    BITMAP bm{};
    GetObjectA(made, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    HDC memory = CreateCompatibleDC(c.dc());
    HGDIOBJ old = SelectObject(memory, made);
    // Index 5 opens the second memory row, the top of the image, and index 4 ends the first one,
    // the bottom.
    EXPECT_EQ(GetPixel(memory, 0, 0), entry(5));
    EXPECT_EQ(GetPixel(memory, 3, 1), entry(4));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(made);
    // A section of it describes itself with the longer header and its whole table.
    HBITMAP section = CreateDIBSection(c.dc(), info.get(), DIB_RGB_COLORS, nullptr, nullptr, 0);
    ASSERT_NE(section, nullptr);
    DIBSECTION ds{};
    EXPECT_EQ(GetObjectA(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(ds.dsBmih.biBitCount, 8);
    EXPECT_EQ(ds.dsBmih.biClrUsed, 256u);
    DeleteObject(section);
    // Palette indices after the short header.
    const std::uint16_t indices[4] = {0, 1, 2, 3};
    // Overwrites the first eight bytes of the three-byte colours, so from here on info's table no
    // longer matches entry().
    std::memcpy(info.colours.data(), indices, sizeof indices);
    const std::vector<std::uint8_t> indexed = {0, 1, 2, 3, 0, 0, 0, 0};
    c.fill(RGB(9, 9, 9));
    SetDIBitsToDevice(c.dc(), 0, 0, 4, 2, 0, 0, 0, 2, indexed.data(), info.get(), DIB_PAL_COLORS);
    // Canvas row 1 is the first memory row, with indices 0 to 3. They go through the table to the
    // first four palette entries: black, dark red, dark green and dark yellow.
    EXPECT_EQ(row_of(c, 1, 4), (std::vector<COLORREF>{0, 0x80, 0x8000, 0x8080}));
    // Refused as the longer header is.
    info.header.bcWidth = 0;
    SetLastError(0);
    EXPECT_EQ(
        SetDIBitsToDevice(c.dc(), 0, 0, 4, 2, 0, 0, 0, 2, rows.data(), info.get(), DIB_RGB_COLORS),
        0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// DIB_PAL_INDICES names no colours at all: the bits index the palette of a palette device. On
// this true-colour device the drawing calls read the table as RGB colours, and the others
// refuse, as measured.
TEST(dib_headers, palette_indices_on_a_true_colour_device) {
    dib_info info(4, 1, 8);
    info.colours[0] = 0x112233;
    info.colours[1] = 0x445566;
    info.colours[2] = 0x778899;
    // The indices are not in ascending order, so the expected colours can only come from looking
    // each one up in the table: 2 gives 0x778899, seen as 0x998877.
    const std::uint8_t bits[4] = {2, 1, 0, 1};
    const std::vector<COLORREF> expected = {0x998877, 0x665544, 0x332211, 0x665544};
    canvas c(4, 1);
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 4, 1, 0, 0, 0, 1, bits, info.get(), DIB_PAL_INDICES),
              1);
    EXPECT_EQ(row_of(c, 0, 4), expected);
    // Cleared so that the second check sees only what StretchDIBits draws.
    c.fill(0);
    StretchDIBits(c.dc(), 0, 0, 4, 1, 0, 0, 4, 1, bits, info.get(), DIB_PAL_INDICES, SRCCOPY);
    EXPECT_EQ(row_of(c, 0, 4), expected);

    HBITMAP target = CreateCompatibleBitmap(c.dc(), 4, 1);
    SetLastError(0);
    // Unlike the two drawing calls, SetDIBits and CreateDIBitmap refuse this usage and report an
    // invalid parameter.
    EXPECT_EQ(SetDIBits(c.dc(), target, 0, 1, bits, info.get(), DIB_PAL_INDICES), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(CreateDIBitmap(c.dc(), &info.header, CBM_INIT, bits, info.get(), DIB_PAL_INDICES),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Cleared once for the next two calls together, so the later check for 0 covers both of them.
    SetLastError(0);
    EXPECT_EQ(CreateDIBSection(c.dc(), info.get(), DIB_PAL_INDICES, nullptr, nullptr, 0), nullptr);
    // The marker bytes show that the refused read left the buffer alone.
    std::uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(GetDIBits(c.dc(), target, 0, 1, out, info.get(), DIB_PAL_INDICES), 0);
    EXPECT_EQ(GetLastError(), 0u) << "neither says why";
    EXPECT_EQ(out[0], 0xEE);
    DeleteObject(target);
}
