// Bitmaps and the block transfers between DCs.
#include "gdi/bitmap_api.h"
#include "gdi/blit.h"
#include "gdi/dib_section.h"
#include "gdi/handle_table.h"
#include "gdi/stock_objects.h"
#include "gdi/entry.h"
#include "raster/dib_rows.h"

#include <limits>
#include <new>
#include <utility>

namespace vuro::gdi {

namespace {

// Larger bitmaps are refused as the system refuses what it cannot allocate.
constexpr std::int64_t max_bitmap_pixels = std::int64_t{1} << 28;

} // namespace

HBITMAP new_bitmap(int width, int height, bool monochrome) {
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
    return static_cast<HBITMAP>(handle);
}

namespace {

// Initial bits in the layout of a device-dependent bitmap: top-down rows padded to 16 bits, one
// bit per pixel (most significant first, 1 is white) or 32 bits per pixel (0x00RRGGBB).
void load_bits(raster::surface_view s, bool monochrome, const BYTE* bits) {
    raster::dib_format format = raster::dib_format::rgb(monochrome ? 1 : 32);
    if (monochrome) {
        format.palette[1] = 0xFFFFFF;
        format.palette_size = 2;
    }
    const std::size_t row_bytes =
        monochrome ? (static_cast<std::size_t>(s.width) + 15) / 16 * 2 : std::size_t(s.width) * 4;
    for (int y = 0; y < s.height; ++y)
        raster::unpack_row(format, bits + std::size_t(y) * row_bytes, 0, s.width, s.row(y));
}

// A side of a rectangle given by its corner and signed extent, mapped to device units: a
// negative extent covers the pixels from corner + extent + 1 to the corner, as the system's
// blits count them. `flipped` tells whether the device extent came out negative.
struct device_side {
    int from = 0;
    int to = 0; // exclusive
    bool flipped = false;
};

std::optional<device_side> side_of(std::optional<int> corner, std::optional<int> far) {
    if (!corner || !far) return std::nullopt;
    if (*far >= *corner) return device_side{*corner, *far, false};
    // A flipped side ends one past its corner, which must still be an int.
    if (*corner == std::numeric_limits<int>::max()) return std::nullopt;
    return device_side{*far + 1, *corner + 1, true};
}

struct device_rect {
    device_side x, y;
    [[nodiscard]] raster::box box() const { return {x.from, y.from, x.to, y.to}; }
    [[nodiscard]] bool empty() const { return x.from >= x.to || y.from >= y.to; }
};

// The device rectangle of a blit's logical one; its far edges are worked out in 64 bits, so a
// rectangle whose edges leave int fails instead of wrapping.
std::optional<device_rect> device_rect_of(const dc_object& dc, int x, int y, int width,
                                          int height) {
    const mapping& m = dc.attributes.map;
    const auto sx = side_of(x_to_device(m, x), x_to_device(m, std::int64_t{x} + width));
    const auto sy = side_of(y_to_device(m, y), y_to_device(m, std::int64_t{y} + height));
    if (!sx || !sy) return std::nullopt;
    return device_rect{*sx, *sy};
}

} // namespace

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

raster::stretch_mode stretch_mode_of(const dc_object& dc) {
    return static_cast<raster::stretch_mode>(dc.attributes.stretch_mode);
}

namespace {

// A blit onto the DC's rectangle; `source` is resolved only when the operation uses it.
BOOL transfer(dc_object& dc, int x, int y, int width, int height, HDC source, int x_source,
              int y_source, int width_source, int height_source, DWORD rop_code) {
    const auto rop = static_cast<std::uint8_t>(rop_code >> 16);
    dc_object* d = &dc;
    const dc_object* s = rop3_uses_source(rop) ? resolve_dc(source) : nullptr;
    if (rop3_uses_source(rop) && !s) return FALSE;
    const auto to = device_rect_of(*d, x, y, width, height);
    if (!to) return FALSE;
    std::optional<device_rect> from;
    if (s) {
        from = device_rect_of(*s, x_source, y_source, width_source, height_source);
        if (!from) return FALSE;
    }
    if (to->empty() || (from && from->empty())) return TRUE;
    const auto pixels = pixels_of(*d);
    auto pattern = pattern_of(*d, pixels);
    const raster::box box = to->box();
    if (!from) {
        blit(pixels, box, nullptr, pattern.get(), rop);
    } else {
        const raster::box source_box = from->box();
        const bool mirrored = from->x.flipped != to->x.flipped || from->y.flipped != to->y.flipped;
        if (!mirrored && source_box.width() == box.width() && source_box.height() == box.height()) {
            const blit_source src = source_of(*s, {source_box.left, source_box.top}, *d);
            blit(pixels, box, &src, pattern.get(), rop);
        } else {
            const blit_source src = source_of(*s, {}, *d);
            raster::stretch_geometry g{source_box,
                                       static_cast<int>(box.width()),
                                       static_cast<int>(box.height()),
                                       from->x.flipped && !to->x.flipped,
                                       from->y.flipped && !to->y.flipped,
                                       to->x.flipped,
                                       to->y.flipped};
            // Both flipped: the source read backwards, laid down backwards.
            if (from->x.flipped && to->x.flipped) g.flip_source_x = true;
            if (from->y.flipped && to->y.flipped) g.flip_source_y = true;
            stretch_blit(pixels, box, src, g, stretch_mode_of(*d), pattern.get(), rop);
        }
    }
    pixels.changed(box);
    return TRUE;
}

// The foreground operation (bits 16-23) where the mask is white, the background one (bits 24-31)
// where it is black; the mask repeats beyond its size, and without one the foreground operation
// is a BitBlt's. Negative extents draw nothing, as measured.
BOOL mask_blit(dc_object& dc, int x, int y, int width, int height, HDC source, int x_source,
               int y_source, HBITMAP mask, int x_mask, int y_mask, DWORD rop) {
    const DWORD foreground = rop & 0x00FFFFFF;
    const DWORD background = (rop >> 8) & 0x00FF0000;
    if (!mask)
        return transfer(dc, x, y, width, height, source, x_source, y_source, width, height,
                        foreground);
    auto* m = resolve<bitmap_object>(mask);
    dc_object* d = &dc;
    if (!m) return FALSE;
    if (width < 0 || height < 0) return TRUE;
    const auto to = device_rect_of(*d, x, y, width, height);
    if (!to) return FALSE;
    const auto pixels = pixels_of(*d);
    const raster::box area = raster::intersect(to->box(), pixels.clip_bounds());
    if (area.empty()) return TRUE;
    // The destination before, then as the background operation leaves it; the foreground
    // operation is done last, on what was there first.
    raster::surface before(static_cast<int>(area.width()), static_cast<int>(area.height()));
    raster::surface behind(before.width(), before.height());
    const raster::box whole{0, 0, before.width(), before.height()};
    raster::copy_rect(before.view(), 0, 0, pixels.surface, area, whole);
    if (!transfer(dc, x, y, width, height, source, x_source, y_source, width, height, background))
        return FALSE;
    raster::copy_rect(behind.view(), 0, 0, pixels.surface, area, whole);
    raster::copy_rect(pixels.surface, area.left, area.top, before.view(), whole, area);
    transfer(dc, x, y, width, height, source, x_source, y_source, width, height, foreground);
    const raster::surface_view behind_view = behind.view();
    const raster::surface_view mask_view = bitmap_view(*m);
    // Where the area's corner falls in the mask, which repeats; in 64 bits, as the mask's origin
    // may be any int and the area start far from the blit's corner.
    const auto in_mask = [](int origin, std::int64_t offset, int period) {
        if (period <= 0) return 0;
        return static_cast<int>(((origin + offset) % period + period) % period);
    };
    const raster::point mask_at{
        in_mask(x_mask, std::int64_t{area.left} - to->box().left, mask_view.width),
        in_mask(y_mask, std::int64_t{area.top} - to->box().top, mask_view.height)};
    raster::take_where_mask_is_black(pixels.surface, area, behind_view.pixels, behind_view.stride,
                                     mask_view, mask_at);
    pixels.changed(area);
    return TRUE;
}

// No extent may be negative: mirroring is refused, as measured.
BOOL transparent_copy(dc_object& dc, int x, int y, int width, int height, HDC source, int x_source,
                      int y_source, int width_source, int height_source, UINT transparent) {
    dc_object* d = &dc;
    const dc_object* s = resolve_dc(source);
    if (!s || width < 0 || height < 0 || width_source < 0 || height_source < 0) return FALSE;
    if (width == 0 || height == 0 || width_source == 0 || height_source == 0) return TRUE;
    const auto to = device_rect_of(*d, x, y, width, height);
    const auto from = device_rect_of(*s, x_source, y_source, width_source, height_source);
    if (!to || !from) return FALSE;
    if (to->empty() || from->empty()) return TRUE;
    const auto pixels = pixels_of(*d);
    const blit_source src = source_of(*s, {}, *d);
    const raster::box box = to->box();
    const raster::stretch_geometry g{from->box(),
                                     static_cast<int>(box.width()),
                                     static_cast<int>(box.height()),
                                     from->x.flipped,
                                     from->y.flipped,
                                     to->x.flipped,
                                     to->y.flipped};
    transparent_blit(pixels, box, src, g, colour_to_pixel(transparent, src.monochrome));
    pixels.changed(box);
    return TRUE;
}

// Refused, as measured: negative extents, a source rectangle that leaves the source's pixels,
// and a blend of a DC onto an overlapping part of itself. The blend's operation and flags are
// not looked at.
BOOL alpha_copy(dc_object& dc, int x, int y, int width, int height, HDC source, int x_source,
                int y_source, int width_source, int height_source, BLENDFUNCTION blend) {
    const dc_object* s = resolve_dc(source);
    if (!s || width < 0 || height < 0 || width_source < 0 || height_source < 0) return FALSE;
    if (width == 0 || height == 0 || width_source == 0 || height_source == 0) return TRUE;
    const auto to = device_rect_of(dc, x, y, width, height);
    const auto from = device_rect_of(*s, x_source, y_source, width_source, height_source);
    if (!to || !from) return FALSE;
    const raster::box box = to->box(), source_box = from->box();
    const raster::box readable = readable_area(*s);
    if (raster::intersect(source_box, readable) != source_box) return FALSE;
    if (s == &dc && !raster::intersect(box, source_box).empty()) return FALSE;
    const auto pixels = pixels_of(dc);
    const blit_source src = source_of(*s, {}, dc);
    blended_blit(
        pixels,
        {box, source_box, blend.SourceConstantAlpha, (blend.AlphaFormat & AC_SRC_ALPHA) != 0}, src);
    pixels.changed(box);
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

// A memory DC gives its current bitmap's format; a window's DC, the screen's.
extern "C" HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    return dc_call(
        "CreateCompatibleBitmap", dc, HBITMAP{},
        [&](dc_object& d) { return new_bitmap(width, height, draws_monochrome(d)); }, width,
        height);
}

extern "C" HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel,
                                       const void* bits) {
    return gdi_call(
        "CreateBitmap",
        [&]() -> HBITMAP {
            if (!accepted(planes == 1 && (bits_per_pixel == 1 || bits_per_pixel == 32)))
                return nullptr;
            const bool monochrome = bits_per_pixel == 1;
            HBITMAP bitmap = new_bitmap(width, height, monochrome);
            if (bitmap && bits && !is_stock(bitmap))
                load_bits(find<bitmap_object>(bitmap)->pixels.view(), monochrome,
                          static_cast<const BYTE*>(bits));
            return bitmap;
        },
        width, height, planes, bits_per_pixel, bits);
}

extern "C" BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source,
                              int x_source, int y_source, DWORD rop) {
    return dc_call(
        "BitBlt", destination, FALSE,
        [&](dc_object& d) {
            return transfer(d, x, y, width, height, source, x_source, y_source, width, height, rop);
        },
        x, y, width, height, source, x_source, y_source, rop);
}

extern "C" BOOL WINAPI StretchBlt(HDC destination, int x, int y, int width, int height, HDC source,
                                  int x_source, int y_source, int width_source, int height_source,
                                  DWORD rop) {
    return dc_call(
        "StretchBlt", destination, FALSE,
        [&](dc_object& d) {
            return transfer(d, x, y, width, height, source, x_source, y_source, width_source,
                            height_source, rop);
        },
        x, y, width, height, source, x_source, y_source, width_source, height_source, rop);
}

extern "C" BOOL WINAPI MaskBlt(HDC destination, int x, int y, int width, int height, HDC source,
                               int x_source, int y_source, HBITMAP mask, int x_mask, int y_mask,
                               DWORD rop) {
    return dc_call(
        "MaskBlt", destination, FALSE,
        [&](dc_object& d) {
            return mask_blit(d, x, y, width, height, source, x_source, y_source, mask, x_mask,
                             y_mask, rop);
        },
        x, y, width, height, source, x_source, y_source, mask, x_mask, y_mask, rop);
}

extern "C" BOOL WINAPI TransparentBlt(HDC destination, int x, int y, int width, int height,
                                      HDC source, int x_source, int y_source, int width_source,
                                      int height_source, UINT transparent) {
    return dc_call(
        "TransparentBlt", destination, FALSE,
        [&](dc_object& d) {
            return transparent_copy(d, x, y, width, height, source, x_source, y_source,
                                    width_source, height_source, transparent);
        },
        x, y, width, height, source, x_source, y_source, width_source, height_source, transparent);
}

extern "C" BOOL WINAPI AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source,
                                  int x_source, int y_source, int width_source, int height_source,
                                  BLENDFUNCTION blend) {
    return dc_call(
        "AlphaBlend", destination, FALSE,
        [&](dc_object& d) {
            return alpha_copy(d, x, y, width, height, source, x_source, y_source, width_source,
                              height_source, blend);
        },
        x, y, width, height, source, x_source, y_source, width_source, height_source,
        blend.SourceConstantAlpha, blend.AlphaFormat);
}

// An operation that needs a source is refused before the DC is looked at.
extern "C" BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    return gdi_call(
        "PatBlt",
        [&]() -> BOOL {
            if (!accepted(!rop3_uses_source(static_cast<std::uint8_t>(rop >> 16)))) return FALSE;
            dc_object* d = resolve_dc(dc);
            return d ? transfer(*d, x, y, width, height, nullptr, 0, 0, 0, 0, rop) : FALSE;
        },
        dc, x, y, width, height, rop);
}

extern "C" int WINAPI SetStretchBltMode(HDC dc, int mode) {
    return dc_call(
        "SetStretchBltMode", dc, 0,
        [&](dc_object& d) {
            if (!accepted(mode >= BLACKONWHITE && mode <= HALFTONE)) return 0;
            return std::exchange(d.attributes.stretch_mode, mode);
        },
        mode);
}

extern "C" int WINAPI GetStretchBltMode(HDC dc) {
    return dc_call("GetStretchBltMode", dc, 0,
                   [](dc_object& d) { return d.attributes.stretch_mode; });
}
