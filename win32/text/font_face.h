// An installed face opened with FreeType, with the measurements GDI's font rules need.
#pragma once

#include "text/font_mapper.h"
#include "text/font_metrics.h"

#include <array>
#include <cstdint>
#include <memory>

struct FT_FaceRec_;

namespace vuro::text {

class glyph_memory;
struct face_facts;

class font_face {
  public:
    // The face at `where`; null when FreeType cannot open it or it has no outlines. When `memory`
    // holds the face's facts, the face is opened only once something else is asked of it.
    static std::unique_ptr<font_face> open(const face_location& where,
                                           glyph_memory* memory = nullptr);
    ~font_face();
    font_face(const font_face&) = delete;
    font_face& operator=(const font_face&) = delete;

    // FreeType's face, opened when first needed; null when it cannot be.
    FT_FaceRec_* handle() const;
    // A number no other face of this process has, for keying cached glyphs.
    std::uint32_t id() const { return id_; }
    const face_location& location() const { return location_; }
    const design_metrics& design() const { return design_; }
    // The box around every glyph, in font units: x min, y min, x max, y max.
    const std::array<int, 4>& bounds() const { return bounds_; }
    // Where the face's facts and glyphs are remembered; may be null.
    glyph_memory* memory() const { return memory_; }

    // The glyph of a Unicode character; 0 (the face's "missing" glyph) when it has none.
    unsigned glyph_index(char32_t c) const;
    // A glyph's advance in font units.
    int design_advance(unsigned glyph) const;

  private:
    font_face(const face_location& where, glyph_memory* memory);

    mutable FT_FaceRec_* face_ = nullptr;
    mutable bool opened_ = false;
    std::uint32_t id_;
    face_location location_;
    glyph_memory* memory_;
    face_facts* facts_ = nullptr; // in memory_
    design_metrics design_;
    std::array<int, 4> bounds_{};
};

} // namespace vuro::text
