// The classic look in one table: the sizes GetSystemMetrics reports, which the frame geometry
// lays out and the hit test follows, and the system colours the frame is painted in.
#pragma once

#include "raster/surface.h"

#include <windows.h>

#include <iterator>

namespace vuro::user {

struct metric_entry {
    int index; // SM_*
    int value;
};

// Every metric that does not follow the screen size; any index not here is 0.
inline constexpr metric_entry fixed_metrics[] = {
    {SM_CXBORDER, 1},     {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},    {SM_CYDLGFRAME, 3},
    {SM_CXFRAME, 4},      {SM_CYFRAME, 4},     {SM_CXEDGE, 2},        {SM_CYEDGE, 2},
    {SM_CYCAPTION, 19},   {SM_CYMENU, 19},     {SM_CXVSCROLL, 17},    {SM_CYHSCROLL, 17},
    {SM_CYVSCROLL, 17},   {SM_CXHSCROLL, 17},  {SM_CYVTHUMB, 17},     {SM_CXHTHUMB, 17},
    {SM_CXSIZE, 18},      {SM_CYSIZE, 18},     {SM_CXICON, 32},       {SM_CYICON, 32},
    {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},   {SM_CXMIN, 112},       {SM_CYMIN, 27},
    {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27}, {SM_CXMINIMIZED, 160}, {SM_CYMINIMIZED, 24},
    {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},
};

constexpr int fixed_metric(int index) {
    for (const auto& entry : fixed_metrics)
        if (entry.index == index) return entry.value;
    return 0;
}

// The colours of the frame's elements, named after the Win32 system colours they stand for.
enum class system_colour {
    button_face,               // COLOR_BTNFACE: frame, buttons, scroll bar shaft
    button_light,              // COLOR_3DLIGHT
    button_highlight,          // COLOR_BTNHIGHLIGHT
    button_shadow,             // COLOR_BTNSHADOW
    dark_shadow,               // COLOR_3DDKSHADOW
    button_text,               // COLOR_BTNTEXT: glyphs on buttons
    grey_text,                 // COLOR_GRAYTEXT: the glyphs of a disabled bar
    active_caption,            // COLOR_ACTIVECAPTION: the left end of the caption gradient
    active_caption_gradient,   // COLOR_GRADIENTACTIVECAPTION: its right end
    inactive_caption,          // COLOR_INACTIVECAPTION
    inactive_caption_gradient, // COLOR_GRADIENTINACTIVECAPTION
    caption_text,              // COLOR_CAPTIONTEXT
    inactive_caption_text,     // COLOR_INACTIVECAPTIONTEXT
    count
};

inline constexpr raster::pixel system_colours[] = {
    0xC0C0C0, 0xC0C0C0, 0xFFFFFF, 0x808080, 0x000000, 0x000000, 0x808080,
    0x000080, 0x1084D0, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xD4D0C8,
};
static_assert(std::size(system_colours) == static_cast<std::size_t>(system_colour::count));

constexpr raster::pixel colour_of(system_colour c) {
    return system_colours[static_cast<int>(c)];
}

} // namespace vuro::user
