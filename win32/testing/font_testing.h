// The font that the library's text asks for, as the text engine sees it in device pixels: the
// request that tests and benchmarks of the engine use.
#pragma once

#include "text/font_request.h"

namespace vuro::text {

inline font_request mincho_request(int height, int width) {
    font_request r;
    r.height = height;
    r.width = width;
    r.weight = 500;            // FW_MEDIUM
    r.charset = 128;           // SHIFTJIS_CHARSET
    r.out_precision = 4;       // OUT_TT_PRECIS
    r.quality = 2;             // PROOF_QUALITY
    r.pitch_and_family = 0x12; // VARIABLE_PITCH | FF_ROMAN
    r.face_name = "MSMINCHO";
    return r;
}

} // namespace vuro::text
