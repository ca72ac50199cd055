// Parsing of the environment settings that choose and shape the display.
#pragma once

#include "display/display.h"

#include <optional>
#include <string_view>

namespace vuro::display {

enum class display_kind { automatic, headless, sdl };

constexpr screen_size default_headless_screen{1024, 768};
constexpr int largest_screen_side = 32767;

// "WxH" with whole decimal numbers from 1 to largest_screen_side; nothing else.
std::optional<screen_size> parse_screen_size(std::string_view text);

// "headless" or "sdl"; an unset or empty value means automatic.
std::optional<display_kind> parse_display_kind(std::string_view text);

// Reads the variables; on a malformed value prints the one-line error and exits with status 2.
display_kind display_kind_setting();
screen_size headless_screen_setting();

} // namespace vuro::display
