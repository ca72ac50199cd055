#include "text/page_face_choice.h"

#include <windows.h>

#include <cctype>
#include <string>

namespace vuro::text {

namespace {

enum face_index {
    sans,
    sans_bold,
    sans_mono,
    sans_mono_bold,
    serif,
    serif_bold,
    mincho,
    p_mincho,
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

face_index weighted(face_index regular, bool bold) {
    return bold ? face_index(regular + 1) : regular;
}

// The DejaVu family of a name, by its family names (compared without case).
bool dejavu_family(const std::string& name, face_index& regular) {
    if (name == "dejavu sans")
        regular = sans;
    else if (name == "dejavu sans mono")
        regular = sans_mono;
    else if (name == "dejavu serif")
        regular = serif;
    else
        return false;
    return true;
}

// The IPA face of a name: its Latin or its Japanese family name (the latter in UTF-8, as the
// face spells it; a program's Shift-JIS name is not one of them).
bool ipa_face(const std::string& name, face_index& face) {
    if (name == "ipamincho" || name == "ipa\xe6\x98\x8e\xe6\x9c\x9d")
        face = mincho;
    else if (name == "ipapmincho" || name == "ipa p\xe6\x98\x8e\xe6\x9c\x9d")
        face = p_mincho;
    else
        return false;
    return true;
}

// The face a name chooses, if any. A name that is no family's gets fontconfig's default face,
// DejaVu Sans in the weight asked for, which is kept when its full name is the name asked for.
bool named_face(const std::string& name, bool japanese, bool bold, face_index& face) {
    if (ipa_face(name, face)) return true;
    if (japanese) return false; // DejaVu has no kana or kanji
    face_index regular;
    if (dejavu_family(name, regular)) {
        face = weighted(regular, bold);
        return true;
    }
    if (name == (bold ? "dejavu sans bold" : "dejavu sans")) {
        face = weighted(sans, bold);
        return true;
    }
    return false;
}

// The face for the charset, family and pitch: fixed pitch and FF_MODERN in the monospaced
// face, FF_ROMAN in the serif one, the rest in the sans-serif one; Japanese in the dual-spaced
// IPA Mincho whatever the pitch.
face_index attribute_face(std::uint8_t pitch_and_family, bool japanese, bool bold) {
    int pitch = pitch_and_family & 3;
    int family = pitch_and_family & 0xF0;
    if (japanese) return mincho;
    if (pitch == FIXED_PITCH || family == FF_MODERN) return weighted(sans_mono, bold);
    if (family == FF_ROMAN) return weighted(serif, bold);
    return weighted(sans, bold);
}

} // namespace

const std::array<page_face, 8> page_faces = {{
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "DejaVu Sans Mono"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "DejaVu Serif"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "DejaVu Serif"},
    {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", "IPAMincho"},
    {"/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf", "IPAPMincho"},
}};

const page_face& page_face_for(const font_request& request) {
    bool japanese = request.charset == SHIFTJIS_CHARSET;
    bool bold = request.weight >= FW_SEMIBOLD;
    std::string name = lower(request.face_name.substr(0, LF_FACESIZE - 1));
    face_index face;
    if (name.empty() || !named_face(name, japanese, bold, face))
        face = attribute_face(request.pitch_and_family, japanese, bold);
    return page_faces[face];
}

} // namespace vuro::text
