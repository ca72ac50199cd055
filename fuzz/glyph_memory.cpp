// The glyph memory's reader with any file, and the text drawn through what it read. The first
// byte chooses the file: raw bytes as they are; the bytes after a real file's renderer identity,
// sealed with a right checksum; edits of a real file's bytes (support/private_font.h); or numbers
// of a real file set by their place in it: each a field (1 byte, see `field_offset`), an item
// of it (2 bytes) and a value (4 bytes). The checksum is made right again after any edit, so a
// file made to lie reaches every number the reader takes.
#include "private_font.h"
#include "text/cache_file.h"
#include "text/font_face.h"
#include "text/font_set.h"
#include "text/glyph_memory.h"
#include "text/text_draw.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vuro::text;

face_location where() {
    return {vuro::fuzz::private_font::get().font().string(), 0, "DejaVu Sans Mono"};
}

font_request request(int height, int width, int weight, bool italic, int quality) {
    font_request r;
    r.height = height;
    r.width = width;
    r.weight = weight;
    r.italic = italic;
    r.quality = static_cast<std::uint8_t>(quality);
    r.face_name = "DejaVu Sans Mono";
    return r;
}

// The text at a few sizes and styles, drawn through `memory`.
void draw_through(glyph_memory& memory) {
    auto face = font_face::open(where(), &memory);
    if (!face) return;
    const font_request requests[] = {request(40, 0, 400, false, 2), request(-12, 30, 700, true, 3),
                                     request(90, 7, 400, false, 2)};
    static const std::string text = "Remembered glyphs: Wg|";
    const vuro::raster::box everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    for (const font_request& r : requests) {
        const font f(r, *face, 0);
        vuro::raster::surface surface(200, 60, 0x102030);
        text_style style;
        style.opaque = r.italic;
        style.text_colour = 0xE0E0E0;
        draw_text(surface.view(), {&everywhere, 1}, f, -3, 5, text.data(), int(text.size()), style);
        (void)text_extent(f, text.data(), int(text.size()));
    }
}

std::filesystem::path memory_file() {
    return vuro::fuzz::private_font::get().folder() / "glyphs";
}

// A file as a run writes it, noted from the same texts.
const std::string& real_file() {
    static const std::string bytes = [] {
        {
            glyph_memory first(memory_file());
            draw_through(first);
        }
        std::string out = read_cache_file(memory_file(), 16 << 20);
        if (!glyph_memory::payload_of(out)) std::abort();
        return out;
    }();
    return bytes;
}

// Where the numbers of the real file's faces lie in its payload: per face, its design numbers,
// its box, and each glyph, advance and shape entry.
struct payload_layout {
    std::size_t face_count = 0;
    std::vector<std::size_t> design, bounds, glyphs, advances, shapes;
};

payload_layout layout_of(std::string_view payload) {
    payload_layout at;
    std::size_t offset = 0;
    auto u32 = [&](std::size_t where) {
        std::uint32_t v = 0;
        if (where + 4 <= payload.size()) std::memcpy(&v, payload.data() + where, sizeof v);
        return v;
    };
    auto text = [&] { offset += 4 + u32(offset); };
    text();
    at.face_count = offset;
    const std::uint32_t faces = u32(offset);
    offset += 4;
    for (std::uint32_t f = 0; f < faces && offset < payload.size(); ++f) {
        text();
        offset += 4;
        text();
        offset += 16;
        at.design.push_back(offset);
        offset += 17 * 4;
        at.bounds.push_back(offset);
        offset += 4 * 4;
        for (std::uint32_t g = 0, n = u32(offset); (offset += g ? 8 : 4), g < n; ++g)
            at.glyphs.push_back(offset);
        for (std::uint32_t a = 0, n = u32(offset); (offset += a ? 8 : 4), a < n; ++a)
            at.advances.push_back(offset);
        const std::uint32_t shapes = u32(offset);
        offset += 4;
        for (std::uint32_t s = 0; s < shapes; ++s) {
            at.shapes.push_back(offset);
            offset += 32 + std::size_t(u32(offset + 24)) * u32(offset + 28);
        }
    }
    return at;
}

// Fields 0-16: the design numbers; 17-20: the box; 21, 22: a glyph entry's character and glyph;
// 23, 24: an advance entry's glyph and advance; 25-32: a shape's x size, y size, glyph, flags,
// left, top, width and height; anything else: the face count.
std::size_t field_offset(const payload_layout& at, unsigned field, unsigned item) {
    auto nth = [&](const std::vector<std::size_t>& places, std::size_t within) {
        return places.empty() ? at.face_count : places[item % places.size()] + within;
    };
    if (field < 17) return nth(at.design, 4 * field);
    if (field < 21) return nth(at.bounds, 4 * (field - 17));
    if (field < 23) return nth(at.glyphs, 4 * (field - 21));
    if (field < 25) return nth(at.advances, 4 * (field - 23));
    if (field < 33) return nth(at.shapes, 4 * (field - 25));
    return at.face_count;
}

std::string numbers_set(std::string payload, std::string_view edits) {
    static const payload_layout at = layout_of(payload);
    while (edits.size() >= 7) {
        const unsigned field = std::uint8_t(edits[0]);
        const unsigned item = std::uint8_t(edits[1]) | unsigned(std::uint8_t(edits[2])) << 8;
        const std::size_t offset = field_offset(at, field, item);
        if (offset + 4 <= payload.size()) payload.replace(offset, 4, edits.substr(3, 4));
        edits.remove_prefix(7);
    }
    return payload;
}

std::string identity_part() {
    const std::string_view payload = *glyph_memory::payload_of(real_file());
    std::uint32_t length = 0;
    std::memcpy(&length, payload.data(), sizeof length);
    return std::string(payload.substr(0, sizeof length + length));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)real_file();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file;
    const std::string real(*glyph_memory::payload_of(real_file()));
    switch (data[0] % 4) {
    case 0:
        file = rest;
        break;
    case 1:
        file = glyph_memory::sealed(identity_part() + std::string(rest));
        break;
    case 2:
        file = glyph_memory::sealed(vuro::fuzz::edited(real, rest));
        break;
    default:
        file = glyph_memory::sealed(numbers_set(real, rest));
    }
    replace_cache_file(memory_file(), file);
    glyph_memory memory(memory_file());
    draw_through(memory);
    return 0;
}
