// An installed face opened with FreeType, with the measurements GDI's font rules need.
#pragma once

#include "text/font_mapper.h"
#include "text/font_metrics.h"

#include <cstdint>
#include <memory>

struct FT_FaceRec_;

namespace vuro::text {

class font_face {
  public:
    // The face at `where`; null when FreeType cannot open it or it has no outlines.
    static std::unique_ptr<font_face> open(const face_location& where);
    ~font_face();
    font_face(const font_face&) = delete;
    font_face& operator=(const font_face&) = delete;

    FT_FaceRec_* handle() const { return face_; }
    // A number no other face of this process has, for keying cached glyphs.
    std::uint32_t id() const { return id_; }
    const face_location& location() const { return location_; }
    const design_metrics& design() const { return design_; }

    // The glyph of a Unicode character; 0 (the face's "missing" glyph) when it has none.
    unsigned glyph_index(char32_t c) const;
    // A glyph's advance in font units.
    int design_advance(unsigned glyph) const;

  private:
    font_face(FT_FaceRec_* face, const face_location& where);

    FT_FaceRec_* face_;
    std::uint32_t id_;
    face_location location_;
    design_metrics design_;
};

} // namespace vuro::text
