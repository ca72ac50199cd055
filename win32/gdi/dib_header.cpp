/*
 * Turns the caller's packed DIB header into a checked dib_description, and a description back into
 * a header. describe_dib first has header_fields bring the old 12-byte core header and the longer
 * ones to one form, then refuses bad fields before it works out the stride, masks and colour
 * table. A header it refuses gives an empty result and sets no error, so bitmap_from_dib chooses
 * the error code. There, names_run_length picks out refused headers that may still yield an empty
 * bitmap.
 */
#include "gdi/dib_header.h"

#include <cstring>

namespace vuro::gdi {

namespace {

constexpr int default_palette_size = 20;
constexpr DWORD core_header_bytes = sizeof(BITMAPCOREHEADER);

// The DC's palette for DIB_PAL_COLORS: the default palette, the twenty system colours.
raster::pixel system_colour(unsigned index) {
    // Indices 0 to 9 take the first ten entries of the 256-colour palette and 10 to 19 the last
    // ten, so 10 maps to entry 246 and 19 to 255. Anything higher is black.
    const auto cube = raster::default_palette(8);
    if (index >= static_cast<unsigned>(default_palette_size)) return 0;
    return index < 10 ? cube[index] : cube[246 + (index - 10)];
}

bool valid_depth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool valid_compression(const BITMAPINFOHEADER& h) {
    switch (h.biCompression) {
    case BI_RGB:
        return true;
    case BI_BITFIELDS:
        return h.biBitCount == 16 || h.biBitCount == 32;
    // Compressed rows are bottom-up, and their stream's length is given.
    case BI_RLE8:
        return h.biBitCount == 8 && h.biHeight > 0 && h.biSizeImage > 0;
    case BI_RLE4:
        return h.biBitCount == 4 && h.biHeight > 0 && h.biSizeImage > 0;
    default:
        return false;
    }
}

void read_colour_table(dib_description& d, const std::uint8_t* table, UINT usage, bool core) {
    const int used = d.colours_used;
    d.format.palette_size = used;
    // An entry is a 2-byte palette index, a 3-byte triple after a core header, or a 4-byte quad
    // otherwise.
    const std::size_t entry = usage == DIB_PAL_COLORS ? 2 : core ? 3 : 4;
    for (int i = 0; i < used; ++i) {
        const std::uint8_t* at = table + entry * std::size_t(i);
        raster::pixel colour;
        if (usage == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, at, 2);
            colour = system_colour(index);
        } else {
            // The bytes are stored blue, green, red: 10 20 30 in hex becomes 0x302010.
            colour = raster::pixel{at[2]} << 16 | raster::pixel{at[1]} << 8 | at[0];
        }
        d.format.palette[std::size_t(i)] = colour;
    }
}

} // namespace

// Any size but 12 copies a full BITMAPINFOHEADER, so that much must be readable even when the size
// field is wrong; describe_dib checks the size only afterwards.
BITMAPINFOHEADER header_fields(const BITMAPINFO* info) {
    BITMAPINFOHEADER h{};
    DWORD size;
    std::memcpy(&size, info, sizeof size);
    if (size != core_header_bytes) {
        std::memcpy(&h, &info->bmiHeader, sizeof h);
        return h;
    }
    BITMAPCOREHEADER core;
    std::memcpy(&core, info, sizeof core);
    h.biSize = size;
    h.biWidth = core.bcWidth;
    h.biHeight = core.bcHeight;
    h.biPlanes = core.bcPlanes;
    h.biBitCount = core.bcBitCount;
    h.biCompression = BI_RGB;
    return h;
}

// Looks at the compression alone, not depth, height sign or stream size, so it also holds for
// headers that valid_compression refuses.
bool names_run_length(const BITMAPINFO* info) {
    if (!info) return false;
    const BITMAPINFOHEADER h = header_fields(info);
    return h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
}

std::optional<dib_description> describe_dib(const BITMAPINFO* info, UINT usage) {
    if (!info || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return std::nullopt;
    const BITMAPINFOHEADER h = header_fields(info);
    const bool core = h.biSize == core_header_bytes;
    const int bits = h.biBitCount;
    if ((!core && h.biSize < sizeof(BITMAPINFOHEADER)) || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biPlanes != 1 || !valid_depth(bits) || !valid_compression(h))
        return std::nullopt;
    // Widened before negating, since the lowest 32-bit height has no positive counterpart in 32
    // bits.
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
    if (std::int64_t{h.biWidth} * height > max_dib_pixels) return std::nullopt;

    dib_description d;
    d.width = h.biWidth;
    d.height = static_cast<int>(height);
    d.top_down = h.biHeight < 0;
    d.bitfields = h.biCompression == BI_BITFIELDS;
    d.stride = raster::dib_stride(h.biWidth, bits);
    d.format = raster::dib_format::rgb(bits);
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
        d.compression = h.biCompression;
        d.compressed_bytes = h.biSizeImage;
    }
    const auto* after_header = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
    if (d.bitfields) {
        // The three masks follow a 40-byte header; larger headers hold them in the same place.
        std::uint32_t masks[3];
        std::memcpy(masks, reinterpret_cast<const std::uint8_t*>(info) + 40, sizeof masks);
        d.format.set_masks(masks[0], masks[1], masks[2]);
        if (h.biSize == sizeof(BITMAPINFOHEADER)) after_header += sizeof masks;
    }
    if (bits <= 8) {
        const int full = 1 << bits;
        // Zero or too large a count means a full table: at 4 bits, 0 or 200 gives 16, while 10
        // stays 10.
        d.colours_used = h.biClrUsed == 0 || h.biClrUsed > static_cast<DWORD>(full)
                             ? full
                             : static_cast<int>(h.biClrUsed);
        read_colour_table(d, after_header, usage, core);
    }
    return d;
}

BITMAPINFOHEADER header_of(const dib_description& d) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = d.width;
    // A negative height marks top-down rows, the same sign describe_dib reads.
    h.biHeight = d.top_down ? -d.height : d.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(d.format.bits_per_pixel);
    h.biSizeImage = static_cast<DWORD>(d.image_bytes());
    return h;
}

} // namespace vuro::gdi
