// The colours GetSysColor answers, by COLOR_ index: those of a fresh desktop with its default look.
// The window frame keeps the classic colours of system_metrics.h, which it paints itself.
#pragma once

#include <windows.h>

#include <iterator>
#include <optional>

namespace vuro::user {

inline constexpr COLORREF system_colour_values[] = {
    RGB(255, 255, 255), // COLOR_SCROLLBAR
    RGB(37, 111, 149),  // COLOR_BACKGROUND
    RGB(50, 150, 250),  // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(158, 158, 158), // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
    RGB(255, 255, 255), // COLOR_ACTIVEBORDER
    RGB(255, 255, 255), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(48, 150, 250),  // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(245, 245, 245), // COLOR_BTNFACE
    RGB(166, 166, 166), // COLOR_BTNSHADOW
    RGB(166, 166, 166), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(200, 200, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(106, 106, 106), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 255), // COLOR_INFOBK
    RGB(255, 255, 255), // 25: no name, but a colour and a brush all the same
    RGB(224, 224, 224), // COLOR_HOTLIGHT
    RGB(50, 150, 250),  // COLOR_GRADIENTACTIVECAPTION
    RGB(128, 128, 128), // COLOR_GRADIENTINACTIVECAPTION
    RGB(48, 150, 250),  // COLOR_MENUHILIGHT
    RGB(255, 255, 255), // COLOR_MENUBAR
};

inline constexpr int system_colour_count = static_cast<int>(std::size(system_colour_values));

// The colour of a COLOR_ index; nothing for an index without one.
constexpr std::optional<COLORREF> system_colour_value(int index) {
    if (index < 0 || index >= system_colour_count) return std::nullopt;
    return system_colour_values[index];
}

} // namespace vuro::user
