// Logical fonts: what CreateFontA and CreateFontIndirectA keep, as they were given.
#include "gdi/entry.h"
#include "gdi/handle_table.h"

#include <cstring>

namespace vuro::gdi {

// Uses find and not resolve, so a dead handle or one of another kind gives null without touching
// the last error. The pointer leads into the table's own entry and must not be kept past the
// font's deletion.
const logical_font* font_of(HFONT font) {
    return find<logical_font>(font);
}

// The reverse of from_logfont; a field added to one has to be added to the other, or it is lost on
// the way back.
LOGFONTA logfont_of(const logical_font& f) {
    LOGFONTA lf{};
    lf.lfHeight = f.height;
    lf.lfWidth = f.width;
    lf.lfEscapement = f.escapement;
    lf.lfOrientation = f.orientation;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strike_out;
    lf.lfCharSet = f.charset;
    lf.lfOutPrecision = f.out_precision;
    lf.lfClipPrecision = f.clip_precision;
    lf.lfQuality = f.quality;
    lf.lfPitchAndFamily = f.pitch_and_family;
    // Copies the whole array with the 0 that from_logfont leaves in its last byte, so the name
    // handed out is terminated.
    std::memcpy(lf.lfFaceName, f.face_name.data(), sizeof lf.lfFaceName);
    return lf;
}

namespace {

// Nothing is checked or replaced by a default here: a height of 0 is kept as 0.
logical_font from_logfont(const LOGFONTA& lf) {
    logical_font f;
    f.height = lf.lfHeight;
    f.width = lf.lfWidth;
    f.escapement = lf.lfEscapement;
    f.orientation = lf.lfOrientation;
    f.weight = lf.lfWeight;
    f.italic = lf.lfItalic;
    f.underline = lf.lfUnderline;
    f.strike_out = lf.lfStrikeOut;
    f.charset = lf.lfCharSet;
    f.out_precision = lf.lfOutPrecision;
    f.clip_precision = lf.lfClipPrecision;
    f.quality = lf.lfQuality;
    f.pitch_and_family = lf.lfPitchAndFamily;
    // The name may fill all 32 bytes without a terminator; the last byte stays 0.
    std::memcpy(f.face_name.data(), lf.lfFaceName, f.face_name.size() - 1);
    return f;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

namespace {

// CreateFontIndirectA's traced argument: the height and face name asked for.
auto height_and_face(const LOGFONTA* font) {
    // Captures the pointer by value, as the lambda outlives this call. It reads the font only when
    // it is run, so it needs its own test for null.
    return [font](std::string& line) {
        if (!font) {
            line += "NULL";
            return;
        }
        entry_detail::append(line, font->lfHeight);
        line += ", ";
        // The length bounds the read, since a name of 32 characters has no terminator.
        entry_detail::append(line, quoted_text{font->lfFaceName, LF_FACESIZE});
    };
}

} // namespace

extern "C" HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    return gdi_call(
        "CreateFontIndirectA",
        [&] {
            // The test has to come before the font is dereferenced below. Both returns are spelled
            // as HFONT because the lambda's type is deduced and add_object returns void*.
            if (!accepted(font)) return HFONT{};
            return static_cast<HFONT>(add_object(from_logfont(*font)));
        },
        height_and_face(font));
}

extern "C" HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation,
                                    int weight, DWORD italic, DWORD underline, DWORD strike_out,
                                    DWORD charset, DWORD out_precision, DWORD clip_precision,
                                    DWORD quality, DWORD pitch_and_family, LPCSTR face_name) {
    return gdi_call(
        "CreateFontA",
        [&] {
            // Starts from zeros, so a null face name leaves an empty one, and the copy of at most
            // 31 characters leaves the last byte 0.
            LOGFONTA lf{};
            lf.lfHeight = height;
            lf.lfWidth = width;
            lf.lfEscapement = escapement;
            lf.lfOrientation = orientation;
            lf.lfWeight = weight;
            // The casts keep the low 8 bits: a flag passed as 256 is stored as 0.
            lf.lfItalic = static_cast<BYTE>(italic);
            lf.lfUnderline = static_cast<BYTE>(underline);
            lf.lfStrikeOut = static_cast<BYTE>(strike_out);
            lf.lfCharSet = static_cast<BYTE>(charset);
            lf.lfOutPrecision = static_cast<BYTE>(out_precision);
            lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
            lf.lfQuality = static_cast<BYTE>(quality);
            lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
            if (face_name) std::strncpy(lf.lfFaceName, face_name, LF_FACESIZE - 1);
            // From here on the same path as CreateFontIndirectA; a full table or a reached quota
            // gives a null handle with the last error set by add_entry.
            return static_cast<HFONT>(add_object(from_logfont(lf)));
        },
        height, width, quoted_text{face_name, LF_FACESIZE - 1});
}
