// Snapshot files: the pixels read back are the pixels written, whichever form the file takes (a
// palette up to 256 colours, RGB beyond).
#include "display/png_file.h"
#include "rgb_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

using vuro::raster::pixel;

// The PNG colour type: byte 25 of the file, in its header chunk.
int colour_type(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[26] = {};
    file.read(header, sizeof header);
    return static_cast<unsigned char>(header[25]);
}

struct picture_case {
    const char* name;
    int width, height;
    std::function<pixel(int x, int y)> colour;
    int expected_type; // 3 palette, 2 RGB
};

TEST(png_file, pixels_survive_both_forms) {
    const picture_case cases[] = {
        {"one colour", 7, 5, [](int, int) { return pixel{0x123456}; }, 3},
        {"a single pixel", 1, 1, [](int, int) { return pixel{0xFFFFFF}; }, 3},
        {"256 colours", 64, 8, [](int x, int y) { return pixel((x + 64 * y) % 256 * 0x010101); },
         3},
        {"257 colours", 257, 3, [](int x, int) { return pixel(x * 0x000101 + (x == 256)); }, 2},
        {"a gradient", 640, 30, [](int x, int y) { return pixel(x * 0x0103 + y * 0x070000); }, 2},
        // Colours past the palette's limit only at the very end, after rows of few.
        {"many colours late", 300, 50, [](int x, int y) { return pixel(y < 49 ? 0x808080 : x); },
         2},
        // The alpha byte is no part of a colour.
        {"alpha bytes differ", 8, 8,
         [](int x, int) { return pixel(x % 2 ? 0xFF0000FFu : 0x000000FFu); }, 3},
    };
    const std::string path =
        ::testing::TempDir() + "png_file_" + std::to_string(::getpid()) + ".png";
    for (const picture_case& c : cases) {
        SCOPED_TRACE(c.name);
        vuro::raster::surface picture{c.width, c.height};
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) picture.view().row(y)[x] = c.colour(x, y);
        ASSERT_FALSE(vuro::display::write_png(path, picture.view()));
        EXPECT_EQ(colour_type(path), c.expected_type);
        auto read = vuro::testing::read_png(path);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->width, c.width);
        ASSERT_EQ(read->height, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(read->at(x, y), c.colour(x, y) & 0xFFFFFF) << x << "," << y;
    }
    std::remove(path.c_str());
}

} // namespace
