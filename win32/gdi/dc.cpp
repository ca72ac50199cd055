#include "gdi/dc.h"
#include "gdi/dib_section.h"
#include "gdi/handle_table.h"
#include "gdi/stock_objects.h"

#include <algorithm>

namespace vuro::gdi {

namespace {

void select_defaults(dc_attributes& a) {
    a.pen = static_cast<HPEN>(stock_object(BLACK_PEN));
    a.brush = static_cast<HBRUSH>(stock_object(WHITE_BRUSH));
    a.font = static_cast<HFONT>(stock_object(SYSTEM_FONT));
    for (const void* h : {static_cast<const void*>(a.pen), static_cast<const void*>(a.brush),
                          static_cast<const void*>(a.font)})
        add_selection(h, 1);
}

// A view of `s` whose pixel (0, 0) is the surface's pixel (x, y); empty when that point lies
// outside the surface.
raster::surface_view shifted(raster::surface_view s, int x, int y) {
    if (!s.pixels || x < 0 || y < 0 || x > s.width || y > s.height) return {};
    return {s.pixels + y * s.stride + x, s.width - x, s.height - y, s.stride};
}

// The DC's pixels in device alignment, and what its visible area is worked out from.
// A memory DC's are its bitmap's, all of them visible.
visible_source bitmap_source(bitmap_object* bitmap, raster::surface_view& view) {
    view = bitmap ? bitmap_view(*bitmap) : raster::surface_view{};
    return {view.bounds(), view.bounds(), {}};
}

visible_source source_of(const dc_object& dc, raster::surface_view& view) {
    if (dc.memory()) return bitmap_source(find<bitmap_object>(dc.bitmap), view);
    const dc_target t = dc.target->target();
    view = shifted(t.surface, t.origin_x, t.origin_y);
    return {view.bounds(), t.visible, dc.target->visible_parts()};
}

// The part of the DC's pixels that its bitmap or window lets it touch, before its clip region.
raster::region visible_area(const visible_source& s) {
    raster::region area;
    if (s.visible_parts.empty()) area.add(s.visible);
    for (const auto& b : s.visible_parts) area.add(b);
    area.limit(s.view_bounds);
    return area;
}

raster::region clipped(const dc_object& dc, raster::region visible) {
    if (!dc.attributes.clip) return visible;
    return combine(visible, *dc.attributes.clip, raster::region_op::and_op);
}

} // namespace

HDC create_memory_dc() {
    dc_object object;
    object.bitmap = default_bitmap();
    auto* dc = static_cast<HDC>(add_object(std::move(object)));
    if (dc) select_defaults(find_dc(dc)->attributes);
    return dc;
}

void release_selections(dc_object& object) {
    auto& a = object.attributes;
    for (const void* h : {static_cast<const void*>(a.pen), static_cast<const void*>(a.brush),
                          static_cast<const void*>(a.font)})
        add_selection(h, -1);
    a.pen = nullptr;
    a.brush = nullptr;
    a.font = nullptr;
    if (auto* bitmap = find<bitmap_object>(object.bitmap)) bitmap->selected_in = nullptr;
}

void reset_attributes(dc_object& object) {
    release_selections(object);
    object.attributes = {};
    object.cached_clip = {};
    object.saved.clear();
    select_defaults(object.attributes);
}

text_attributes text_attributes_of(const dc_object& dc) {
    const auto& a = dc.attributes;
    return {a.text_colour, a.bk_colour, a.bk_mode, a.text_align, a.graphics_mode};
}

bool draws_monochrome(const dc_object& dc) {
    if (!dc.memory()) return false; // windows are in colour
    const auto* bitmap = find<bitmap_object>(dc.bitmap);
    return bitmap && bitmap->monochrome;
}

namespace {

void remember(clip_cache& cache, const dc_object& dc, visible_source source,
              std::uint64_t generation) {
    cache.boxes = clipped(dc, visible_area(source)).boxes();
    cache.bounds = raster::bounds_of(cache.boxes);
    cache.source = std::move(source);
    cache.generation = generation;
    cache.valid = true;
}

// The DC's effective clip (its boxes and their bounds), worked out again only when their source or
// the clip region changed since the last call. A memory DC passes its bitmap, looked up once.
const clip_cache& effective_clip(const dc_object& dc, bitmap_object* bitmap,
                                 raster::surface_view& view) {
    clip_cache& cache = dc.cached_clip;
    if (dc.memory()) {
        visible_source source = bitmap_source(bitmap, view);
        if (!cache.valid || cache.source != source) remember(cache, dc, std::move(source), 0);
        return cache;
    }
    // A counted target is unchanged while its count is: one comparison, no allocation.
    if (cache.valid && cache.generation != 0 && dc.target->generation() == cache.generation) {
        view = cache.view;
        return cache;
    }
    const dc_target t = dc.target->target();
    view = shifted(t.surface, t.origin_x, t.origin_y);
    visible_source source{view.bounds(), t.visible, dc.target->visible_parts()};
    if (!cache.valid || t.generation != 0 || cache.source != source)
        remember(cache, dc, std::move(source), t.generation);
    cache.view = view;
    return cache;
}

} // namespace

raster::region device_clip(const dc_object& dc) {
    raster::surface_view view;
    return clipped(dc, visible_area(source_of(dc, view)));
}

raster::box device_bounds(const dc_object& dc) {
    raster::surface_view view;
    return source_of(dc, view).view_bounds;
}

// The bounds of visible_area(), without building the region: every blit asks for them.
raster::box readable_area(const dc_object& dc) {
    raster::surface_view view;
    const visible_source s = source_of(dc, view);
    raster::box area{};
    if (s.visible_parts.empty()) area = raster::intersect(s.visible, s.view_bounds);
    for (const auto& b : s.visible_parts) area = area.united(raster::intersect(b, s.view_bounds));
    return area.empty() ? raster::box{} : area;
}

dc_pixels pixels_of(const dc_object& dc) {
    dc_pixels p;
    auto* bitmap = dc.memory() ? find<bitmap_object>(dc.bitmap) : nullptr;
    const clip_cache& cache = effective_clip(dc, bitmap, p.surface);
    p.clip = cache.boxes;
    p.bounds = cache.bounds;
    p.monochrome = bitmap && bitmap->monochrome; // as draws_monochrome(): windows are in colour
    p.source = dc.target.get();
    if (bitmap && bitmap->section && !bitmap->section->direct) {
        refresh_from_memory(*bitmap);
        p.converted_section = bitmap;
    }
    return p;
}

raster::pixel dc_pixels::pixel_of(COLORREF colour) const {
    return colour_to_pixel(colour, monochrome);
}

void dc_pixels::changed(raster::box device_area) const {
    const raster::box area = raster::intersect(device_area, clip_bounds());
    if (converted_section && !area.empty()) store_to_memory(*converted_section, area);
    if (source && !area.empty()) source->drawn(area);
}

} // namespace vuro::gdi
