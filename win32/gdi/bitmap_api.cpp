// Bitmaps and the block transfers between DCs.
#include "gdi/blit.h"
#include "gdi/figures.h"
#include "gdi/handle_table.h"
#include "gdi/stock_objects.h"
#include "kernel/trace.h"
#include "kernel/layer_lock.h"

#include <cstring>
#include <new>

namespace vuro::gdi {

namespace {

// Larger bitmaps are refused as the system refuses what it cannot allocate.
constexpr std::int64_t max_bitmap_pixels = std::int64_t{1} << 28;

HBITMAP new_bitmap(int width, int height, bool monochrome, const char* call) {
    if (width < 0 || height < 0 || std::int64_t{width} * height > max_bitmap_pixels) {
        SetLastError(width < 0 || height < 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Without a size the caller gets the stock 1 x 1 monochrome bitmap.
    if (width == 0 || height == 0) return default_bitmap();
    void* handle = nullptr;
    try {
        handle = add_object(bitmap_object{raster::surface(width, height), monochrome, nullptr});
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    trace::writef(trace::channel::gdi, "%s(%d, %d, %s) -> %p", call, width, height,
                  monochrome ? "mono" : "colour", handle);
    return static_cast<HBITMAP>(handle);
}

// Initial bits in the layout of a device-dependent bitmap: rows padded to 16 bits, one bit per
// pixel (most significant first, 1 is white) or 32 bits per pixel (0x00RRGGBB).
void load_bits(raster::surface_view s, bool monochrome, const BYTE* bits) {
    const std::size_t row_bytes =
        monochrome ? (static_cast<std::size_t>(s.width) + 15) / 16 * 2 : std::size_t(s.width) * 4;
    for (int y = 0; y < s.height; ++y) {
        const BYTE* row = bits + y * row_bytes;
        for (int x = 0; x < s.width; ++x) {
            if (monochrome) {
                s.row(y)[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
            } else {
                raster::pixel value;
                std::memcpy(&value, row + 4 * x, 4);
                s.row(y)[x] = value & 0xFFFFFF;
            }
        }
    }
}

// The device box of a blit's logical rectangle; its far edges are worked out in 64 bits, so a
// rectangle whose edges leave int fails instead of wrapping.
std::optional<raster::box> device_box(const dc_object& dc, int x, int y, int width, int height) {
    const mapping& m = dc.attributes.map;
    const auto left = x_to_device(m, x);
    const auto top = y_to_device(m, y);
    const auto right = x_to_device(m, std::int64_t{x} + width);
    const auto bottom = y_to_device(m, std::int64_t{y} + height);
    if (!left || !top || !right || !bottom) return std::nullopt;
    return raster::box{*left, *top, *right, *bottom};
}

// The source side of a blit: its pixels, its readable area (the bitmap, or a window DC's visible
// area, never its clip region) and the colours that convert between formats.
blit_source source_of(const dc_object& source_dc, raster::point origin,
                      const dc_object& destination_dc) {
    const auto pixels = pixels_of(source_dc);
    return {pixels.surface,
            readable_area(source_dc),
            origin,
            pixels.monochrome,
            colour_to_pixel(source_dc.attributes.bk_colour, false),
            colour_to_pixel(destination_dc.attributes.text_colour, false),
            colour_to_pixel(destination_dc.attributes.bk_colour, false)};
}

BOOL transfer(HDC destination, int x, int y, int width, int height, HDC source, int x_source,
              int y_source, DWORD rop_code) {
    const auto rop = static_cast<std::uint8_t>(rop_code >> 16);
    const dc_object* d = resolve_dc(destination);
    const dc_object* s = d && rop_uses_source(rop) ? resolve_dc(source) : nullptr;
    if (!d || (rop_uses_source(rop) && !s)) return FALSE;
    auto box = device_box(*d, x, y, width, height);
    if (!box) return FALSE;
    std::optional<raster::box> from;
    if (s) {
        from = device_box(*s, x_source, y_source, width, height);
        // Stretching and mirroring between differently mapped DCs are not provided.
        if (!from || from->width() != box->width() || from->height() != box->height()) return FALSE;
    }
    if (box->width() <= 0 || box->height() <= 0) return TRUE;
    const auto pixels = pixels_of(*d);
    std::optional<blit_source> src;
    if (s) src = source_of(*s, {from->left, from->top}, *d);
    blit(pixels, *box, src ? &*src : nullptr, brush_pixel(d->attributes.brush, pixels), rop);
    pixels.changed(*box);
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace trace = vuro::trace;

extern "C" HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    const vuro::layer_lock::guard in_call;
    const dc_object* d = resolve_dc(dc);
    if (!d) return nullptr;
    // A memory DC gives its current bitmap's format; a window's DC, the screen's.
    return new_bitmap(width, height, draws_monochrome(*d), "CreateCompatibleBitmap");
}

extern "C" HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel,
                                       const void* bits) {
    const vuro::layer_lock::guard in_call;
    if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const bool monochrome = bits_per_pixel == 1;
    HBITMAP bitmap = new_bitmap(width, height, monochrome, "CreateBitmap");
    if (bitmap && bits && !is_stock(bitmap))
        load_bits(find<bitmap_object>(bitmap)->pixels.view(), monochrome,
                  static_cast<const BYTE*>(bits));
    return bitmap;
}

extern "C" BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source,
                              int x_source, int y_source, DWORD rop) {
    const vuro::layer_lock::guard in_call;
    trace::writef(trace::channel::gdi, "BitBlt(%p, %d, %d, %d, %d, %p, %d, %d, %06x)",
                  static_cast<void*>(destination), x, y, width, height, static_cast<void*>(source),
                  x_source, y_source, rop);
    return transfer(destination, x, y, width, height, source, x_source, y_source, rop);
}

extern "C" BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const vuro::layer_lock::guard in_call;
    if (rop_uses_source(static_cast<std::uint8_t>(rop >> 16))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return transfer(dc, x, y, width, height, nullptr, 0, 0, rop);
}
