// The face the browser build gives a font request. The page carries the faces of the two font
// packages the Linux build is installed with (DejaVu's core faces and IPA Mincho), at the paths
// they have there, and this choice is the one fontconfig makes among them on such a system, so a
// program draws the same text in the page as on the Linux screens.
#pragma once

#include "text/font_request.h"

#include <array>

namespace vuro::text {

struct page_face {
    const char* file;   // where the page puts it, as on Linux
    const char* family; // its first family name
};

// Every face the page can offer; the worker fetches each one the first time it is opened.
extern const std::array<page_face, 8> page_faces;

// The face for `request`: the named family when the page has it and it has the glyphs of the
// charset, else the one the charset, family, pitch and weight call for.
const page_face& page_face_for(const font_request& request);

} // namespace vuro::text
