#include "gdi/text_dc_font.h"

#include "gdi/dc.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace vuro::gdi {

namespace {

std::uint64_t magnitude(std::int64_t v) {
    return static_cast<std::uint64_t>(v < 0 ? -v : v);
}

// |length| * |to| / |from| rounded half up, with the sign of `length`, held in the int range.
// `from` is an extent, never 0.
int scaled_length(int length, std::int64_t to, std::int64_t from) {
    const std::uint64_t den = magnitude(from);
    const std::uint64_t scaled = (2 * magnitude(length) * magnitude(to) + den) / (2 * den);
    const int held = scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
    return length < 0 ? -held : held;
}

// A font size in device pixels; a size the scale would make 0 keeps its meaning as one pixel,
// since 0 would ask for the default size.
int device_size(int logical, const mapping& m) {
    const int device = scaled_length(logical, m.viewport_ext.cy, m.window_ext.cy);
    if (device == 0 && logical != 0) return logical > 0 ? 1 : -1;
    return device;
}

} // namespace

text::font_request device_font_request(const logical_font& logical, const mapping& m,
                                       bool monochrome) {
    text::font_request r;
    r.height = device_size(logical.height, m);
    r.width = device_size(logical.width, m);
    r.weight = logical.weight;
    r.italic = logical.italic != 0;
    r.charset = logical.charset;
    r.out_precision = logical.out_precision;
    r.quality = monochrome ? std::uint8_t{NONANTIALIASED_QUALITY} : logical.quality;
    r.pitch_and_family = logical.pitch_and_family;
    r.face_name.assign(logical.face_name.data(),
                       strnlen(logical.face_name.data(), logical.face_name.size()));
    return r;
}

std::optional<dc_font> font_of_dc(const dc_object& dc) {
    const logical_font* logical = font_of(dc.attributes.font);
    if (!logical) return std::nullopt;
    const mapping& map = dc.attributes.map;
    return dc_font{
        logical, text::fonts().find(device_font_request(*logical, map, draws_monochrome(dc))), map};
}

int x_length_to_logical(const mapping& m, int device) {
    return scaled_length(device, m.window_ext.cx, m.viewport_ext.cx);
}

int x_length_to_device(const mapping& m, int logical) {
    return scaled_length(logical, m.viewport_ext.cx, m.window_ext.cx);
}

int y_length_to_logical(const mapping& m, int device) {
    return scaled_length(device, m.window_ext.cy, m.viewport_ext.cy);
}

} // namespace vuro::gdi
