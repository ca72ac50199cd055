#include "gdi/dib_bitmap.h"
#include "gdi/dib_header.h"
#include "gdi/dib_section.h"
#include "gdi/handle_table.h"
#include "raster/dib_rows.h"
#include "raster/stretch.h"

#include <cstring>
#include <new>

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

} // namespace

HBITMAP bitmap_from_dib(const BITMAPINFO* info, const void* bits, std::size_t bits_size,
                        dib_bitmap_kind kind, int width, int height) {
    const auto d = describe_dib(info, DIB_RGB_COLORS);
    if (!d || bits_size < d->image_bytes() || width < 0 || height < 0) {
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
    try {
        // A section of the file's own size keeps its bytes as they are.
        if (kind == dib_bitmap_kind::section && w == d->width && h == d->height) {
            void* memory = nullptr;
            HBITMAP made = create_dib_bitmap(*d, true, &memory);
            if (made) std::memcpy(memory, data, d->image_bytes());
            return made;
        }
        raster::surface image = unpacked(*d, data);
        dib_description layout = *d;
        layout.width = w;
        layout.height = h;
        layout.stride = raster::dib_stride(w, d->format.bits_per_pixel);
        if (kind != dib_bitmap_kind::section) layout.format = raster::dib_format::rgb(32);
        HBITMAP made = create_dib_bitmap(layout, kind == dib_bitmap_kind::section, nullptr);
        auto* b = find<bitmap_object>(made);
        if (!b) return nullptr;
        const raster::surface_view to = bitmap_view(*b);
        copy_scaled(image, to);
        if (kind == dib_bitmap_kind::monochrome) {
            b->monochrome = true;
            for (int y = 0; y < to.height; ++y)
                raster::nearest_of_black_and_white(to.row(y), to.width);
        }
        store_to_memory(*b, to.bounds());
        return made;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

} // namespace vuro::gdi
