/*
 * Finds the pixels of a snapshot area and lends them to a callback; writing a PNG is one such
 * callback. The whole screen is composed into a temporary surface, while a window or its client
 * area is a view straight into the window's own pixels. An empty result means success, and a
 * string says why there is no picture.
 */
#include "display/snapshot.h"
#include "display/compose.h"
#include "display/png_file.h"
#include "kernel/diagnostics.h"

namespace vuro::display {

namespace {

// The window's surface, or its client part, as a view of the same pixels; nothing when empty.
std::optional<raster::surface_view> window_part(const window_view& window, snapshot_area area) {
    raster::box part = window.pixels.bounds();
    // Takes the outer corner off the screen coordinates: outer left 100 and client left 104 give
    // column 4.
    if (area == snapshot_area::client)
        part = {window.client.left - window.outer.left, window.client.top - window.outer.top,
                window.client.right - window.outer.left, window.client.bottom - window.outer.top};
    // Without this cut, a client box reaching past the surface would give a view outside its
    // pixels.
    part = raster::intersect(part, window.pixels.bounds());
    if (part.empty()) return std::nullopt;
    // The stride stays the whole window's, since the part's rows lie that far apart.
    return raster::surface_view{window.pixels.row(part.top) + part.left,
                                static_cast<int>(part.width()), static_cast<int>(part.height()),
                                window.pixels.stride};
}

} // namespace

std::optional<std::string> with_area_pixels(const headless_screen& screen, snapshot_area area,
                                            const std::function<void(raster::surface_view)>& use) {
    if (area == snapshot_area::screen) {
        if (!screen.shown()) return "nothing is on the screen yet";
        auto composed = compose_screen(*screen.shown(), screen.size());
        // The view dies with `composed`, so `use` must not keep it.
        use(composed.view());
        return std::nullopt;
    }
    auto window = screen.first_window();
    if (!window) return "no window to take a snapshot of";
    auto part = window_part(*window, area);
    if (!part) return "the window's client area is empty";
    use(*part);
    return std::nullopt;
}

std::optional<std::string> write_snapshot(const headless_screen& screen, snapshot_area area,
                                          const std::string& file) {
    std::optional<std::string> failure;
    auto missing = with_area_pixels(
        screen, area, [&](raster::surface_view pixels) { failure = write_png(file, pixels); });
    if (missing) return missing;
    if (!failure) return std::nullopt;
    return "cannot write " + diagnostics::shown(file, diagnostics::path_limit) + ": " + *failure;
}

} // namespace vuro::display
