#include "user/painting/window_dc.h"
#include "user/windows/window_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vuro::user {

namespace {

struct open_dc {
    HDC dc;
    std::shared_ptr<window_dc_source> source;
};

std::vector<open_dc>& open_dcs() {
    static auto& all = *new std::vector<open_dc>;
    return all;
}

} // namespace

std::vector<raster::box> window_dc_source::areas() const {
    auto* w = manager().find(window_);
    if (!w || !w->visible()) return {};
    raster::box client = w->client_box();
    raster::box whole{0, 0, static_cast<int>(client.width()), static_cast<int>(client.height())};
    if (!limit_) return whole.empty() ? std::vector<raster::box>{} : std::vector{whole};
    std::vector<raster::box> result;
    for (const auto& b : *limit_)
        if (auto inside = raster::intersect(b, whole); !inside.empty()) result.push_back(inside);
    return result;
}

gdi::dc_target window_dc_source::target() {
    auto* w = manager().find(window_);
    if (!w) return {};
    gdi::dc_target t;
    t.surface = w->pixels.view();
    raster::box client = w->client_box();
    t.origin_x = client.left;
    t.origin_y = client.top;
    t.generation = manager().layout_generation();
    if (!w->visible()) return t;
    // The bounds of areas(), worked out without building it: a drawing call allocates nothing.
    raster::box whole{0, 0, static_cast<int>(client.width()), static_cast<int>(client.height())};
    if (!limit_) {
        if (!whole.empty()) t.visible = whole;
        return t;
    }
    bool any = false;
    for (const auto& b : *limit_) {
        const auto inside = raster::intersect(b, whole);
        if (inside.empty()) continue;
        t.visible = any ? raster::box{std::min(t.visible.left, inside.left),
                                      std::min(t.visible.top, inside.top),
                                      std::max(t.visible.right, inside.right),
                                      std::max(t.visible.bottom, inside.bottom)}
                        : inside;
        any = true;
    }
    return t;
}

// Removing a window counts as a change too, so a count seen while the window lived never comes
// back once it is gone.
std::uint64_t window_dc_source::generation() {
    return manager().layout_generation();
}

// The window's box on the screen is looked up again only when the layout changed since the last
// drawing call: a program draws many times between two moves of its windows.
void window_dc_source::drawn(const raster::box&) {
    window_manager& m = manager();
    if (m.layout_generation() != shown_generation_) {
        const auto* w = m.find(window_);
        shown_ = std::nullopt;
        if (w) shown_ = raster::box{w->rect.left, w->rect.top, w->rect.right, w->rect.bottom};
        shown_generation_ = m.layout_generation();
    }
    if (shown_) m.screen().changed(*shown_);
}

HDC open_window_dc(window& w, std::optional<std::vector<raster::box>> limit) {
    auto source = std::make_shared<window_dc_source>(w.handle, std::move(limit));
    HDC dc = gdi::create_target_dc(source);
    if (!dc) return nullptr;
    open_dcs().push_back({dc, source});
    w.dcs.push_back(dc);
    return dc;
}

bool close_window_dc(HDC dc) {
    auto& all = open_dcs();
    auto found = std::find_if(all.begin(), all.end(), [&](const open_dc& o) { return o.dc == dc; });
    if (found == all.end()) return false;
    if (auto* w = manager().find(found->source->window())) std::erase(w->dcs, dc);
    all.erase(found);
    gdi::release_target_dc(dc);
    return true;
}

window_dc_source* window_dc_of(HDC dc) {
    for (auto& o : open_dcs())
        if (o.dc == dc) return o.source.get();
    return nullptr;
}

} // namespace vuro::user
