// The caption's title text: the title bytes made readable (UTF-8 turned into the caption font's
// code page where it can be) and drawn with a small sans face.
#pragma once

#include "raster/surface.h"

#include <cstddef>
#include <string>

namespace vuro::user {

// The bytes to draw for a title: valid UTF-8 transliterated into code page 1252, anything else
// as it is.
std::string displayable_title(const std::string& title);

// The most a desktop is told of a title, in bytes of UTF-8: far more than any desktop shows,
// and far less than what an X server accepts as a property.
constexpr std::size_t most_desktop_title_bytes = 4096;

// The title as the caption shows it, in UTF-8: the text a desktop lists the window by, at most
// most_desktop_title_bytes long, cut at a character boundary.
std::string title_in_utf8(const std::string& title);

// The start of the title that a caption `width` pixels wide can show: cut, at a character
// boundary, somewhere beyond the width; the whole title when it fits. A long title is judged
// (UTF-8 or not) by this start alone, so a repaint never reads more of it.
std::string caption_part(const std::string& title, int width);

// Draws the title left-aligned and vertically centred in `band`, cut at its right edge; only
// caption_part() of it is laid out.
void draw_title(raster::surface_view target, const raster::box& band, const std::string& title,
                raster::pixel colour);

} // namespace vuro::user
