#include "gdi/blit.h"
#include "raster/alpha_blend.h"
#include "gdi/drawing_tools.h"
#include "gdi/handle_table.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vuro::gdi {

namespace {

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

// Source pixels in the destination's format: the pixels themselves when both agree, else a
// converted copy kept in `converted`.
const raster::pixel* in_destination_format(const blit_source& source, bool to_monochrome,
                                           const raster::pixel* from, std::ptrdiff_t& stride,
                                           int width, int height,
                                           std::vector<raster::pixel>& converted) {
    if (source.monochrome == to_monochrome) return from;
    converted.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (source.monochrome)
        raster::colour_from_monochrome(from, stride, width, height, source.zero, source.one,
                                       converted.data());
    else
        raster::monochrome_from_colour(from, stride, width, height, source.bk, converted.data());
    stride = width;
    return converted.data();
}

// Whether two views may share memory: the spans from their first to their last rows meet.
bool may_share_memory(const raster::surface_view& a, const raster::surface_view& b) {
    const auto span = [](const raster::surface_view& v) {
        const raster::pixel* first = v.pixels;
        const raster::pixel* last = v.pixels + std::ptrdiff_t(std::max(v.height - 1, 0)) * v.stride;
        return std::pair{reinterpret_cast<std::uintptr_t>(std::min(first, last)),
                         reinterpret_cast<std::uintptr_t>(std::max(first, last) + v.width)};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    return a0 < b1 && b0 < a1;
}

} // namespace

blit_pattern pattern_of(const dc_object& dc, const dc_pixels& pixels) {
    blit_pattern p;
    if (const auto* brush = find<brush_object>(dc.attributes.brush))
        p.cells = brush_tile(*brush, paint_settings_of(dc, pixels.monochrome, R2_COPYPEN));
    p.origin = {dc.attributes.brush_origin.x, dc.attributes.brush_origin.y};
    return p;
}

void blit(const dc_pixels& destination, raster::box box, const blit_source* source,
          const raster::pattern_tile* pattern, std::uint8_t rop) {
    if (rop3_uses_pattern(rop) && !pattern) return;
    std::vector<raster::pixel> converted;
    for (const auto& clip : destination.clip) {
        raster::box area = raster::intersect(box, clip);
        if (source) area = readable_part(area, box, *source);
        if (area.empty()) continue;
        if (!source || !rop3_uses_source(rop)) {
            raster::rop3_box(destination.surface, area, nullptr, 0, pattern, rop);
            continue;
        }
        const int sx = static_cast<int>(std::int64_t{source->origin.x} - box.left + area.left);
        const int sy = static_cast<int>(std::int64_t{source->origin.y} - box.top + area.top);
        std::ptrdiff_t stride = source->surface.stride;
        const raster::pixel* from = in_destination_format(
            *source, destination.monochrome, source->surface.row(sy) + sx, stride,
            static_cast<int>(area.width()), static_cast<int>(area.height()), converted);
        raster::rop3_box(destination.surface, area, from, stride, pattern, rop);
    }
}

void stretch_blit(const dc_pixels& destination, raster::box box, const blit_source& source,
                  const raster::stretch_geometry& g, raster::stretch_mode mode,
                  const raster::pattern_tile* pattern, std::uint8_t rop) {
    if (rop3_uses_pattern(rop) && !pattern) return;
    std::vector<raster::pixel> stretched;
    std::vector<raster::pixel> converted;
    // A plain copy between surfaces of one format is stretched straight into the destination.
    const bool straight = rop == 0xCC && source.monochrome == destination.monochrome &&
                          !may_share_memory(source.surface, destination.surface);
    for (const auto& clip : destination.clip) {
        const raster::box area = raster::intersect(box, clip);
        if (area.empty()) continue;
        // The area in the destination box's own coordinates, as the stretch counts them.
        const raster::box part = area.translated(-std::int64_t{box.left}, -std::int64_t{box.top});
        if (straight) {
            raster::stretch_rect(source.surface, source.readable, g, mode, part,
                                 destination.surface.row(area.top) + area.left,
                                 destination.surface.stride);
            continue;
        }
        stretched.resize(static_cast<std::size_t>(part.width()) *
                         static_cast<std::size_t>(part.height()));
        const raster::box written =
            raster::stretch_rect(source.surface, source.readable, g, mode, part, stretched.data());
        if (written.empty()) continue;
        const std::ptrdiff_t part_stride = part.width();
        std::ptrdiff_t stride = part_stride;
        const raster::pixel* from = in_destination_format(
            source, destination.monochrome,
            stretched.data() + (written.top - part.top) * part_stride + (written.left - part.left),
            stride, static_cast<int>(written.width()), static_cast<int>(written.height()),
            converted);
        raster::rop3_box(destination.surface,
                         written.translated(std::int64_t{box.left}, std::int64_t{box.top}), from,
                         stride, pattern, rop);
    }
}

void transparent_blit(const dc_pixels& destination, raster::box box, const blit_source& source,
                      const raster::stretch_geometry& g, raster::pixel key) {
    std::vector<raster::pixel> stretched;
    std::vector<raster::pixel> converted;
    for (const auto& clip : destination.clip) {
        const raster::box area = raster::intersect(box, clip);
        if (area.empty()) continue;
        const raster::box part = area.translated(-std::int64_t{box.left}, -std::int64_t{box.top});
        const std::ptrdiff_t part_stride = part.width();
        stretched.resize(static_cast<std::size_t>(part.width()) *
                         static_cast<std::size_t>(part.height()));
        const raster::box written =
            raster::stretch_rect(source.surface, source.readable, g,
                                 raster::stretch_mode::first_of_run, part, stretched.data());
        if (written.empty()) continue;
        std::ptrdiff_t stride = part_stride;
        const int width = static_cast<int>(written.width()),
                  height = static_cast<int>(written.height());
        const raster::pixel* from =
            stretched.data() + (written.top - part.top) * part_stride + (written.left - part.left);
        raster::pixel dest_key = key;
        if (source.monochrome != destination.monochrome) {
            // The key is compared in the destination's format, as the pixels are.
            std::vector<raster::pixel> one{key};
            std::vector<raster::pixel> key_converted;
            std::ptrdiff_t key_stride = 1;
            dest_key = *in_destination_format(source, destination.monochrome, one.data(),
                                              key_stride, 1, 1, key_converted);
        }
        from = in_destination_format(source, destination.monochrome, from, stride, width, height,
                                     converted);
        raster::copy_unless(destination.surface,
                            written.translated(std::int64_t{box.left}, std::int64_t{box.top}), from,
                            stride, dest_key);
    }
}

void blended_blit(const dc_pixels& destination, const raster::blend_geometry& g,
                  const blit_source& source) {
    for (const auto& clip : destination.clip)
        raster::alpha_blend(destination.surface, clip, source.surface, g);
}

} // namespace vuro::gdi
