// draw_text with any bytes, position, colour and scales, under MM_TEXT or a stretching mapping,
// on the library's window. Input: x, y, colour, x scale, y scale (doubles), mapping (byte; odd
// means anisotropic, with window and viewport extents), a byte that asks for a null string, then
// the string.
#include "byte_reader.h"
#include "vuro.h"

#include <cstdint>
#include <cstdlib>

namespace {

void set_mapping(HDC dc, vuro::fuzz::byte_reader& in) {
    if (!(in.take<std::uint8_t>() & 1)) return;
    SetMapMode(dc, MM_ANISOTROPIC);
    const int window_x = in.number(), window_y = in.number();
    const int viewport_x = in.number(), viewport_y = in.number();
    SetWindowExtEx(dc, window_x, window_y, nullptr);
    SetViewportExtEx(dc, viewport_x, viewport_y, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VURO_DISPLAY", "headless", 1);
    unsetenv("VURO_INPUT");
    unsetenv("VURO_SNAPSHOT");
    if (open_window(640, 400) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vuro::fuzz::byte_reader in(data, size);
    const int x = in.number(), y = in.number(), colour = in.number();
    const double x_scale = in.take<double>(), y_scale = in.take<double>();
    HDC dc = library_state.draw_dc;
    set_mapping(dc, in);
    const bool null_string = in.take<std::uint8_t>() == 0xFF;
    const std::string string = in.rest();
    draw_text(x, y, null_string ? nullptr : string.c_str(), colour, x_scale, y_scale);
    SetMapMode(dc, MM_TEXT);
    return 0;
}
