/*
 * Settles the display's scale by trying the environment first and the X server's resource string
 * last. Both paths end in a whole number from 1 to largest_scale, but they treat bad input
 * differently: parse_scale() refuses it, while scale_of_resources() falls back to 1 or clamps.
 */
#include "display/sdl_scale.h"
#include "display/xlib.h"
#include "kernel/diagnostics.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace vuro::display {

namespace {

constexpr int dots_per_inch_at_scale_1 = 96;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value of `name` in resources of the form "name:\tvalue\n" (the last one set counts).
std::optional<std::string_view> resource(std::string_view resources, std::string_view name) {
    // The result is a view into `resources`, so it is valid only as long as that text is.
    std::optional<std::string_view> found;
    while (!resources.empty()) {
        auto end = resources.find('\n');
        auto line = resources.substr(0, end);
        // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and loop for
        // ever.
        resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
        auto colon = line.find(':');
        if (colon != std::string_view::npos && trimmed(line.substr(0, colon)) == name)
            found = trimmed(line.substr(colon + 1));
    }
    return found;
}

// Reads the resources over a short connection of its own. The string belongs to that connection,
// so the scale is worked out before closing it.
int scale_of_x_server() {
    const auto* x = xlib::loaded();
    if (!x) return 1;
    Display* display = x->open_display(nullptr);
    if (!display) return 1;
    const char* resources = x->resource_manager_string(display);
    int scale = resources ? scale_of_resources(resources) : 1;
    x->close_display(display);
    return scale;
}

} // namespace

std::optional<int> parse_scale(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "2x" and "1.5" stop before the end and are refused, as is
    // "0".
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > largest_scale)
        return std::nullopt;
    return value;
}

int scale_of_resources(std::string_view resources) {
    auto dpi = resource(resources, "Xft.dpi");
    if (!dpi) return 1;
    // Xft.dpi may have a fraction ("192.0"): its whole part counts.
    int dots = 0;
    // The result goes unchecked because a failed parse leaves `dots` at 0, which ends as scale 1.
    std::from_chars(dpi->data(), dpi->data() + dpi->size(), dots);
    // Division rounds down: 144 dots give 1, 192 give 2, and 960 give 10, which is cut to 8.
    int scale = dots / dots_per_inch_at_scale_1;
    return scale < 2 ? 1 : scale > largest_scale ? largest_scale : scale;
}

int desktop_scale() {
    if (const char* asked = std::getenv("VURO_SCALE")) {
        if (auto scale = parse_scale(asked)) return *scale;
        diagnostics::reject_setting("VURO_SCALE", asked,
                                    "a whole number from 1 to 8, the screen pixels a pixel takes");
    }
    // Unlike VURO_SCALE, a value that does not parse here is passed over, and the X server is
    // asked.
    if (const char* gdk = std::getenv("GDK_SCALE"))
        if (auto scale = parse_scale(gdk)) return *scale;
    return scale_of_x_server();
}

} // namespace vuro::display
