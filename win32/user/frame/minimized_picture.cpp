// What the screen shows of a minimized window where no desktop keeps it.
#include "user/frame/nonclient_paint.h"
#include "user/windows/window_manager.h"

namespace vuro::user {

raster::surface window_manager::minimized_picture(std::uintptr_t id) {
    auto* w = find(reinterpret_cast<HWND>(id));
    if (!w || !w->minimized()) return {};
    return draw_minimized(*w);
}

} // namespace vuro::user
