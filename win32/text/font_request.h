// What a program asks of a font, in device pixels: the CreateFontA arguments that choose and
// size the face. The caller converts logical sizes to device pixels before asking.
#pragma once

#include <cstdint>
#include <string>

namespace vuro::text {

struct font_request {
    // > 0: cell height (ascent + descent); < 0: character (em) height; 0: the default height.
    int height = 0;
    // 0: natural proportions; otherwise the average character width (sign ignored), which
    // stretches every glyph horizontally.
    int width = 0;
    int weight = 0; // FW_*; 0 is "don't care"
    bool italic = false;
    std::uint8_t charset = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0; // pitch in the low two bits, FF_* family in the high nibble
    std::string face_name;             // at most 31 characters count; "" lets attributes choose

    bool operator==(const font_request&) const = default;
};

} // namespace vuro::text
