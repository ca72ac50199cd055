// The caption's title text: the title bytes made readable (UTF-8 turned into the caption font's
// code page where it can be) and drawn with a small sans face.
#pragma once

#include "raster/surface.h"

#include <string>

namespace vuro::user {

// The bytes to draw for a title: valid UTF-8 transliterated into code page 1252, anything else
// as it is.
std::string displayable_title(const std::string& title);

// The title as the caption shows it, in UTF-8: the text a desktop lists the window by.
std::string title_in_utf8(const std::string& title);

// Draws the title left-aligned and vertically centred in `band`, cut at its right edge.
void draw_title(raster::surface_view target, const raster::box& band, const std::string& title,
                raster::pixel colour);

} // namespace vuro::user
