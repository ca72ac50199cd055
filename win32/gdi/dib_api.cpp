// Device-independent bitmaps drawn on DCs and read out of and written into bitmaps.
#include "gdi/bitmap_api.h"
#include "gdi/dib_header.h"
#include "gdi/dib_pixels.h"
#include "gdi/dib_section.h"
#include "gdi/handle_table.h"
#include "gdi/mapping.h"
#include "gdi/stock_objects.h"
#include "gdi/entry.h"
#include "raster/dib_rle.h"
#include "raster/dib_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vuro::gdi {

namespace {

// Which scans of a DIB a buffer holds: scans are counted from the bottom image row whatever the
// orientation, and the buffer holds `lines` of them from `start`, in the DIB's memory order.
struct scan_range {
    int start = 0;
    int lines = 0; // cut to the DIB's height

    // The buffer's row that holds scan s.
    [[nodiscard]] int buffer_row(const dib_description& d, int s) const {
        return d.top_down ? start + lines - 1 - s : s - start;
    }
    // The image row (0 the top) of scan s.
    [[nodiscard]] static int image_row(const dib_description& d, int s) { return d.height - 1 - s; }
};

scan_range scans_of(const dib_description& d, UINT start, UINT lines) {
    if (start >= static_cast<UINT>(d.height)) return {};
    const auto s = static_cast<int>(start);
    return {s, static_cast<int>(std::min<std::int64_t>(lines, d.height - s))};
}

const std::uint8_t* buffer_row(const void* bits, const dib_description& d, int row) {
    return static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(row) * d.stride;
}

// A DIB's pixels in the source box (image coordinates), unpacked; the box cut to the image. For
// a compressed DIB, `finished` marks the pixels its stream gave in finished pieces.
struct unpacked_dib {
    raster::surface pixels;
    raster::box area; // where the surface's pixels lie in the image
    std::vector<std::uint8_t> finished;
};

unpacked_dib unpack(const dib_description& d, const void* bits, raster::box wanted) {
    unpacked_dib u;
    u.area = raster::intersect(wanted, {0, 0, d.width, d.height});
    if (u.area.empty()) return u;
    u.pixels = raster::surface(static_cast<int>(u.area.width()), static_cast<int>(u.area.height()));
    const raster::surface_view v = u.pixels.view();
    const dib_pixels source(d, bits);
    if (d.compressed()) u.finished.resize(std::size_t(v.width) * std::size_t(v.height));
    for (int y = 0; y < v.height; ++y)
        source.read(u.area.top + y, u.area.left, v.width, v.row(y),
                    d.compressed() ? u.finished.data() + std::size_t(y) * std::size_t(v.width)
                                   : nullptr);
    return u;
}

// A row's pixels written from a compressed DIB: only those its stream gave in finished pieces,
// the others left as they are.
struct finished_row {
    std::vector<raster::pixel> pixels;
    std::vector<std::uint8_t> finished;

    void write(const dib_pixels& source, int y, int first, int count, raster::pixel* to) {
        pixels.resize(std::size_t(count));
        finished.resize(std::size_t(count));
        source.read(y, first, count, pixels.data(), finished.data());
        raster::copy_finished(pixels.data(), finished.data(), count, to);
    }
};

void to_monochrome(raster::surface_view s, raster::box area) {
    for (int y = area.top; y < area.bottom; ++y)
        raster::nearest_of_black_and_white(s.row(y) + area.left, static_cast<int>(area.width()));
}

int set_bits_to_device(dc_object& dc, int x, int y, std::int64_t width, std::int64_t height,
                       int x_source, int y_source, const scan_range& scans,
                       const dib_description& d, const void* bits) {
    const auto dx = x_to_device(dc.attributes.map, x);
    const auto dy = y_to_device(dc.attributes.map, y);
    if (!dx || !dy) return 0;
    const auto pixels = pixels_of(dc);
    // Source columns and scans that are both asked for and there.
    const std::int64_t first_x = std::max<std::int64_t>(x_source, 0);
    const std::int64_t last_x = std::min<std::int64_t>(std::int64_t{x_source} + width, d.width);
    const std::int64_t first_scan = std::max<std::int64_t>(scans.start, y_source);
    const std::int64_t end_scan =
        std::min<std::int64_t>(std::int64_t{scans.start} + scans.lines, y_source + height);
    raster::box touched{};
    const dib_pixels compressed(d, bits);
    finished_row scratch;
    for (std::int64_t s = first_scan; s < end_scan; ++s) {
        const std::int64_t row = *dy + height - 1 - (s - y_source);
        const std::int64_t column = *dx + (first_x - x_source);
        if (row < INT32_MIN || row > INT32_MAX || column < INT32_MIN || column > INT32_MAX)
            continue;
        const int image_row = scan_range::image_row(d, static_cast<int>(s));
        if (d.compressed() && !compressed.row_has_pixels(image_row)) continue;
        const std::uint8_t* from =
            d.compressed() ? nullptr
                           : buffer_row(bits, d, scans.buffer_row(d, static_cast<int>(s)));
        for (const auto& clip : pixels.clip) {
            if (row < clip.top || row >= clip.bottom) continue;
            const std::int64_t left = std::max<std::int64_t>(column, clip.left);
            const std::int64_t right =
                std::min<std::int64_t>(column + (last_x - first_x), clip.right);
            if (left >= right) continue;
            raster::pixel* to = pixels.surface.row(static_cast<int>(row)) + left;
            const int first = static_cast<int>(first_x + (left - column));
            const int count = static_cast<int>(right - left);
            if (d.compressed())
                scratch.write(compressed, image_row, first, count, to);
            else
                raster::unpack_row(d.format, from, first, count, to);
            const raster::box part{static_cast<int>(left), static_cast<int>(row),
                                   static_cast<int>(right), static_cast<int>(row) + 1};
            if (pixels.monochrome) to_monochrome(pixels.surface, part);
            if (touched.empty() || part.left < touched.left || part.right > touched.right ||
                part.top < touched.top || part.bottom > touched.bottom)
                touched = touched.united(part);
        }
    }
    if (!touched.empty()) pixels.changed(touched);
    // The count given back is that of the scans from the buffer's first up to the top of the
    // source rectangle, for a bottom-up DIB (so measured), and the lines taken for a top-down one.
    if (d.top_down) return scans.lines;
    return static_cast<int>(std::clamp<std::int64_t>(
        std::min<std::int64_t>(scans.lines, std::int64_t{y_source} + height - scans.start), 0,
        scans.lines));
}

// A destination side of a stretch in device units, negative extents covering corner + extent + 1
// to the corner.
struct side {
    int from = 0, to = 0;
    bool flipped = false;
};

std::optional<side> side_of(std::optional<int> a, std::optional<int> b) {
    if (!a || !b) return std::nullopt;
    if (*b >= *a) return side{*a, *b, false};
    return side{*b + 1, *a + 1, true};
}

void stretch_dib(dc_object& dc, int x, int y, int width, int height, raster::box source_box,
                 bool flip_source_x, const dib_description& d, const void* bits, std::uint8_t rop) {
    const mapping& m = dc.attributes.map;
    const auto sx = side_of(x_to_device(m, x), x_to_device(m, std::int64_t{x} + width));
    const auto sy = side_of(y_to_device(m, y), y_to_device(m, std::int64_t{y} + height));
    if (!sx || !sy || sx->from >= sx->to || sy->from >= sy->to) return;
    auto pixels = pixels_of(dc);
    auto pattern = pattern_of(dc, pixels);
    const raster::box box{sx->from, sy->from, sx->to, sy->to};
    const bool flip_x = flip_source_x != sx->flipped;
    const bool same_size = !flip_x && !sy->flipped && source_box.width() == box.width() &&
                           source_box.height() == box.height();
    // How a source box, in the image or in its unpacked part, is stretched onto the box.
    const auto geometry = [&](raster::box from) {
        return raster::stretch_geometry{from,
                                        static_cast<int>(box.width()),
                                        static_cast<int>(box.height()),
                                        flip_source_x,
                                        false,
                                        sx->flipped,
                                        sy->flipped};
    };
    if (!same_size && d.format.is_native() && !d.compressed()) {
        // 32-bit pixels in the native layout are stretched from the bits themselves: the
        // stretch reads them through a view and leaves their top bytes out.
        const auto stride = static_cast<std::ptrdiff_t>(d.stride / sizeof(raster::pixel));
        auto* first = const_cast<raster::pixel*>(
            reinterpret_cast<const raster::pixel*>(buffer_row(bits, d, d.memory_row(0))));
        const blit_source source{{first, d.width, d.height, d.top_down ? stride : -stride},
                                 {0, 0, d.width, d.height},
                                 {},
                                 false};
        stretch_blit(pixels, box, source, geometry(source_box), stretch_mode_of(dc), pattern.get(),
                     rop);
        pixels.changed(box);
        return;
    }
    const unpacked_dib u = unpack(d, bits, source_box);
    if (u.area.empty() && raster::rop3_uses_source(rop)) return;
    blit_source source{const_cast<raster::surface&>(u.pixels).view(),
                       {0, 0, u.pixels.width(), u.pixels.height()},
                       {},
                       false};
    // The stretch counts the source box from the unpacked pixels' corner.
    const raster::box from =
        source_box.translated(-std::int64_t{u.area.left}, -std::int64_t{u.area.top});
    if (same_size && d.compressed()) {
        // Only what the stream gave in finished pieces is drawn, a row's stretch at a time.
        const int width = u.pixels.width();
        for (int y = 0; y < u.pixels.height(); ++y) {
            const std::uint8_t* finished = u.finished.data() + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width;) {
                if (!finished[x]) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < width && finished[end]) ++end;
                // The destination pixel of unpacked pixel (x, y).
                const int left = box.left + (u.area.left + x - source_box.left);
                const int top = box.top + (u.area.top + y - source_box.top);
                source.origin = {x, y};
                blit(pixels, {left, top, left + (end - x), top + 1}, &source, pattern.get(), rop);
                x = end;
            }
        }
    } else if (same_size) {
        source.origin = {from.left, from.top};
        blit(pixels, box, &source, pattern.get(), rop);
    } else {
        stretch_blit(pixels, box, source, geometry(from), stretch_mode_of(dc), pattern.get(), rop);
    }
    pixels.changed(box);
}

// The bitmap's pixels, brought up to date for a section of another depth.
raster::surface_view pixels_for_reading(bitmap_object& b) {
    refresh_from_memory(b);
    return bitmap_view(b);
}

void fill_colour_table(BITMAPINFO* info, int bits) {
    const auto table = raster::default_palette(bits);
    auto* quads = reinterpret_cast<std::uint8_t*>(info) + info->bmiHeader.biSize;
    for (std::size_t i = 0; i < table.size(); ++i) std::memcpy(quads + 4 * i, &table[i], 4);
}

int get_bits(bitmap_object& b, UINT start, UINT lines, void* bits, BITMAPINFO* info) {
    const raster::surface_view view = pixels_for_reading(b);
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount == 0) {
        // Only the header is asked for: the bitmap's size and depth.
        h.biWidth = view.width;
        h.biHeight = view.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(b.monochrome ? 1 : 32);
        h.biCompression = b.monochrome ? BI_RGB : BI_BITFIELDS;
        h.biSizeImage = static_cast<DWORD>(raster::dib_stride(view.width, h.biBitCount) *
                                           static_cast<std::size_t>(view.height));
        return view.height;
    }
    if (h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32)) {
        // The masks of the pixels given back: the packed layouts.
        const std::uint32_t masks[3] = {h.biBitCount == 16 ? 0x7C00U : 0xFF0000U,
                                        h.biBitCount == 16 ? 0x03E0U : 0xFF00U,
                                        h.biBitCount == 16 ? 0x001FU : 0xFFU};
        std::memcpy(reinterpret_cast<std::uint8_t*>(info) + 40, masks, sizeof masks);
    }
    const auto d = describe_dib(info, DIB_RGB_COLORS);
    if (!d) return 0;
    h.biSizeImage = static_cast<DWORD>(d->image_bytes());
    raster::dib_format format = d->format;
    if (d->format.bits_per_pixel <= 8) {
        fill_colour_table(info, d->format.bits_per_pixel);
        const auto table = raster::default_palette(d->format.bits_per_pixel);
        std::copy(table.begin(), table.end(), format.palette.begin());
        format.palette_size = static_cast<int>(table.size());
        h.biClrUsed = 0;
    }
    if (!bits) return 1;
    const scan_range scans = scans_of(*d, start, lines);
    const int width = std::min(d->width, view.width);
    for (int s = scans.start; s < scans.start + scans.lines; ++s) {
        const int y = scan_range::image_row(*d, s);
        if (y < 0 || y >= view.height) continue;
        auto* to = static_cast<std::uint8_t*>(bits) +
                   static_cast<std::size_t>(scans.buffer_row(*d, s)) * d->stride;
        raster::pack_row(format, view.row(y), 0, width, to);
    }
    return scans.lines;
}

int set_bits(bitmap_object& b, UINT start, UINT lines, const void* bits, const dib_description& d) {
    const raster::surface_view view = pixels_for_reading(b);
    // A compressed DIB is given whole, whatever the scans asked for.
    const scan_range scans = d.compressed() ? scan_range{0, d.height} : scans_of(d, start, lines);
    const int width = std::min(d.width, view.width);
    const dib_pixels compressed(d, bits);
    finished_row scratch;
    raster::box touched{};
    for (int s = scans.start; s < scans.start + scans.lines; ++s) {
        const int y = scan_range::image_row(d, s);
        if (y < 0 || y >= view.height) continue;
        if (d.compressed()) {
            if (!compressed.row_has_pixels(y)) continue;
            scratch.write(compressed, y, 0, width, view.row(y));
        } else {
            raster::unpack_row(d.format, buffer_row(bits, d, scans.buffer_row(d, s)), 0, width,
                               view.row(y));
        }
        if (b.monochrome) to_monochrome(view, {0, y, width, y + 1});
        touched = touched.united({0, y, width, y + 1});
    }
    store_to_memory(b, touched);
    return scans.lines;
}

// The colour table of a DIB drawn on a DC: palette indices (DIB_PAL_INDICES) index the
// palette of a palette device; on a true-colour device the table is read as RGB colours, as
// measured.
UINT drawing_usage(UINT usage) {
    return usage == DIB_PAL_INDICES ? DIB_RGB_COLORS : usage;
}

int draw_dib(dc_object& dc, int x, int y, DWORD width, DWORD height, int x_source, int y_source,
             UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    if (!bits) return 0;
    const auto layout = describe_dib(info, drawing_usage(usage));
    if (!accepted(layout.has_value())) return 0;
    // A compressed DIB is given whole, whatever the scans asked for.
    const scan_range scans =
        layout->compressed() ? scan_range{0, layout->height} : scans_of(*layout, start, lines);
    if (scans.lines == 0) return 0;
    return set_bits_to_device(dc, x, y, width, height, x_source, y_source, scans, *layout, bits);
}

int stretch_dib_bits(dc_object& dc, int x, int y, int width, int height, int x_source, int y_source,
                     int width_source, int height_source, const void* bits, const BITMAPINFO* info,
                     UINT usage, DWORD rop) {
    if (!bits) return 0;
    const auto layout = describe_dib(info, drawing_usage(usage));
    if (!accepted(layout.has_value())) return 0;
    // A source height below zero draws nothing, as measured; a negative width mirrors.
    if (height_source < 0) return 0;
    if (width == 0 || height == 0 || width_source == 0 || height_source == 0) return layout->height;
    const std::int64_t left =
        width_source < 0 ? std::int64_t{x_source} + width_source + 1 : x_source;
    const std::int64_t right =
        left + (width_source < 0 ? -std::int64_t{width_source} : width_source);
    // (x_source, y_source) is the source's lower left corner, counted from the bottom row.
    const std::int64_t bottom = std::int64_t{layout->height} - y_source;
    const std::int64_t top = bottom - height_source;
    const auto clamp = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    const raster::box source_box{clamp(left), clamp(top), clamp(right), clamp(bottom)};
    stretch_dib(dc, x, y, width, height, source_box, width_source < 0, *layout, bits,
                static_cast<std::uint8_t>(rop >> 16));
    return layout->height;
}

int read_bits(HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    auto* b = resolve<bitmap_object>(bitmap);
    if (!b) return 0;
    // Palette indices read out of a device without a palette give nothing, and say nothing;
    // rows are never compressed on the way out, and without bits the call still answers 1, as
    // measured.
    if (usage == DIB_PAL_INDICES) return 0;
    if (usage == DIB_RGB_COLORS && names_run_length(info)) return bits ? 0 : 1;
    if (!accepted(info && usage == DIB_RGB_COLORS)) return 0;
    return get_bits(*b, start, lines, bits, info);
}

// The DC of SetDIBits and CreateDIBitmap may be null; a handle that is not a DC fails.
bool optional_dc(HDC dc, const dc_object*& d) {
    d = dc ? resolve_dc(dc) : nullptr;
    return !dc || d;
}

int write_bits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
               const BITMAPINFO* info, UINT usage) {
    const dc_object* d = nullptr;
    if (!optional_dc(dc, d)) return 0;
    auto* b = resolve<bitmap_object>(bitmap);
    if (!b || !bits) return 0;
    const auto layout = describe_dib(info, usage);
    if (!accepted(layout.has_value())) return 0;
    return set_bits(*b, start, lines, bits, *layout);
}

HBITMAP bitmap_of_dib(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                      const BITMAPINFO* info, UINT usage) {
    const dc_object* d = nullptr;
    if (!header || !optional_dc(dc, d)) return nullptr;
    const BITMAPINFOHEADER h = header_fields(reinterpret_cast<const BITMAPINFO*>(header));
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
    if (!accepted(h.biWidth > 0 && height != 0)) return nullptr;
    // Bits to start from that the DIB calls refuse make no bitmap.
    const bool initialised = (init & CBM_INIT) && bits;
    const auto layout = initialised ? describe_dib(info, usage) : std::nullopt;
    if (initialised && !accepted(layout.has_value())) return nullptr;
    // Without a DC, or with a memory DC that still holds its first bitmap, the bitmap is
    // monochrome.
    const bool monochrome = !d || draws_monochrome(*d);
    HBITMAP made = new_bitmap(h.biWidth, static_cast<int>(height), monochrome);
    if (made && layout) {
        auto* b = find<bitmap_object>(made);
        if (b) set_bits(*b, 0, static_cast<UINT>(layout->height), bits, *layout);
    }
    return made;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height,
                                        int x_source, int y_source, UINT start, UINT lines,
                                        const void* bits, const BITMAPINFO* info, UINT usage) {
    return dc_call(
        "SetDIBitsToDevice", dc, 0,
        [&](dc_object& d) {
            return draw_dib(d, x, y, width, height, x_source, y_source, start, lines, bits, info,
                            usage);
        },
        x, y, width, height, x_source, y_source, start, lines, usage);
}

extern "C" int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int x_source,
                                    int y_source, int width_source, int height_source,
                                    const void* bits, const BITMAPINFO* info, UINT usage,
                                    DWORD rop) {
    return dc_call(
        "StretchDIBits", dc, 0,
        [&](dc_object& d) {
            return stretch_dib_bits(d, x, y, width, height, x_source, y_source, width_source,
                                    height_source, bits, info, usage, rop);
        },
        x, y, width, height, x_source, y_source, width_source, height_source, usage, rop);
}

extern "C" int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                                LPBITMAPINFO info, UINT usage) {
    return dc_call(
        "GetDIBits", dc, 0,
        [&](dc_object&) { return read_bits(bitmap, start, lines, bits, info, usage); }, bitmap,
        start, lines, usage);
}

extern "C" int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                                const BITMAPINFO* info, UINT usage) {
    return gdi_call(
        "SetDIBits", [&] { return write_bits(dc, bitmap, start, lines, bits, info, usage); }, dc,
        bitmap, start, lines, usage);
}

extern "C" HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                         const void* bits, const BITMAPINFO* info, UINT usage) {
    return gdi_call(
        "CreateDIBitmap", [&] { return bitmap_of_dib(dc, header, init, bits, info, usage); }, dc,
        init, usage);
}
