/*
 * Turns VURO_DISPLAY and VURO_SCREEN into typed values. An unset variable gives its default
 * without parsing; text the parsers refuse goes to reject_setting, which ends the program.
 */
#include "display/settings.h"
#include "kernel/diagnostics.h"

#include <charconv>
#include <cstdlib>

namespace vuro::display {

namespace {

std::optional<int> parse_side(std::string_view text) {
    // Five digits are enough for 32767 and cannot overflow an int. Leading zeros count: "00800"
    // passes, "000800" does not.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" would pass as 12 without the
    // check of end.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > largest_screen_side) return std::nullopt;
    return value;
}

} // namespace

std::optional<screen_size> parse_screen_size(std::string_view text) {
    // Splits at the first x; in "800x600x2" the second side is "600x2", which parse_side refuses.
    auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto width = parse_side(text.substr(0, x));
    auto height = parse_side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return screen_size{*width, *height};
}

std::optional<display_kind> parse_display_kind(std::string_view text) {
    if (text.empty()) return display_kind::automatic;
    if (text == "headless") return display_kind::headless;
    if (text == "sdl") return display_kind::sdl;
    return std::nullopt;
}

display_kind display_kind_setting() {
    const char* value = std::getenv("VURO_DISPLAY");
    if (!value) return display_kind::automatic;
    if (auto kind = parse_display_kind(value)) return *kind;
    diagnostics::reject_setting("VURO_DISPLAY", value, "\"headless\" or \"sdl\"");
}

screen_size headless_screen_setting() {
    const char* value = std::getenv("VURO_SCREEN");
    if (!value) return default_headless_screen;
    // An empty value is refused here, whereas an empty VURO_DISPLAY means automatic.
    if (auto size = parse_screen_size(value)) return *size;
    diagnostics::reject_setting("VURO_SCREEN", value,
                                "WIDTHxHEIGHT with whole numbers from 1 to 32767, e.g. 1024x768");
}

} // namespace vuro::display
