/*
 * Turns the selected pen and brush into paints and keeps them in the DC. tools_of gathers what the
 * paints depend on into a basis, compares it with the one the kept paints were made from, and
 * rebuilds both paints when the two differ. Brushes go through brush_paint, which adds the mix
 * mode and origin to the colours, while brush_tile gives the cells alone; both choose by style in
 * the same way, so a change to one usually belongs in the other. An empty paint means that there
 * is nothing to draw with.
 */
#include "gdi/drawing_tools.h"

#include "gdi/handle_table.h"
#include "raster/patterns.h"

namespace vuro::gdi {

// Each DC value that pen_paint or brush_paint reads has to be compared here; one left out would
// let an old paint be reused after that value changed.
bool drawing_tools::basis::operator==(const basis& o) const {
    return pen == o.pen && brush == o.brush && mix_mode == o.mix_mode && bk_mode == o.bk_mode &&
           bk_colour == o.bk_colour && text_colour == o.text_colour &&
           brush_origin.x == o.brush_origin.x && brush_origin.y == o.brush_origin.y &&
           dc_pen_colour == o.dc_pen_colour && dc_brush_colour == o.dc_brush_colour &&
           monochrome == o.monochrome;
}

paint_settings paint_settings_of(const dc_object& dc, bool monochrome, int mix_mode) {
    const dc_attributes& a = dc.attributes;
    return {mix_mode,       a.bk_mode,         a.bk_colour, a.text_colour,
            a.brush_origin, a.dc_brush_colour, monochrome};
}

namespace {

raster::tile pattern_tile(const brush_pattern& pattern, const paint_settings& s) {
    const raster::surface& pixels = pattern.pixels;
    raster::tile t{
        pixels.width(), pixels.height(), {pixels.pixels().begin(), pixels.pixels().end()}, {}};
    // A monochrome pattern has no colours of its own: zero cells take the text colour and the
    // others the background colour, so with black text on white the cells 0, 1 become black,
    // white.
    if (pattern.monochrome) {
        const raster::pixel zero = colour_to_pixel(s.text_colour, s.monochrome);
        const raster::pixel one = colour_to_pixel(s.bk_colour, s.monochrome);
        for (raster::pixel& p : t.colours) p = p ? one : zero;
    } else if (s.monochrome) {
        // On a one-bit target the cells of a coloured pattern are converted one by one, as solid
        // colours are.
        for (raster::pixel& p : t.colours) p = colour_to_pixel(pixel_to_colour(p), true);
    }
    return t;
}

} // namespace

std::optional<raster::tile> brush_tile(const brush_object& brush, const paint_settings& s) {
    const COLORREF colour = brush.dc_colour ? s.dc_brush_colour : brush.colour;
    switch (brush.style) {
    case BS_SOLID:
        return raster::tile{1, 1, {colour_to_pixel(colour, s.monochrome)}, {}};
    case BS_HATCHED: {
        // Stays empty outside OPAQUE mode, so the gaps between the hatch lines are left undrawn.
        std::optional<raster::pixel> background;
        if (s.bk_mode == OPAQUE) background = colour_to_pixel(s.bk_colour, s.monochrome);
        return raster::hatch_tile(brush.hatch, colour_to_pixel(colour, s.monochrome), background);
    }
    case BS_PATTERN:
        if (!brush.pattern) return std::nullopt;
        return pattern_tile(*brush.pattern, s);
    default:
        return std::nullopt;
    }
}

std::optional<raster::paint> brush_paint(const brush_object& brush, const paint_settings& s) {
    const raster::point origin{s.origin.x, s.origin.y};
    const COLORREF colour = brush.dc_colour ? s.dc_brush_colour : brush.colour;
    switch (brush.style) {
    case BS_SOLID:
        return raster::paint::solid(colour_to_pixel(colour, s.monochrome), s.mix_mode);
    case BS_HATCHED: {
        std::optional<raster::pixel> background;
        if (s.bk_mode == OPAQUE) background = colour_to_pixel(s.bk_colour, s.monochrome);
        return raster::paint::tiled(
            raster::hatch_tile(brush.hatch, colour_to_pixel(colour, s.monochrome), background),
            s.mix_mode, origin);
    }
    case BS_PATTERN:
        if (!brush.pattern) return std::nullopt;
        return raster::paint::tiled(pattern_tile(*brush.pattern, s), s.mix_mode, origin);
    default:
        return std::nullopt;
    }
}

std::optional<raster::paint> brush_paint(HBRUSH brush, const dc_object& dc, const dc_pixels& pixels,
                                         int mix_mode) {
    const auto* b = find<brush_object>(brush);
    if (!b) return std::nullopt;
    // The selected brush under the DC's own mode is worked out already.
    if (brush == dc.attributes.brush && mix_mode == dc.attributes.mix_mode)
        return tools_of(dc, pixels).brush;
    // Any other brush or mix mode is worked out afresh and not kept, so the DC's own tools are
    // left as they were.
    return brush_paint(*b, paint_settings_of(dc, pixels.monochrome, mix_mode));
}

namespace {

std::optional<raster::paint> pen_paint(const dc_object& dc, bool monochrome) {
    const auto* pen = find<pen_object>(dc.attributes.pen);
    // No paint here makes the figure and line calls leave out the outline.
    if (!pen || pen->style == PS_NULL) return std::nullopt;
    const COLORREF colour = pen->dc_colour ? dc.attributes.dc_pen_colour : pen->colour;
    return raster::paint::solid(colour_to_pixel(colour, monochrome), dc.attributes.mix_mode);
}

drawing_tools::basis basis_of(const dc_object& dc, bool monochrome) {
    const dc_attributes& a = dc.attributes;
    // The values are matched to the fields of basis by position, so their order must follow its
    // declaration.
    return {a.pen,         a.brush,        a.mix_mode,      a.bk_mode,         a.bk_colour,
            a.text_colour, a.brush_origin, a.dc_pen_colour, a.dc_brush_colour, monochrome};
}

} // namespace

// The reference is to the DC's own tools: a later call made after a setting changed overwrites
// what it refers to, so use the result before changing the DC.
const drawing_tools& tools_of(const dc_object& dc, const dc_pixels& pixels) {
    drawing_tools& tools = dc.tools;
    const drawing_tools::basis now = basis_of(dc, pixels.monochrome);
    if (tools.valid && tools.made_from == now) return tools;
    tools.made_from = now;
    tools.pen = pen_paint(dc, pixels.monochrome);
    const auto* brush = find<brush_object>(dc.attributes.brush);
    tools.brush =
        brush
            ? brush_paint(*brush, paint_settings_of(dc, pixels.monochrome, dc.attributes.mix_mode))
            : std::nullopt;
    tools.valid = true;
    return tools;
}

} // namespace vuro::gdi
