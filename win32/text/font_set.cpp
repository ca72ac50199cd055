/*
 * Turns a font request into a measured font and keeps recent results for reuse. A lookup goes
 * first to an index over a list in order of use. On a miss the mapper picks a face file, the face
 * is opened or taken from those already open, and a font is built on it. Fonts refer to their face
 * without owning it, so the set must outlive them. Advances and the FreeType size are worked out
 * on first use and cached behind const methods.
 */
#include "text/font_set.h"

#include "text/sjis_decode.h"
#include "kernel/address_sanitizer.h"
#include "raster/hash.h"

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#if defined(VURO_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace vuro::text {

namespace {

int to_26_6(double pixels) {
    // At least 1, since FreeType takes a zero width or height to mean the same as the other one:
    // 12.5 pixels give 800, 0.001 gives 1.
    return std::max(1, static_cast<int>(std::lround(pixels * 64)));
}

// The charset the realised font reports: the default charset realises as ANSI, as measured
// (the text is still read in the system's code page, Shift-JIS), and a face without the
// requested charset's glyphs reports ANSI.
std::uint8_t realised_charset(const font_request& request, const face_location& where) {
    if (!where.covers_charset || request.charset == DEFAULT_CHARSET) return ANSI_CHARSET;
    return request.charset;
}

// The system's fontconfig setup, loaded once and kept until the process ends.
FcConfig* system_config() {
#if defined(__EMSCRIPTEN__)
    return nullptr; // no fontconfig in the browser: see font_mapper_web.cpp
#else
#if defined(VURO_ADDRESS_SANITIZER)
    // fontconfig refers to parts of its setup by offsets, which the leak checker cannot follow.
    __lsan::ScopedDisabler kept_on_purpose;
#endif
    return FcInitLoadConfigAndFonts();
#endif
}

} // namespace

// Member order matters: both sizes read measured_, and default_glyph_ reads page_. `charset` goes
// only into the measuring, while the code page follows the requested charset. An em of 16 pixels
// stretched by 0.5 gives sizes 512 and 1024.
font::font(const font_request& request, const font_face& face, std::uint8_t charset)
    : requested_face_(request.face_name), face_(face),
      measured_(measure_font(face.design(), request, charset)),
      x_size_(to_26_6(measured_.geometry.em_pixels * measured_.geometry.x_stretch)),
      y_size_(to_26_6(measured_.geometry.em_pixels)), page_(code_page_of_charset(request.charset)),
      monochrome_(request.quality == NONANTIALIASED_QUALITY),
      default_glyph_(face.glyph_index(default_char_of(page_))) {
    // Zero cannot mark an unmeasured byte, because a glyph may advance by nothing.
    single_advances_.fill(-1);
}

font::~font() {
    // FreeType needs the face still open here; font_set declares faces_ before recent_, so its own
    // fonts go first.
    if (size_) FT_Done_Size(size_);
}

FT_Size font::size() const {
    if (!size_ && face_.handle() && FT_New_Size(face_.handle(), &size_) == 0) {
        // FT_Set_Char_Size changes the face's active size, so without this it would rescale
        // another font that shares the face.
        FT_Activate_Size(size_);
        // At 72 dpi a point is one pixel, so the sizes pass unscaled.
        FT_Set_Char_Size(face_.handle(), x_size_, y_size_, 72, 72);
    }
    return size_;
}

font_trace font::trace() const {
    return {requested_face_,        face_.location().family, face_.location().file,
            face_.location().index, geometry().em_pixels,    geometry().x_stretch,
            metrics().height};
}

unsigned font::glyph_for(char32_t c) const {
    return c == undecodable ? default_glyph_ : face_.glyph_index(c);
}

int font::advance(unsigned glyph) const {
    return geometry().advance(face_.design_advance(glyph), face_.design().units_per_em);
}

int font::character_advance(const char* bytes, int remaining, int& length) const {
    length = character_length(page_, bytes, remaining);
    if (length == 1) {
        // The cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
        int& known = single_advances_[static_cast<unsigned char>(bytes[0])];
        if (known < 0) known = advance(glyph_for(decode_text(page_, bytes, 1).front()));
        return known;
    }
    // Any length but 1 is read as two bytes: 0x82 0xA0 makes the key 0x82A0.
    const unsigned code = (unsigned(static_cast<unsigned char>(bytes[0])) << 8) |
                          static_cast<unsigned char>(bytes[1]);
    auto [found, fresh] = double_advances_.try_emplace(code, 0);
    if (fresh) found->second = advance(glyph_for(decode_text(page_, bytes, 2).front()));
    return found->second;
}

std::size_t font_set::request_hash::operator()(const font_request& r) const {
    // Equal requests must hash alike, so add a field only if the request's equality compares it
    // too.
    return static_cast<std::size_t>(raster::fnv1a(std::hash<std::string>{}(r.face_name))
                                        .add(unsigned(r.height))
                                        .add(unsigned(r.width))
                                        .add(unsigned(r.weight))
                                        .add(r.italic)
                                        .add(r.charset)
                                        .add(r.out_precision)
                                        .add(r.quality)
                                        .add(r.pitch_and_family)
                                        .value());
}

std::shared_ptr<const font> font_set::find(const font_request& request) {
    if (auto found = index_.find(request); found != index_.end()) {
        // Splicing moves the node without copying it, and the iterator in index_ stays valid.
        recent_.splice(recent_.begin(), recent_, found->second);
        return found->second->second;
    }
    // A null result is kept too, so a request that cannot be served is not resolved again while it
    // stays in the list.
    recent_.emplace_front(request, realise(request));
    index_.emplace(request, recent_.begin());
    if (recent_.size() > kept_fonts) {
        // The index goes first, as its key is read from the node that pop_back destroys.
        index_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return recent_.front().second;
}

const font_face* font_set::face_at(const face_location& where) {
    auto key = std::make_pair(where.file, where.index);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    auto face = font_face::open(where, glyphs_.get());
    if (!face) {
        std::fprintf(stderr, "vuro: cannot open the font file \"%s\"; text will not be drawn\n",
                     where.file.c_str());
    }
    // A failed open is stored as null, so the message comes once per face.
    return faces_.emplace(key, std::move(face)).first->second.get();
}

std::unique_ptr<font> font_set::realise(const font_request& request) {
    const face_location* where = mapper_.resolve(request);
    const font_face* face = where ? face_at(*where) : nullptr;
    if (!face) return nullptr;
    return std::make_unique<font>(request, *face, realised_charset(request, *where));
}

font_set& fonts() {
#if defined(__EMSCRIPTEN__)
    static font_set& set = *new font_set(system_config, nullptr);
#else
    static font_set& set =
        *new font_set(system_config, std::make_unique<face_memory>(face_memory::user_file()),
                      std::make_unique<glyph_memory>(glyph_memory::user_file()));
#endif
    return set;
}

} // namespace vuro::text
