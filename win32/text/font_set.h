// Realised fonts: a request in device pixels bound to a face, a size and metrics. The most
// recently used requests stay realised, so that creating and deleting the same font for every
// call costs a lookup, while a program that asks for ever new sizes does not grow without end.
#pragma once

#include "text/font_face.h"
#include "text/face_memory.h"
#include "text/font_mapper.h"
#include "text/font_metrics.h"
#include "text/font_request.h"
#include "text/glyph_memory.h"
#include "text/text_decode.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

struct FT_SizeRec_;

namespace vuro::text {

// What the GDI trace shows of a realised font.
struct font_trace {
    std::string requested_face;
    std::string face_name; // the family of the face that serves it
    std::string file;
    int face_index = 0;
    int em_pixels = 0;    // pixels per em
    double x_stretch = 1; // horizontal factor on top of it
    int cell_height = 0;
};

class font {
  public:
    // `charset` is the one the font reports.
    font(const font_request& request, const font_face& face, std::uint8_t charset);
    ~font();
    font(const font&) = delete;
    font& operator=(const font&) = delete;

    const text_metrics& metrics() const { return measured_.metrics; }
    const font_geometry& geometry() const { return measured_.geometry; }
    const font_face& face() const { return face_; }
    // FreeType's size object for this font's scale, to activate before loading glyphs; made when
    // first needed, null when the face cannot be opened.
    FT_SizeRec_* size() const;
    // The scale FreeType draws at, horizontally and vertically, in 1/64 pixel per em.
    int x_size() const { return x_size_; }
    int y_size() const { return y_size_; }
    code_page page() const { return page_; }
    // Glyphs drawn without smoothing (NONANTIALIASED_QUALITY).
    bool monochrome() const { return monochrome_; }
    font_trace trace() const;

    // The glyph that draws `c`; an undecodable byte sequence gets the code page's default
    // character, a character the face lacks the face's missing glyph.
    unsigned glyph_for(char32_t c) const;
    // The pen advance after `glyph`, in whole pixels.
    int advance(unsigned glyph) const;
    // The advance of the character that starts at `bytes` (`remaining` of them, at least one),
    // and in `length` how many bytes it takes; remembered for every character once measured.
    int character_advance(const char* bytes, int remaining, int& length) const;

  private:
    std::string requested_face_;
    const font_face& face_;
    mutable FT_SizeRec_* size_ = nullptr;
    measured_font measured_;
    int x_size_;
    int y_size_;
    code_page page_;
    bool monochrome_;
    unsigned default_glyph_;
    mutable std::array<int, 256> single_advances_; // -1 until measured
    mutable std::unordered_map<unsigned, int> double_advances_;
};

class font_set {
  public:
    // Takes over one reference to `config`, as font_mapper does.
    explicit font_set(FcConfig* config) : mapper_(config) {}
    // Maps as font_mapper does with a memory of faces; faces and glyphs are remembered in
    // `glyphs` when it is given.
    font_set(std::function<FcConfig*()> load, std::unique_ptr<face_memory> memory,
             std::unique_ptr<glyph_memory> glyphs = nullptr)
        : mapper_(std::move(load), std::move(memory)), glyphs_(std::move(glyphs)) {}
    font_set(const font_set&) = delete;
    font_set& operator=(const font_set&) = delete;

    // The realised font for `request`; null when no font can serve it (said once on standard
    // error). The font lives while the set keeps it among its recent ones or a caller holds it.
    std::shared_ptr<const font> find(const font_request& request);

    // How many realised fonts the set keeps at most.
    static constexpr std::size_t kept_fonts = 64;

  private:
    struct request_hash {
        std::size_t operator()(const font_request& r) const;
    };

    const font_face* face_at(const face_location& where);
    std::unique_ptr<font> realise(const font_request& request);

    font_mapper mapper_;
    std::unique_ptr<glyph_memory> glyphs_;
    std::map<std::pair<std::string, int>, std::unique_ptr<font_face>> faces_;
    // Most recently used first.
    using recent_list = std::list<std::pair<font_request, std::shared_ptr<const font>>>;
    recent_list recent_;
    std::unordered_map<font_request, recent_list::iterator, request_hash> index_;
};

// The layer's fonts, over the system's fontconfig setup, loaded only for a face that the user's
// face memory does not hold (face_memory.h). Never destroyed.
font_set& fonts();

} // namespace vuro::text
