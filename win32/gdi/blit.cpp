/*
 * Combines a brush pattern, source pixels and destination pixels through an eight-entry truth
 * table, one clip box at a time. blit() drops operations that need a missing pattern, intersects
 * the box with each clip box, trims the result to readable source pixels and hands what is left to
 * blit_area(). There the cheapest way that fits is taken: a fill, a plain copy, or a
 * pixel-by-pixel combination. The caller must pass a source whenever rop_uses_source() is true,
 * and must report the changed area itself.
 */
#include "gdi/blit.h"

#include <algorithm>
#include <vector>

namespace vuro::gdi {

namespace {

constexpr std::uint8_t source_copy = 0xCC;
constexpr raster::pixel colour_bits = 0xFFFFFF;

// Bit i of the code is the result for pattern bit (i & 4), source bit (i & 2) and destination
// bit (i & 1); every bit of a pixel goes through the same table.
raster::pixel apply(std::uint8_t rop, raster::pixel p, raster::pixel s, raster::pixel d) {
    // For 0xCC the set bits are 2, 3, 6 and 7, the entries with the source bit set, so the result
    // is s whatever p and d are.
    raster::pixel result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((rop >> i) & 1)) continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    // The complements set the top byte too; the mask keeps stored pixels at 24 bits, which the
    // equality test in convert() relies on.
    return result & colour_bits;
}

// Compares each table entry for destination bit 0 with its neighbour for bit 1. 0xCC gives 0xAA &
// 0x55 = 0, so it ignores the destination; 0x5A gives 0x77 & 0x55 = 0x55, so it needs it.
bool uses_destination(std::uint8_t rop) {
    return (((rop >> 1) ^ rop) & 0x55) != 0;
}

raster::pixel convert(const blit_source& source, bool to_monochrome, raster::pixel s) {
    if (source.monochrome && !to_monochrome) return s ? source.one : source.zero;
    if (!source.monochrome && to_monochrome) return s == source.bk ? colour_bits : 0;
    return s;
}

// The part of `area` (destination units) whose source pixels are readable.
raster::box readable_part(raster::box area, raster::box box, const blit_source& source) {
    // Adding dx to a destination column gives its source column. With origin 0, box.left 10 and
    // readable columns 0 to 50, dx is -10 and columns 10 to 60 remain.
    const std::int64_t dx = std::int64_t{source.origin.x} - box.left;
    const std::int64_t dy = std::int64_t{source.origin.y} - box.top;
    const raster::box& r = source.readable;
    const std::int64_t left = std::max<std::int64_t>(area.left, r.left - dx);
    const std::int64_t top = std::max<std::int64_t>(area.top, r.top - dy);
    const std::int64_t right = std::min<std::int64_t>(area.right, r.right - dx);
    const std::int64_t bottom = std::min<std::int64_t>(area.bottom, r.bottom - dy);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom)};
}

void blit_area(const dc_pixels& destination, raster::box area, raster::box box,
               const blit_source* source, raster::pixel pattern, std::uint8_t rop) {
    const raster::surface_view& to = destination.surface;
    if (!source) {
        // The result is then one constant for the whole area, so it is computed once.
        if (!uses_destination(rop)) {
            raster::fill_rect(to, area, area, apply(rop, pattern, 0, 0));
            return;
        }
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                to.row(y)[x] = apply(rop, pattern, 0, to.row(y)[x]);
        return;
    }
    // The offset counts from the unclipped box: origin 100, box.left 10 and area.left 15 give 105.
    const int sx = static_cast<int>(std::int64_t{source->origin.x} - box.left + area.left);
    const int sy = static_cast<int>(std::int64_t{source->origin.y} - box.top + area.top);
    if (rop == source_copy && source->monochrome == destination.monochrome) {
        raster::copy_rect(
            to, area.left, area.top, source->surface,
            {sx, sy, sx + static_cast<int>(area.width()), sy + static_cast<int>(area.height())},
            area);
        return;
    }
    // The source is read completely before anything is written, in case both are one surface.
    const auto width = static_cast<std::size_t>(area.width());
    std::vector<raster::pixel> read(width * static_cast<std::size_t>(area.height()));
    for (int y = 0; y < area.height(); ++y)
        for (std::size_t x = 0; x < width; ++x)
            read[y * width + x] = convert(*source, destination.monochrome,
                                          source->surface.row(sy + y)[sx + static_cast<int>(x)]);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const raster::pixel s = read[(y - area.top) * width + (x - area.left)];
            to.row(y)[x] = apply(rop, pattern, s, to.row(y)[x]);
        }
}

} // namespace

// Shifting by 2 pairs entries that differ only in the source bit: 0xF0 gives 0xCC & 0x33 = 0, no
// source needed.
bool rop_uses_source(std::uint8_t rop) {
    return (((rop >> 2) ^ rop) & 0x33) != 0;
}

bool rop_uses_pattern(std::uint8_t rop) {
    return (((rop >> 4) ^ rop) & 0x0F) != 0;
}

void blit(const dc_pixels& destination, raster::box box, const blit_source* source,
          std::optional<raster::pixel> pattern, std::uint8_t rop) {
    if (rop_uses_pattern(rop) && !pattern) return;
    // The clip boxes are disjoint, so no pixel is combined twice; an XOR applied twice would
    // cancel itself.
    for (const auto& clip : destination.clip) {
        raster::box area = raster::intersect(box, clip);
        if (source) area = readable_part(area, box, *source);
        if (!area.empty()) blit_area(destination, area, box, source, pattern.value_or(0), rop);
    }
}

} // namespace vuro::gdi
