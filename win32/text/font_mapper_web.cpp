// The browser build's font mapper: the page puts the font files at the paths they have on Debian,
// and requests go to the face fontconfig gives there for the layer's own requests: IPAMincho for
// Japanese and every other text, DejaVu Sans Bold for a bold sans-serif one (the caption).
#include "text/font_mapper.h"

#include "text/face_memory.h"

#include <windows.h>

namespace vuro::text {

namespace {

const face_location mincho{"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", 0, "IPAMincho",
                           true};
const face_location sans_bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0,
                              "DejaVu Sans", true};

bool wants_sans(const std::string& face, std::uint8_t pitch_and_family) {
    return face == "sans-serif" || (face.empty() && (pitch_and_family & 0xF0) == FF_SWISS);
}

} // namespace

// Nothing to load and nothing to remember: the faces are where the page put them.
font_mapper::font_mapper(FcConfig*) : loaded_(true) {}
font_mapper::font_mapper(std::function<FcConfig*()>, std::unique_ptr<face_memory>)
    : loaded_(true) {}
font_mapper::~font_mapper() = default;

const face_location* font_mapper::resolve(const font_request& request) {
    bool japanese = request.charset == SHIFTJIS_CHARSET;
    bool bold = request.weight >= FW_SEMIBOLD;
    if (!japanese && bold && wants_sans(request.face_name, request.pitch_and_family))
        return &sans_bold;
    return &mincho;
}

} // namespace vuro::text
