#include "gdi/dib_bitmap.h"
#include "gdi/dib_header.h"
#include "gdi/dib_pixels.h"
#include "gdi/dib_section.h"
#include "gdi/handle_table.h"
#include "raster/dib_rle.h"
#include "raster/dib_rows.h"
#include "raster/stretch.h"

#include <cstring>
#include <new>
#include <vector>

namespace vuro::gdi {

namespace {

// The image upright as 32-bit pixels.
raster::surface unpacked(const dib_description& d, const std::uint8_t* bits) {
    raster::surface s(d.width, d.height);
    const raster::surface_view v = s.view();
    for (int y = 0; y < d.height; ++y)
        raster::unpack_row(d.format, bits + std::size_t(d.memory_row(y)) * d.stride, 0, d.width,
                           v.row(y));
    return s;
}

// Another size is interpolated, as the system interpolates a file loaded at another size.
void copy_scaled(raster::surface& image, raster::surface_view to) {
    const raster::surface_view from = image.view();
    if (from.width == to.width && from.height == to.height) {
        raster::copy_rect(to, 0, 0, from, from.bounds(), to.bounds());
        return;
    }
    const raster::stretch_geometry g{from.bounds(), to.width, to.height};
    std::vector<raster::pixel> out(std::size_t(to.width) * std::size_t(to.height));
    raster::stretch_rect(from, from.bounds(), g, raster::stretch_mode::halftone, to.bounds(),
                         out.data());
    for (int y = 0; y < to.height; ++y)
        std::memcpy(to.row(y), out.data() + std::size_t(y) * std::size_t(to.width),
                    std::size_t(to.width) * sizeof(raster::pixel));
}

// The layout with its rows uncompressed.
dib_description plain(dib_description d) {
    d.compression = BI_RGB;
    d.compressed_bytes = 0;
    return d;
}

// A compressed DIB's rows uncompressed, at its own depth and bottom-up: the pixels of finished
// pieces only, or of every piece; index 0 where the stream gives none.
std::vector<std::uint8_t> plain_rows(const dib_description& d, const dib_pixels& source,
                                     bool finished_only) {
    std::vector<std::uint8_t> rows(d.image_bytes());
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(d.width));
    std::vector<std::uint8_t> finished(static_cast<std::size_t>(d.width));
    const auto two_a_byte = [](const std::uint8_t* from, int count, std::uint8_t* to) {
        for (int x = 0; x < count; ++x)
            to[x / 2] = static_cast<std::uint8_t>(to[x / 2] | from[x] << (x % 2 ? 0 : 4));
    };
    for (int y = 0; y < d.height; ++y) {
        if (!source.row_has_pixels(y)) continue;
        source.read_indices(y, 0, d.width, indices.data(), finished.data());
        if (finished_only)
            for (int x = 0; x < d.width; ++x)
                if (!finished[std::size_t(x)]) indices[std::size_t(x)] = 0;
        std::uint8_t* to = rows.data() + std::size_t(d.memory_row(y)) * d.stride;
        if (d.format.bits_per_pixel == 8)
            std::memcpy(to, indices.data(), indices.size());
        else
            two_a_byte(indices.data(), d.width, to);
    }
    return rows;
}

HBITMAP make_bitmap(const dib_description& d, const std::uint8_t* data, dib_bitmap_kind kind, int w,
                    int h) {
    // A section of the file's own size keeps its bytes as they are.
    if (kind == dib_bitmap_kind::section && w == d.width && h == d.height) {
        void* memory = nullptr;
        HBITMAP made = create_dib_bitmap(d, true, &memory);
        if (made && data) std::memcpy(memory, data, d.image_bytes());
        return made;
    }
    dib_description layout = d;
    layout.width = w;
    layout.height = h;
    layout.stride = raster::dib_stride(w, d.format.bits_per_pixel);
    if (kind != dib_bitmap_kind::section) layout.format = raster::dib_format::rgb(32);
    HBITMAP made = create_dib_bitmap(layout, kind == dib_bitmap_kind::section, nullptr);
    auto* b = find<bitmap_object>(made);
    if (!b) return nullptr;
    if (kind == dib_bitmap_kind::monochrome) b->monochrome = true;
    if (!data) return made;
    const raster::surface_view to = bitmap_view(*b);
    raster::surface image = unpacked(d, data);
    copy_scaled(image, to);
    if (kind == dib_bitmap_kind::monochrome)
        for (int y = 0; y < to.height; ++y) raster::nearest_of_black_and_white(to.row(y), to.width);
    store_to_memory(*b, to.bounds());
    return made;
}

// A compressed DIB as a device-dependent bitmap of its own size: what the stream gave in
// finished pieces on a bitmap that is black elsewhere.
HBITMAP make_from_stream(const dib_description& d, const dib_pixels& source, dib_bitmap_kind kind) {
    HBITMAP made = make_bitmap(plain(d), nullptr, kind, d.width, d.height);
    auto* b = find<bitmap_object>(made);
    if (!b) return made;
    const raster::surface_view to = bitmap_view(*b);
    std::vector<raster::pixel> row(static_cast<std::size_t>(d.width));
    std::vector<std::uint8_t> finished(static_cast<std::size_t>(d.width));
    for (int y = 0; y < d.height; ++y) {
        if (!source.row_has_pixels(y)) continue;
        source.read(y, 0, d.width, row.data(), finished.data());
        raster::copy_finished(row.data(), finished.data(), d.width, to.row(y));
        if (kind == dib_bitmap_kind::monochrome)
            raster::nearest_of_black_and_white(to.row(y), to.width);
    }
    return made;
}

// A run-length header the DIB calls refuse (no stream size, top-down, a depth of the other
// compression) still gives a bitmap of its size, left empty, and says why.
HBITMAP make_unfilled(const BITMAPINFO* info, dib_bitmap_kind kind, int width, int height) {
    BITMAPINFOHEADER h = header_fields(info);
    if (h.biBitCount != 4 && h.biBitCount != 8) return nullptr;
    std::vector<std::uint32_t> plain_info((h.biSize + 4 * 256 + 3) / 4);
    std::memcpy(plain_info.data(), info, h.biSize + (std::size_t{4} << h.biBitCount));
    h.biCompression = BI_RGB;
    h.biSizeImage = 0;
    std::memcpy(plain_info.data(), &h, sizeof h);
    const auto d =
        describe_dib(reinterpret_cast<const BITMAPINFO*>(plain_info.data()), DIB_RGB_COLORS);
    if (!d ||
        std::int64_t{width ? width : d->width} * (height ? height : d->height) > max_dib_pixels)
        return nullptr;
    HBITMAP made =
        make_bitmap(*d, nullptr, kind, width ? width : d->width, height ? height : d->height);
    if (made) SetLastError(ERROR_INVALID_PARAMETER);
    return made;
}

} // namespace

HBITMAP bitmap_from_dib(const BITMAPINFO* info, const void* bits, std::size_t bits_size,
                        dib_bitmap_kind kind, int width, int height) {
    const auto d = describe_dib(info, DIB_RGB_COLORS);
    try {
        if (!d && names_run_length(info) && width >= 0 && height >= 0)
            if (HBITMAP made = make_unfilled(info, kind, width, height)) return made;
        if (!d || (!d->compressed() && bits_size < d->image_bytes()) || width < 0 || height < 0) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        const int w = width ? width : d->width;
        const int h = height ? height : d->height;
        if (std::int64_t{w} * h > max_dib_pixels) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        const auto* data = static_cast<const std::uint8_t*>(bits);
        if (!d->compressed()) return make_bitmap(*d, data, kind, w, h);
        const dib_pixels source(*d, bits, bits_size);
        const bool same_size = w == d->width && h == d->height;
        if (same_size && kind != dib_bitmap_kind::section)
            return make_from_stream(*d, source, kind);
        // A section gets the indices of finished pieces; another size is stretched from every
        // piece the stream gave.
        const std::vector<std::uint8_t> rows = plain_rows(*d, source, same_size);
        return make_bitmap(plain(*d), rows.data(), kind, w, h);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

} // namespace vuro::gdi
