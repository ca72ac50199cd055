#include "display/png_file.h"

#include "display/png_palette.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vuro::display {

namespace {

// Where the encoder writes, and what went wrong, kept for the caller's message instead of being
// printed by libpng.
struct png_output {
    std::FILE* file = nullptr;
    int error_number = 0; // errno of a failed write
    char message[128] = {};
};

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
    auto* output = static_cast<png_output*>(png_get_error_ptr(png));
    std::snprintf(output->message, sizeof output->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings do not stop the file; nothing of them reaches standard error.
void on_png_warning(png_structp, png_const_charp) {}

void write_data(png_structp png, png_bytep data, size_t length) {
    auto* output = static_cast<png_output*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, output->file) == length) return;
    output->error_number = errno ? errno : EIO;
    png_error(png, "write failed");
}

void flush_data(png_structp png) {
    auto* output = static_cast<png_output*>(png_get_io_ptr(png));
    if (std::fflush(output->file) == 0) return;
    output->error_number = errno ? errno : EIO;
    png_error(png, "write failed");
}

// Red, green and blue of each pixel. 0x00RRGGBB byte-swapped and shifted is stored as the four
// bytes RR GG BB 00 on a little-endian machine, and the next pixel overwrites the 00: so the row
// has room for a byte more than it holds.
static_assert(std::endian::native == std::endian::little);

png_byte* rgb_row(raster::surface_view pixels, int y, png_byte* row) {
    const raster::pixel* source = pixels.row(y);
    for (int x = 0; x < pixels.width; ++x) {
        const std::uint32_t rgb = __builtin_bswap32(source[x]) >> 8;
        std::memcpy(row + 3 * x, &rgb, 4);
    }
    return row;
}

// What the encoder writes: the palette and one index a pixel where the picture has at most 256
// colours (the same pixels, a third of the bytes to deflate), otherwise three bytes a pixel.
struct png_rows {
    raster::surface_view pixels;
    const png_palette* palette = nullptr;
    png_byte* row = nullptr; // room for one row

    png_byte* at(int y) const {
        if (!palette) return rgb_row(pixels, y, row);
        palette->index_row(pixels.row(y), pixels.width, row);
        return row;
    }
};

void describe(png_structp png, png_infop info, const png_rows& rows) {
    int type = rows.palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.pixels.width),
                 static_cast<png_uint_32>(rows.pixels.height), 8, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!rows.palette) return;
    png_color palette[256];
    int count = 0;
    for (raster::pixel colour : rows.palette->colours())
        palette[count++] = {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                            static_cast<png_byte>(colour)};
    png_set_PLTE(png, info, palette, count);
}

// libpng reports errors by longjmp, so nothing with a destructor lives in this frame.
bool encode(png_output& output, const png_rows& rows) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, on_png_error, on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, write_data, flush_data);
    describe(png, info, rows);
    // A snapshot is written as a program ends: the fastest deflate and no row filters cost a
    // few milliseconds where the defaults cost tens, for a somewhat larger file. A smaller hash
    // than the default (memory level 5, not 8) runs faster here, on fewer fresh pages, and even
    // packs a little tighter.
    png_set_compression_level(png, 1);
    png_set_compression_mem_level(png, 5);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < rows.pixels.height; ++y) png_write_row(png, rows.at(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string reason(const png_output& output) {
    if (output.error_number) return std::strerror(output.error_number);
    if (output.message[0]) return output.message;
    return "the PNG encoder failed";
}

} // namespace

std::optional<std::string> write_png(const std::string& path, raster::surface_view pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return "the picture is empty";
    png_output output;
    output.file = std::fopen(path.c_str(), "wb");
    if (!output.file) return std::strerror(errno);
    std::optional<png_palette> palette = png_palette::of(pixels);
    std::vector<png_byte> row(static_cast<size_t>(pixels.width) * (palette ? 1 : 3) + 1);
    bool written = encode(output, {pixels, palette ? &*palette : nullptr, row.data()});
    // The end of the file may only fail to reach the disk when it is closed.
    int close_error = std::fclose(output.file) == 0 ? 0 : errno;
    if (!written) return reason(output);
    if (close_error) return std::strerror(close_error);
    return std::nullopt;
}

} // namespace vuro::display
