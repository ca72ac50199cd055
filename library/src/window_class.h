// The library's one window class.
#pragma once

#include <windows.h>

namespace vuro {

inline constexpr const char* window_class_name = "vuro";

// WS_OVERLAPPEDWINDOW with both standard scroll bars, not visible at creation.
inline constexpr DWORD window_style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

} // namespace vuro
