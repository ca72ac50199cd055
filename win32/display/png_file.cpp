#include "display/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace vuro::display {

namespace {

png_byte* rgb_row(raster::surface_view pixels, int y, png_byte* row) {
    const raster::pixel* source = pixels.row(y);
    for (int x = 0; x < pixels.width; ++x) {
        row[3 * x] = static_cast<png_byte>(source[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(source[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(source[x]);
    }
    return row;
}

// libpng reports errors by longjmp, so nothing with a destructor lives in this frame.
bool encode(std::FILE* file, raster::surface_view pixels, png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width),
                 static_cast<png_uint_32>(pixels.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y) png_write_row(png, rgb_row(pixels, y, row));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_png(const std::string& path, raster::surface_view pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<png_byte> row(static_cast<size_t>(pixels.width) * 3);
    bool written = encode(file, pixels, row.data());
    return std::fclose(file) == 0 && written;
}

} // namespace vuro::display
