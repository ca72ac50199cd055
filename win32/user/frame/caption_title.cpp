#include "user/frame/caption_title.h"
#include "text/text_draw.h"
#include "user/windows/window_title.h"

#include <windows.h>

#include <array>
#include <memory>
#include <span>

namespace vuro::user {

namespace {

// Held for the life of the process, whatever the font set lets go; never destroyed, since exit
// handlers still draw frames.
const text::font* caption_font() {
    static const auto& font = *new std::shared_ptr<const text::font>([] {
        text::font_request request;
        request.height = -11;
        request.weight = FW_BOLD;
        request.charset = title_charset;
        request.pitch_and_family = VARIABLE_PITCH | FF_SWISS;
        request.face_name = "sans-serif";
        return text::fonts().find(request);
    }());
    return font.get();
}

} // namespace

std::string caption_part(const std::string& title, int width) {
    const text::font* font = caption_font();
    if (!font || width <= 0) return {};
    // Most characters are several pixels wide: a first guess of one byte a pixel is nearly always
    // enough; a start of characters without width is taken four times as long until it is.
    for (std::size_t take = static_cast<std::size_t>(width) + 1; take < title.size(); take *= 4) {
        std::string part = utf8_start(title, take);
        std::string bytes = displayable_title(part);
        if (text::text_extent(*font, bytes.data(), static_cast<int>(bytes.size())).width > width)
            return part;
    }
    return title;
}

void draw_title(raster::surface_view target, const raster::box& band, const std::string& title,
                raster::pixel colour) {
    const text::font* font = caption_font();
    if (!font || band.empty()) return;
    std::string bytes = displayable_title(caption_part(title, static_cast<int>(band.width())));
    text::text_style style;
    style.align = TA_LEFT | TA_TOP;
    style.opaque = false;
    style.text_colour = colour;
    int height = text::text_extent(*font, bytes.data(), static_cast<int>(bytes.size())).height;
    int y = band.top + static_cast<int>(band.height() - height) / 2;
    std::array<raster::box, 1> clip{band};
    text::draw_text(target, std::span<const raster::box>(clip), *font, band.left, y, bytes.data(),
                    static_cast<int>(bytes.size()), style);
}

} // namespace vuro::user
