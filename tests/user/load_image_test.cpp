// LoadImageA of .bmp files: every depth upright, sections, scaling, and files that must be
// refused without a crash or a wait.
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

class load_image : public ::testing::Test {
  protected:
    fs::path folder_ = fs::temp_directory_path() / ("vuro_load_image_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path p = folder_ / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
};

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A .bmp file: the two headers, the colour table, then `rows` (each padded to 32 bits) in the
// order given, bottom row first unless the height is negative.
std::vector<std::uint8_t> bmp(int width, int height, int bits,
                              const std::vector<std::uint32_t>& table,
                              const std::vector<std::vector<std::uint8_t>>& rows) {
    const std::size_t stride = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    const std::size_t pixels_at = 14 + 40 + table.size() * 4;
    std::vector<std::uint8_t> b(pixels_at + stride * rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, std::uint32_t(pixels_at));
    put32(b, 14, 40);
    put32(b, 18, std::uint32_t(width));
    put32(b, 22, std::uint32_t(height));
    put16(b, 26, 1);
    put16(b, 28, std::uint32_t(bits));
    put32(b, 46, std::uint32_t(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) put32(b, 54 + 4 * i, table[i]);
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::memcpy(b.data() + pixels_at + r * stride, rows[r].data(),
                    std::min(rows[r].size(), stride));
    return b;
}

// Pixel (x, y) of a bitmap, through a memory DC.
COLORREF pixel_of(HANDLE bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

BITMAP info_of(HANDLE bitmap) {
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    return bm;
}

// A 2 x 2 image whose top left is red, top right green, bottom left blue, bottom right white.
const COLORREF expected[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)},
                                 {RGB(0, 0, 255), RGB(255, 255, 255)}};

TEST_F(load_image, loads_every_depth_upright) {
    const std::vector<std::uint32_t> four{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    struct depth_file {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool two_colours = false; // red and blue in a checkerboard instead
    };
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
        for (UINT flags : {UINT{LR_LOADFROMFILE}, UINT{LR_LOADFROMFILE | LR_CREATEDIBSECTION}}) {
            HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags);
            ASSERT_NE(bitmap, nullptr) << f.name;
            const BITMAP bm = info_of(bitmap);
            EXPECT_EQ(bm.bmWidth, 2);
            EXPECT_EQ(bm.bmHeight, 2);
            if (flags & LR_CREATEDIBSECTION) {
                EXPECT_NE(bm.bmBits, nullptr) << f.name << ": a section of the file's depth";
                EXPECT_EQ(bm.bmBitsPixel, std::atoi(f.name)) << f.name;
            } else {
                EXPECT_EQ(bm.bmBitsPixel, 32) << f.name << ": the screen's format";
            }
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
    HANDLE big = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 4, 6, LR_LOADFROMFILE);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(info_of(big).bmWidth, 4);
    EXPECT_EQ(info_of(big).bmHeight, 6);
    // Interpolated between the file's pixels, as Wine loads a file at another size.
    EXPECT_EQ(pixel_of(big, 0, 0), expected[0][0]);
    EXPECT_EQ(pixel_of(big, 1, 0), RGB(128, 128, 0)) << "half way from red to green";
    EXPECT_EQ(pixel_of(big, 3, 5), expected[1][1]);
    DeleteObject(big);
    HANDLE mono =
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_MONOCHROME);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(info_of(mono).bmBitsPixel, 1);
    EXPECT_EQ(pixel_of(mono, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixel_of(mono, 1, 1), RGB(255, 255, 255));
    DeleteObject(mono);
}

TEST_F(load_image, refuses_what_is_not_a_whole_bmp_file) {
    const auto good = bmp(2, 2, 8, {0, 0xFFFFFF}, {{0, 1}, {1, 0}});
    struct spoilt {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    const spoilt cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"not BM", [](auto& b) { b[1] = 'X'; }},
        {"cut in the header", [](auto& b) { b.resize(30); }},
        {"cut in the colour table", [](auto& b) { b.resize(14 + 40 + 4); }},
        {"cut in the pixels", [](auto& b) { b.resize(b.size() - 1); }},
        {"pixels beyond the end", [](auto& b) { put32(b, 10, 0x7FFFFFFF); }},
        {"pixels inside the headers", [](auto& b) { put32(b, 10, 20); }},
        {"header size 12", [](auto& b) { put32(b, 14, 12); }},
        {"header size beyond the file", [](auto& b) { put32(b, 14, 0xFFFFFFF0); }},
        {"width 0", [](auto& b) { put32(b, 18, 0); }},
        {"height 0", [](auto& b) { put32(b, 22, 0); }},
        {"7 bits", [](auto& b) { put16(b, 28, 7); }},
        {"2 planes", [](auto& b) { put16(b, 26, 2); }},
        {"run-length compressed", [](auto& b) { put32(b, 30, BI_RLE8); }},
        {"a billion pixels", [](auto& b) { put32(b, 18, 1 << 16), put32(b, 22, 1 << 16); }},
        {"the largest sizes", [](auto& b) { put32(b, 18, 0x7FFFFFFF), put32(b, 22, 0x80000000); }},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        c.spoil(bytes);
        const std::string path = write("bad.bmp", bytes);
        SetLastError(0);
        EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
            << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.name;
    }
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
    for (const std::string& path : {fifo, folder_.string()}) {
        SetLastError(0);
        EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
            << path;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << path;
    }
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, "picture", IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageA(nullptr, missing.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

} // namespace
