// GetTextExtentExPointA, GetCharWidth32A and the DC's character extra: measurements of the
// DC's font in logical units.
#include "gdi/dc.h"
#include "gdi/entry.h"
#include "gdi/text_dc_font.h"
#include "gdi/text_spacing.h"
#include "text/text_draw.h"

#include <utility>
#include <vector>

namespace vuro::gdi {

namespace {

// The error value of both character extra calls: INT_MIN, so that 0 and ordinary negative extras
// are still told apart from a failure.
constexpr int invalid_extra = static_cast<int>(0x80000000u);

// The bytes of the character code `code` as an ANSI call takes them: one byte, or a lead and a
// trail byte.
int code_bytes(UINT code, char (&bytes)[2]) {
    if (code <= 0xFF) {
        bytes[0] = static_cast<char>(code);
        return 1;
    }
    // The lead byte goes first: 0x8140 gives 0x81, then 0x40. Bits above the low 16 are dropped.
    bytes[0] = static_cast<char>((code >> 8) & 0xFF);
    bytes[1] = static_cast<char>(code & 0xFF);
    return 2;
}

// Measures in device pixels and answers in logical units. `fit` and `extents` may be null, `size`
// may not, and a null string passes only with a count of 0.
BOOL extent_ex(const dc_object& d, LPCSTR string, int count, int max_extent, LPINT fit,
               LPINT extents, LPSIZE size) {
    const auto f =
        font_to_measure(d, [&] { return accepted(count >= 0 && (string || count == 0) && size); });
    if (!f) return FALSE;
    const int extra = x_length_to_device(f->map, d.attributes.char_extra);
    // Each entry is used below as the distance from the start of the run to the end of that byte,
    // and the last entry as the whole width.
    const std::vector<int> ends = text::byte_extents(*f->realised, string, count, extra);
    // Asked how much fits, the partial extents are those of the bytes that fit; a negative
    // extent lets everything fit.
    const bool limited = fit && max_extent >= 0;
    int fitted = 0;
    for (int i = 0; i < count; ++i) {
        const int logical = x_length_to_logical(f->map, ends[std::size_t(i)]);
        // The comparison is made after rounding to logical units, and an exact match still fits:
        // ends of 5, 11 and 16 against a limit of 11 give a fit of 2 and leave extents[2]
        // unwritten.
        if (limited && logical > max_extent) break;
        fitted = i + 1;
        if (extents) extents[i] = logical;
    }
    if (fit) *fit = fitted;
    // The size is that of the whole string, even when fewer bytes fit. The test on `count` also
    // keeps back() away from an empty vector.
    size->cx = count > 0 ? x_length_to_logical(f->map, ends.back()) : 0;
    size->cy = count > 0 ? y_length_to_logical(f->map, f->realised->metrics().height) : 0;
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" BOOL WINAPI GetTextExtentExPointA(HDC dc, LPCSTR string, int count, int max_extent,
                                             LPINT fit, LPINT extents, LPSIZE size) {
    return dc_call(
        "GetTextExtentExPointA", dc, FALSE,
        [&](dc_object& d) { return extent_ex(d, string, count, max_extent, fit, extents, size); },
        string, count, max_extent, fit, extents, size);
}

extern "C" BOOL WINAPI GetCharWidth32A(HDC dc, UINT first, UINT last, LPINT widths) {
    return dc_call(
        "GetCharWidth32A", dc, FALSE,
        [&](dc_object& d) -> BOOL {
            const auto f = font_to_measure(d, [&] { return accepted(widths && first <= last); });
            if (!f) return FALSE;
            // The end test sits after the body: with `last` at UINT_MAX, a `code <= last`
            // condition would hold for every code and the loop would not end.
            for (UINT code = first;; ++code) {
                char bytes[2];
                const int n = code_bytes(code, bytes);
                const int width = vuro::text::text_extent(*f->realised, bytes, n).width;
                // Indexed from `first`, so the caller's array needs last - first + 1 entries.
                widths[code - first] = x_length_to_logical(f->map, width);
                if (code == last) break;
            }
            return TRUE;
        },
        first, last, widths);
}

extern "C" int WINAPI SetTextCharacterExtra(HDC dc, int extra) {
    // The extra is kept in logical units and scaled when text is measured or drawn, so a later
    // change of mapping changes its width in pixels.
    return dc_call(
        "SetTextCharacterExtra", dc, invalid_extra,
        [&](dc_object& d) { return std::exchange(d.attributes.char_extra, extra); }, extra);
}

extern "C" int WINAPI GetTextCharacterExtra(HDC dc) {
    return dc_call("GetTextCharacterExtra", dc, invalid_extra,
                   [](dc_object& d) { return d.attributes.char_extra; });
}
