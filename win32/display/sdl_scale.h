// How many screen pixels a pixel of the layer takes on the SDL display. A high-density desktop
// (a scale of 2 or more) shows every window that many times larger, pixel for pixel, as a
// Windows desktop shows a program that knows nothing of screen density; the program still sees
// its screen, windows and pointer at their own size.
#pragma once

#include <optional>
#include <string_view>

namespace vuro::display {

constexpr int largest_scale = 8;

// A scale as VURO_SCALE and GDK_SCALE give it: a whole number from 1 to largest_scale.
std::optional<int> parse_scale(std::string_view text);

// The scale an X server's resources (RESOURCE_MANAGER) ask for by their Xft.dpi: a whole
// multiple of 96 dots an inch, 1 when they name none or less than 192.
int scale_of_resources(std::string_view resources);

// VURO_SCALE when set (a malformed value ends the process with status 2 and one line), else
// GDK_SCALE when it is a scale, else what the X server's resources ask for, else 1. Called on
// the display's thread once SDL's video is open on an X server.
int desktop_scale();

} // namespace vuro::display
