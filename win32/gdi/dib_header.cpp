#include "gdi/dib_header.h"

#include <cstring>

namespace vuro::gdi {

namespace {

constexpr int default_palette_size = 20;

// The DC's palette for DIB_PAL_COLORS: the default palette, the twenty system colours.
raster::pixel system_colour(unsigned index) {
    const auto cube = raster::default_palette(8);
    if (index >= static_cast<unsigned>(default_palette_size)) return 0;
    return index < 10 ? cube[index] : cube[246 + (index - 10)];
}

bool valid_depth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

std::optional<dib_description> describe_dib(const BITMAPINFO* info, UINT usage) {
    if (!info || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return std::nullopt;
    BITMAPINFOHEADER h;
    std::memcpy(&h, &info->bmiHeader, sizeof h);
    const int bits = h.biBitCount;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biPlanes != 1 || !valid_depth(bits))
        return std::nullopt;
    const bool bitfields = h.biCompression == BI_BITFIELDS;
    if (h.biCompression != BI_RGB && !(bitfields && (bits == 16 || bits == 32)))
        return std::nullopt;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
    if (std::int64_t{h.biWidth} * height > max_dib_pixels) return std::nullopt;

    dib_description d;
    d.width = h.biWidth;
    d.height = static_cast<int>(height);
    d.top_down = h.biHeight < 0;
    d.bitfields = bitfields;
    d.stride = raster::dib_stride(h.biWidth, bits);
    d.format = raster::dib_format::rgb(bits);
    const auto* after_header = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
    if (bitfields) {
        // The three masks follow a 40-byte header; larger headers hold them in the same place.
        std::uint32_t masks[3];
        std::memcpy(masks, reinterpret_cast<const std::uint8_t*>(info) + 40, sizeof masks);
        d.format.set_masks(masks[0], masks[1], masks[2]);
        if (h.biSize == sizeof(BITMAPINFOHEADER)) after_header += sizeof masks;
    }
    if (bits <= 8) {
        const int full = 1 << bits;
        const int used = h.biClrUsed == 0 || h.biClrUsed > static_cast<DWORD>(full)
                             ? full
                             : static_cast<int>(h.biClrUsed);
        d.colours_used = used;
        d.format.palette_size = used;
        for (int i = 0; i < used; ++i) {
            if (usage == DIB_PAL_COLORS) {
                WORD index;
                std::memcpy(&index, after_header + 2 * i, 2);
                d.format.palette[std::size_t(i)] = system_colour(index);
            } else {
                std::uint32_t quad;
                std::memcpy(&quad, after_header + 4 * i, 4);
                d.format.palette[std::size_t(i)] = quad & 0xFFFFFF;
            }
        }
    }
    return d;
}

BITMAPINFOHEADER header_of(const dib_description& d) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = d.width;
    h.biHeight = d.top_down ? -d.height : d.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(d.format.bits_per_pixel);
    h.biSizeImage = static_cast<DWORD>(d.image_bytes());
    return h;
}

} // namespace vuro::gdi
