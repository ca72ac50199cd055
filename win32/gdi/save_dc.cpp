// SaveDC and RestoreDC: a stack of the DC's whole state. Level n is the state SaveDC kept when it
// answered n; a negative level counts back from the latest.
#include "gdi/entry.h"
#include "gdi/stock_objects.h"

#include <utility>

namespace vuro::gdi {

namespace {

// The object if it still lives as a T, else the stock default of its kind.
template <class T, class H> H alive_or(H handle, int stock) {
    return find<T>(handle) ? handle : static_cast<H>(stock_object(stock));
}

// The memory DC's bitmap back, unless it went or another DC holds it now.
void restore_bitmap(HDC handle, dc_object& d, HBITMAP bitmap) {
    auto* b = find<bitmap_object>(bitmap);
    if (!d.memory() || bitmap == d.bitmap || !b || (b->selected_in && b->selected_in != handle))
        return;
    if (auto* old = find<bitmap_object>(d.bitmap)) old->selected_in = nullptr;
    if (!is_stock(bitmap)) b->selected_in = handle;
    d.bitmap = bitmap;
}

void restore(HDC handle, dc_object& d, saved_dc_state state) {
    dc_attributes& a = state.attributes;
    a.pen = alive_or<pen_object>(a.pen, BLACK_PEN);
    a.brush = alive_or<brush_object>(a.brush, WHITE_BRUSH);
    a.font = alive_or<logical_font>(a.font, SYSTEM_FONT);
    for (const void* h : {static_cast<const void*>(a.pen), static_cast<const void*>(a.brush),
                          static_cast<const void*>(a.font)})
        add_selection(h, 1);
    for (const void* h :
         {static_cast<const void*>(d.attributes.pen), static_cast<const void*>(d.attributes.brush),
          static_cast<const void*>(d.attributes.font)})
        add_selection(h, -1);
    d.attributes = std::move(a);
    d.cached_clip = {};
    restore_bitmap(handle, d, state.bitmap);
}

BOOL restore_level(HDC handle, dc_object& d, int level) {
    const auto depth = static_cast<long long>(d.saved.size());
    const long long wanted = level < 0 ? depth + level + 1 : level;
    if (level == 0 || wanted < 1 || wanted > depth) return FALSE;
    saved_dc_state state = std::move(d.saved[static_cast<std::size_t>(wanted - 1)]);
    d.saved.resize(static_cast<std::size_t>(wanted - 1));
    restore(handle, d, std::move(state));
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" int WINAPI SaveDC(HDC dc) {
    return dc_call("SaveDC", dc, 0, [](dc_object& d) {
        d.saved.push_back({d.attributes, d.bitmap});
        return static_cast<int>(d.saved.size());
    });
}

extern "C" BOOL WINAPI RestoreDC(HDC dc, int level) {
    return dc_call(
        "RestoreDC", dc, FALSE, [&](dc_object& d) { return restore_level(dc, d, level); }, level);
}
