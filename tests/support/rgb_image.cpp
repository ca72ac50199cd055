/*
 * Moves pictures between PNG files and packed 0x00RRGGBB pixels through libpng's simplified
 * interface, asking for 8-bit RGB both ways.
 */
#include "rgb_image.h"

#include <png.h>

namespace vuro::testing {

std::optional<rgb_image> read_png(const std::string& path) {
    png_image file{};
    file.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&file, path.c_str())) return std::nullopt;
    // The format has to be set before the buffer is sized: PNG_IMAGE_SIZE is worked out from it,
    // and libpng converts to it.
    file.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(file));
    if (!png_image_finish_read(&file, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;

    rgb_image image;
    image.width = static_cast<int>(file.width);
    image.height = static_cast<int>(file.height);
    image.pixels.reserve(bytes.size() / 3);
    // Bytes 0x12, 0x34, 0x56 become the pixel 0x123456.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        image.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                               bytes[i + 2]);
    return image;
}

// `pixels` must hold width times height entries, as libpng takes that many from the buffer without
// being told its length.
bool write_png(const std::string& path, const rgb_image& image) {
    std::vector<unsigned char> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (std::uint32_t pixel : image.pixels)
        for (int shift : {16, 8, 0}) bytes.push_back(static_cast<unsigned char>(pixel >> shift));
    png_image file{};
    file.version = PNG_IMAGE_VERSION;
    file.width = static_cast<png_uint_32>(image.width);
    file.height = static_cast<png_uint_32>(image.height);
    file.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&file, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

} // namespace vuro::testing
