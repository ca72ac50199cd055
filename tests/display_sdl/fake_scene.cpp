/*
 * Builds layers of computed pixels under rising ids in one public list and answers the display's
 * queries from it, so a test's direct edits show in the next query.
 */
#include "fake_scene.h"

#include <algorithm>
#include <stdexcept>

namespace vuro::testing {

raster::surface pattern(int width, int height, raster::pixel seed) {
    raster::surface s(width, height);
    auto view = s.view();
    // The OR keeps each colour channel at 0x40 or more, never black: seed 1 at (0, 0) gives
    // 0x0003f1, then 0x4043f1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            view.row(y)[x] =
                ((seed * 0x3f1u + x * 0x010307u + y * 0x0b0500u) & 0xffffff) | 0x404040;
    return s;
}

fake_layer& fake_scene::add(raster::point origin, int width, int height) {
    fake_layer l;
    l.id = next_id_++;
    l.pixels = pattern(width, height, static_cast<raster::pixel>(l.id));
    l.origin = origin;
    l.title = "layer " + std::to_string(l.id);
    l.minimized_picture = pattern(160, 24, static_cast<raster::pixel>(l.id + 100));
    // Lands beneath the earlier layers, the list being topmost first; a later add may reallocate
    // it and invalidate the returned reference.
    windows.push_back(std::move(l));
    return windows.back();
}

fake_layer& fake_scene::find(std::uintptr_t id) {
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const fake_layer& l) { return l.id == id; });
    if (found == windows.end()) throw std::out_of_range("no such layer");
    return *found;
}

std::vector<display::layer> fake_scene::layers() {
    std::vector<display::layer> result;
    // Pixels go out as views into the stored surfaces, which must outlive the result.
    for (auto& l : windows)
        result.push_back({l.id, l.pixels.view(), l.origin, l.topmost, l.minimized, l.title});
    return result;
}

raster::surface fake_scene::minimized_picture(std::uintptr_t id) {
    return find(id).minimized_picture;
}

} // namespace vuro::testing
