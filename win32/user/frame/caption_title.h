// The caption's title: as much of it as the caption can show, drawn with a small sans face
// (the bytes made readable by window_title.h).
#pragma once

#include "raster/surface.h"

#include <cstddef>
#include <string>

namespace vuro::user {

// The start of the title that a caption `width` pixels wide can show: cut, at a character
// boundary, somewhere beyond the width; the whole title when it fits. A long title is judged
// (UTF-8 or not) by this start alone, so a repaint never reads more of it.
std::string caption_part(const std::string& title, int width);

// Draws the title left-aligned and vertically centred in `band`, cut at its right edge; only
// caption_part() of it is laid out.
void draw_title(raster::surface_view target, const raster::box& band, const std::string& title,
                raster::pixel colour);

} // namespace vuro::user
