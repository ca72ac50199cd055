// Raw GDI and USER calls decoded from the input, with hostile handles (live, stock, deleted,
// forged, of the wrong kind) and extreme arguments: regions, mapping extents, blits and stretches,
// DIBs with lying headers, flood fills on large bitmaps, font heights, brushes of every kind, mix
// modes, region and rectangle painting, saved states, window positions and sizes, posted
// messages. Each input cleans
// up after itself; a destroyed window or deleted object must stay dead, and nothing may be kept.
#include "byte_reader.h"
#include "mapping_call.h"
#include "gdi/handle_table.h"
#include "testing/gdi_testing.h"

#include <sanitizer/allocator_interface.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vuro::fuzz::byte_reader;
using vuro::fuzz::mapping_call;

// What an input has made so far, and what it has destroyed.
struct handles {
    // A handle enters here through keep and leaves when use_object deletes it, so choose can offer
    // it as live and clean_up can delete what remains.
    std::vector<HGDIOBJ> objects;
    std::vector<HDC> dcs; // memory DCs and windows' DCs
    std::vector<HWND> windows;
    // Filled by use_object after a successful DeleteObject. The handles are still offered to later
    // calls, and check_dead asks about them once the input is used up.
    std::vector<HGDIOBJ> deleted_objects;
    std::vector<HWND> destroyed_windows;
};

// One byte picks both the source and the index. Below 0xA0 it takes a live handle, up to 0xBF a
// dead one, up to 0xDF null, and above that it forges a handle from 32 more bits. With five live
// handles, 0x25 is 37 and 37 % 5 gives entry 2. An empty pool falls through to the next source, so
// at the start of an input low bytes give null and there is no modulo by zero.
template <class T>
T choose(byte_reader& in, const std::vector<T>& pool, const std::vector<T>& dead) {
    const std::uint8_t how = in.take<std::uint8_t>();
    if (how < 0xA0 && !pool.empty()) return pool[how % pool.size()];
    if (how < 0xC0 && !dead.empty()) return dead[how % dead.size()];
    if (how < 0xE0) return nullptr;
    return reinterpret_cast<T>(static_cast<std::uintptr_t>(in.take<std::uint32_t>()));
}

// Stock objects come from a separate pick because they are not in the pools. The index runs from 0
// to 19 and the result is passed on as it is, null included.
HGDIOBJ any_object(byte_reader& in, handles& h) {
    if (in.pick(8) == 0) return GetStockObject(static_cast<int>(in.pick(20)));
    return choose(in, h.objects, h.deleted_objects);
}

HDC any_dc(byte_reader& in, handles& h) {
    // There is no list of dead DCs, so bytes from 0xA0 to 0xDF give null here.
    if (in.pick(4) == 0) return choose(in, h.dcs, {});
    return static_cast<HDC>(any_object(in, h)); // mostly not a DC: refused
}

HWND any_window(byte_reader& in, handles& h) {
    return choose(in, h.windows, h.destroyed_windows);
}

// Refused calls return null and are dropped, so the pool has no null entries and callers can pass
// a creation call's result straight in.
void keep(handles& h, HGDIOBJ object) {
    if (object) h.objects.push_back(object);
}

// Bitmaps between 16 M and the layer's limit of pixels are refused by none and would only eat
// the memory of the run.
bool affordable_bitmap(int width, int height) {
    // One factor is widened before the multiplication, since 65536 x 65536 would overflow an int.
    const std::int64_t pixels = std::int64_t{width} * height;
    // True means the call may be made. Sizes of zero or less pass, as do sizes above 2^28 pixels,
    // which the layer turns down without allocating. 4096 x 4096 is exactly 2^24 and passes, 4097
    // x 4096 does not, and 16385 x 16384 is over the upper limit and passes again.
    return width <= 0 || height <= 0 || pixels <= (1 << 24) || pixels > (std::int64_t{1} << 28);
}

void create_object(byte_reader& in, handles& h) {
    // The four numbers are read before the case is known, whether the case uses them or not.
    // Declarators in one declaration are evaluated left to right, so the input bytes have a fixed
    // meaning.
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    switch (in.pick(10)) {
    case 0:
        keep(h, CreateRectRgn(a, b, c, d));
        break;
    case 6:
        keep(h, CreateHatchBrush(a, static_cast<COLORREF>(b)));
        break;
    case 7:
        keep(h, CreatePatternBrush(static_cast<HBITMAP>(any_object(in, h))));
        break;
    case 8: {
        // The mask gives a style from 0 to 7, for negative numbers too: -1 becomes 7. The last
        // field is either a plain number, as a hatched brush reads it, or a handle, as a pattern
        // brush reads it.
        const LOGBRUSH look{static_cast<UINT>(a & 7), static_cast<COLORREF>(b),
                            c & 1 ? static_cast<ULONG_PTR>(d)
                                  : reinterpret_cast<ULONG_PTR>(any_object(in, h))};
        keep(h, CreateBrushIndirect(in.pick(8) ? &look : nullptr));
        break;
    }
    case 9: {
        const RECT r{a, b, c, d};
        keep(h, CreateRectRgnIndirect(in.pick(8) ? &r : nullptr));
        break;
    }
    case 1:
        keep(h, CreatePen(static_cast<int>(c & 7), a, static_cast<COLORREF>(b)));
        break;
    case 2:
        keep(h, CreateSolidBrush(static_cast<COLORREF>(a)));
        break;
    case 3: {
        // The null entry makes CreateFontA run with no face name as well.
        static const char* faces[] = {"MSMINCHO", "", "Arial", "DejaVu Sans", nullptr};
        const int weight = in.number();
        const std::uint8_t charset = in.take<std::uint8_t>(), quality = in.pick(6);
        const char* face = faces[in.pick(std::size(faces))];
        keep(h, CreateFontA(a, b, c, d, weight, FALSE, FALSE, FALSE, charset, OUT_TT_PRECIS,
                            CLIP_TT_ALWAYS, quality, VARIABLE_PITCH | FF_ROMAN, face));
        break;
    }
    case 4: {
        // The DC is taken before the size is judged, so the input advances by the same bytes
        // whether or not the bitmap is made.
        HDC dc = any_dc(in, h);
        if (affordable_bitmap(a, b)) keep(h, CreateCompatibleBitmap(dc, a, b));
        break;
    }
    // Pick 5 is the one that lands here. The DC goes to its own pool because it must be ended with
    // DeleteDC, and clean_up has to do that before it deletes the objects.
    default:
        if (HDC dc = CreateCompatibleDC(c & 1 ? any_dc(in, h) : nullptr)) h.dcs.push_back(dc);
        break;
    }
}

// The clip calls, with any region and rectangles of any size and order.
void change_clip(byte_reader& in, handles& h, HRGN region) {
    HDC dc = any_dc(in, h);
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    const RECT r{a, b, c, d};
    switch (in.pick(6)) {
    case 0:
        SelectClipRgn(dc, region);
        break;
    case 1:
        // The mode runs from 0 to 6, one step beyond the valid range of RGN_AND (1) to RGN_COPY
        // (5) on both sides.
        ExtSelectClipRgn(dc, region, static_cast<int>(in.pick(7)));
        break;
    case 2:
        IntersectClipRect(dc, a, b, c, d);
        break;
    case 3:
        ExcludeClipRect(dc, a, b, c, d);
        break;
    case 4:
        OffsetClipRgn(dc, a, b);
        // The region changes after the clip has moved. If it was selected as a clip earlier, the
        // DC must have kept its own copy for the clip to stay as it was.
        SetRectRgn(region, a, b, c, d);
        break;
    default:
        // Here the region is the output: GetClipRgn overwrites it with the DC's clip.
        GetClipRgn(dc, region);
        PtVisible(dc, a, b);
        RectVisible(dc, in.pick(8) ? &r : nullptr);
        break;
    }
}

void use_object(byte_reader& in, handles& h) {
    HGDIOBJ object = any_object(in, h);
    switch (in.pick(5)) {
    case 0:
        SelectObject(any_dc(in, h), object);
        break;
    // std::erase removes each copy of the handle from the pool and returns how many there were. A
    // count of zero, as for a handle that was forged or is not in the pool, keeps it out of the
    // dead list.
    case 1:
        // Stock objects (the 1 x 1 bitmap of a sizeless CreateCompatibleBitmap among them)
        // survive a successful DeleteObject; the program's own do not.
        if (DeleteObject(object) && std::erase(h.objects, object) && !vuro::gdi::is_stock(object))
            h.deleted_objects.push_back(object);
        break;
    case 2: {
        // The destination and the two sources are picked independently, so they can be the same
        // region, and CombineRgn must cope with writing to what it reads. The mode again runs from
        // 0 to 6, past both ends of the valid range.
        HGDIOBJ first = any_object(in, h), second = any_object(in, h);
        CombineRgn(static_cast<HRGN>(object), static_cast<HRGN>(first), static_cast<HRGN>(second),
                   static_cast<int>(in.pick(7)));
        break;
    }
    case 3:
        change_clip(in, h, static_cast<HRGN>(object));
        break;
    default: {
        RECT box;
        char buffer[64];
        GetObjectType(object);
        GetRgnBox(static_cast<HRGN>(object), &box);
        // The stated size is 0 to 64, so it covers cases too small for the structure but does not
        // exceed the buffer.
        GetObjectA(object, static_cast<int>(in.pick(sizeof buffer + 1)), buffer);
        break;
    }
    }
}

void set_mapping(byte_reader& in, handles& h) {
    HDC dc = any_dc(in, h);
    // Three picks out of four go to the shared mapping_call; the rest use the offset and scale
    // calls below.
    if (in.pick(4)) {
        mapping_call(dc, in, false);
        return;
    }
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    POINT origin;
    SIZE extent;
    OffsetViewportOrgEx(dc, a, b, in.pick(2) ? &origin : nullptr);
    OffsetWindowOrgEx(dc, c, d, &origin);
    // The viewport is scaled by a/b and c/d and the window by d/c and b/a, so each of the four
    // numbers is a divisor once. A single zero anywhere among them is enough to try a division by
    // zero.
    ScaleViewportExtEx(dc, a, b, c, d, &extent);
    ScaleWindowExtEx(dc, d, c, b, a, in.pick(2) ? &extent : nullptr);
    GetNearestColor(dc, static_cast<COLORREF>(a));
    // Lines short enough that their points are quickly counted.
    int points = 0;
    // The remainder keeps the sign, so coordinates lie between -511 and 511 and a line spans at
    // most 1022 steps. The callback gets the address of points through its LPARAM, which is valid
    // because LineDDA calls it before returning.
    LineDDA(
        a % 512, b % 512, c % 512, d % 512,
        [](int, int, LPARAM count) { ++*reinterpret_cast<int*>(count); },
        reinterpret_cast<LPARAM>(&points));
}

// A DIB of at most 64 x 64 pixels with the bits its header asks for, and a header otherwise as
// the input has it: sizes that lie, any depth, compression, colour count and usage, the 12-byte
// header's size too.
struct hostile_dib {
    // Room for the largest header (124 bytes), three colour masks (12) and 256 colours of 4 bytes:
    // 1160 bytes, or 290 words. Words rather than bytes keep the block aligned for the header
    // structures it is read as.
    std::vector<std::uint32_t> info = std::vector<std::uint32_t>((124 + 12 + 256 * 4) / 4, 0);
    std::vector<std::uint8_t> bits;
    UINT usage = DIB_RGB_COLORS;

    explicit hostile_dib(byte_reader& in) {
        // 40 is the plain info header, 12 the core header, 108 and 124 the V4 and V5 headers; 0
        // fits none of them.
        static constexpr DWORD header_sizes[] = {40, 0, 12, 108, 124};
        static constexpr WORD depths[] = {1, 4, 8, 16, 24, 32, 0, 7, 64};
        BITMAPINFOHEADER h{};
        h.biSize = header_sizes[in.pick(std::size(header_sizes))];
        // Width runs from -1 to 64.
        h.biWidth = static_cast<LONG>(in.pick(66)) - 1;
        // Height runs from -65 to 65. A negative height means the rows are stored top-down.
        h.biHeight = static_cast<LONG>(in.pick(131)) - 65;
        // Gives 0, 1 or 2, of which 1 is the valid number of planes.
        h.biPlanes = static_cast<WORD>(in.pick(3));
        h.biBitCount = depths[in.pick(std::size(depths))];
        h.biCompression = in.pick(5);
        // Claims up to 65535 colours, while the table in info has room for 256.
        h.biClrUsed = in.take<std::uint16_t>();
        std::memcpy(info.data(), &h, sizeof h);
        // The header just copied fills words 0 to 9. The other 280 become masks, extended header
        // fields or colours, depending on the header size and compression claimed.
        for (std::size_t i = 10; i < info.size(); ++i) info[i] = in.take<std::uint32_t>();
        // 0 and 1 are DIB_RGB_COLORS and DIB_PAL_COLORS; 2 is neither.
        usage = in.pick(3);
        // Rows are sized for 64 bits a pixel, the largest entry in depths, whatever depth was
        // picked, and rounded up to 4 bytes. Width 64 gives 512 bytes and width 3 gives 24. The
        // clamp keeps a width of -1 from turning into a huge unsigned number.
        const std::size_t stride = (std::size_t(std::max<LONG>(h.biWidth, 0)) * 64 + 31) / 32 * 4;
        // 65 rows match the largest height in either direction, so width 64 takes 33280 bytes. A
        // width of zero or less leaves the vector empty.
        bits.assign(stride * 65, 0);
        // One byte in 61 comes from the input and the rest stay zero, so the largest buffer uses
        // at most 546 bytes and leaves input for further calls.
        for (std::size_t i = 0; i < bits.size() && !in.empty(); i += 61)
            bits[i] = in.take<std::uint8_t>();
        // A run-length stream's length lies within the bits given; it comes from the bytes of
        // the colour count, so that inputs read as they did before streams were taken.
        if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
            reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSizeImage =
                static_cast<DWORD>(h.biClrUsed % (bits.size() + 1));
    }
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
};

void dib_call(byte_reader& in, handles& h, HDC dc, int a, int b, int c, int d) {
    // The DIB lives until the function returns, so the raw pointers to its header and bits stay
    // valid throughout each call below.
    hostile_dib dib(in);
    const int x = in.number(), y = in.number(), width = in.number(), height = in.number();
    switch (in.pick(5)) {
    case 0:
        SetDIBitsToDevice(dc, a, b, static_cast<DWORD>(c), static_cast<DWORD>(d), x, y,
                          in.take<std::uint8_t>(), in.take<std::uint8_t>(), dib.bits.data(),
                          dib.get(), dib.usage);
        break;
    case 1:
        StretchDIBits(dc, a, b, c, d, x, y, width, height, dib.bits.data(), dib.get(), dib.usage,
                      in.take<std::uint32_t>());
        break;
    case 2: {
        void* bits = nullptr;
        // The pixel memory belongs to the bitmap and goes with it, so the address written to bits
        // is dropped and keeping the handle is enough.
        keep(h,
             CreateDIBSection(in.pick(2) ? dc : nullptr, dib.get(), dib.usage, &bits, nullptr, 0));
        break;
    }
    case 3: {
        HGDIOBJ bitmap = any_object(in, h);
        // GetDIBits writes into the same header and bits that SetDIBits then reads, so the second
        // call works on whatever the first one left there.
        GetDIBits(dc, static_cast<HBITMAP>(bitmap), in.take<std::uint8_t>(),
                  in.take<std::uint8_t>(), dib.bits.data(), dib.get(), dib.usage);
        SetDIBits(dc, static_cast<HBITMAP>(bitmap), in.take<std::uint8_t>(),
                  in.take<std::uint8_t>(), dib.bits.data(), dib.get(), dib.usage);
        break;
    }
    default:
        keep(h, CreateDIBitmap(dc, &dib.get()->bmiHeader, in.pick(2) ? CBM_INIT : 0,
                               dib.bits.data(), dib.get(), dib.usage));
        break;
    }
}

void draw(byte_reader& in, handles& h) {
    HDC dc = any_dc(in, h);
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    // Named operations, and a bare 0 that is none of them. Arbitrary codes are tried in blit_call.
    static constexpr DWORD operations[] = {SRCCOPY, NOTSRCCOPY, PATCOPY, BLACKNESS, 0};
    switch (in.pick(9)) {
    case 7:
        dib_call(in, h, dc, a, b, c, d);
        break;
    case 8: {
        HDC source = any_dc(in, h);
        const int x = in.number(), y = in.number(), width = in.number(), height = in.number();
        // Modes 1 to 4 are the valid ones; 0 and 5 lie just outside.
        SetStretchBltMode(dc, static_cast<int>(in.pick(6)));
        switch (in.pick(4)) {
        case 0:
            StretchBlt(dc, a, b, c, d, source, x, y, width, height, in.take<std::uint32_t>());
            break;
        case 1:
            TransparentBlt(dc, a, b, c, d, source, x, y, width, height, in.take<std::uint32_t>());
            break;
        case 2: {
            // One word fills the four fields, lowest byte first: operation, flags, constant alpha,
            // alpha format. 0x01FF0000 gives operation 0 (AC_SRC_OVER), flags 0, alpha 255 and
            // format 1 (AC_SRC_ALPHA).
            const std::uint32_t word = in.take<std::uint32_t>();
            const BLENDFUNCTION blend{static_cast<BYTE>(word), static_cast<BYTE>(word >> 8),
                                      static_cast<BYTE>(word >> 16), static_cast<BYTE>(word >> 24)};
            AlphaBlend(dc, a, b, c, d, source, x, y, width, height, blend);
            break;
        }
        default:
            MaskBlt(dc, a, b, c, d, source, x, y, static_cast<HBITMAP>(any_object(in, h)), width,
                    height, in.take<std::uint32_t>());
            break;
        }
        break;
    }
    case 0:
        Ellipse(dc, a, b, c, d);
        break;
    case 1:
        Rectangle(dc, a, b, c, d);
        break;
    case 2:
        MoveToEx(dc, a, b, nullptr);
        LineTo(dc, c, d);
        break;
    case 3: {
        HDC source = any_dc(in, h);
        const int x = in.number(), y = in.number();
        BitBlt(dc, a, b, c, d, source, x, y, operations[in.pick(std::size(operations))]);
        break;
    }
    case 4:
        ExtFloodFill(dc, a, b, static_cast<COLORREF>(c), in.pick(2));
        break;
    case 5: {
        const std::string text = in.text();
        // The mask makes the count 0 to 511 even for a negative c, and the minimum keeps it within
        // the text. With c = -1 and 20 characters, 511 is cut to 20.
        TextOutA(dc, a, b, text.data(), std::min(c & 0x1FF, static_cast<int>(text.size())));
        break;
    }
    default:
        SetPixel(dc, a, b, static_cast<COLORREF>(c));
        GetPixel(dc, c, d);
        break;
    }
}

// Points from the input: few, or a count that claims many more than the array holds (which
// the calls must refuse before reading them), at any coordinates.
std::vector<POINT> any_points(byte_reader& in) {
    // Gives 0 to 11 points, so callers must be ready for an empty vector.
    std::vector<POINT> points(in.pick(12));
    // A braced list is evaluated left to right, so x is read from the input before y.
    for (auto& p : points) p = {in.number(), in.number()};
    return points;
}

// Apart from INT_MAX, the count does not exceed the real one: with 5 points, a pick of 9 gives 5
// and a pick of 3 gives 3. The pick reaches 12, so the full count of any_points is within reach.
int claimed_count(byte_reader& in, std::size_t real) {
    return in.pick(8) == 0 ? INT_MAX : static_cast<int>(std::min<std::size_t>(real, in.pick(13)));
}

// Pens of every kind, the figure calls and the regions of figure shapes.
void figure_call(byte_reader& in, handles& h) {
    HDC dc = any_dc(in, h);
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    const int e = in.number(), f = in.number(), g = in.number(), k = in.number();
    std::vector<POINT> points = any_points(in);
    // With no points the count is 0 and the pointer null, and claimed_count is not asked, so
    // INT_MAX goes only with a real array.
    const int count = points.empty() ? 0 : claimed_count(in, points.size());
    const POINT* p = points.empty() ? nullptr : points.data();
    switch (in.pick(12)) {
    case 0: {
        const LOGBRUSH brush{in.pick(4), static_cast<COLORREF>(a), in.pick(7)};
        // ExtCreatePen allows 16 style entries. The array has 17 and the count runs up to 17, so
        // the one too many can be tried without pointing past the array.
        const DWORD entries[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        keep(h, ExtCreatePen(static_cast<DWORD>(b), static_cast<DWORD>(c),
                             in.pick(2) ? &brush : nullptr, in.pick(18),
                             in.pick(2) ? entries : nullptr));
        break;
    }
    case 1:
        keep(h, CreatePen(static_cast<int>(in.pick(10)), in.pick(2) ? a : a & 15,
                          static_cast<COLORREF>(b)));
        break;
    case 2:
        Polyline(dc, p, count);
        PolylineTo(dc, p, static_cast<DWORD>(count));
        break;
    case 3: {
        SetPolyFillMode(dc, static_cast<int>(in.pick(4)));
        // The halves add up to count, odd or not: 7 splits into 3 and 4, and INT_MAX into two
        // parts whose sum still fits an int. At most two figures are claimed, which is what counts
        // holds.
        const INT counts[] = {count / 2, count - count / 2};
        Polygon(dc, p, count);
        PolyPolygon(dc, p, counts, static_cast<int>(in.pick(3)));
        break;
    }
    case 4: {
        const DWORD counts[] = {static_cast<DWORD>(count / 2),
                                static_cast<DWORD>(count - count / 2)};
        PolyPolyline(dc, p, counts, in.pick(3));
        PolyBezier(dc, p, static_cast<DWORD>(count));
        PolyBezierTo(dc, p, static_cast<DWORD>(count));
        break;
    }
    case 5:
        SetArcDirection(dc, static_cast<int>(in.pick(4)));
        Arc(dc, a, b, c, d, e, f, g, k);
        ArcTo(dc, a, b, c, d, e, f, g, k);
        break;
    case 6:
        Chord(dc, a, b, c, d, e, f, g, k);
        Pie(dc, a, b, c, d, e, f, g, k);
        break;
    case 7:
        // Start angles lie between -999 and 999 degrees and sweeps between -1999 and 1999, so an
        // arc may go round more than five times either way.
        AngleArc(dc, a, b, static_cast<DWORD>(c), static_cast<FLOAT>(d % 1000),
                 static_cast<FLOAT>(e % 2000));
        break;
    case 8:
        RoundRect(dc, a, b, c, d, e, f);
        break;
    case 9:
        keep(h, CreateEllipticRgn(a, b, c, d));
        break;
    case 10:
        keep(h, CreateRoundRectRgn(a, b, c, d, e, f));
        break;
    default: {
        keep(h, CreatePolygonRgn(p, count, static_cast<int>(in.pick(4))));
        const INT counts[] = {count / 2, count - count / 2};
        keep(h, CreatePolyPolygonRgn(p, counts, static_cast<int>(in.pick(3)),
                                     static_cast<int>(in.pick(4))));
        break;
    }
    }
}

// Text laid out and measured with hostile counts, rectangles, formats, spacings and tab stops;
// now and then a font turned to any angle.
void text_call(byte_reader& in, handles& h) {
    HDC dc = any_dc(in, h);
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    const std::string text = in.text();
    const int size = static_cast<int>(text.size());
    // -1 (up to the NUL) or a count the text holds.
    const int count = in.pick(4) == 0 ? -1 : std::min(c & 0x3FF, size);
    // The length for calls that are given a plain number of characters here: -1 becomes the full
    // size of the text.
    const int held = count < 0 ? size : count;
    RECT rect{a, b, c, d};
    // One more entry than characters, so data() points at something even for an empty text. The
    // array serves as spacings, as tab stops and as the output for partial widths.
    std::vector<INT> numbers(std::size_t(held) + 1);
    for (INT& n : numbers) n = in.number();
    switch (in.pick(8)) {
    case 0: {
        // DT_MODIFYSTRING may write the count and four more characters back, as documented.
        std::string buffer = text;
        // The added characters are NULs, so a count of -1 still ends where the text does.
        buffer.resize(text.size() + 4);
        DrawTextA(dc, buffer.data(), count, in.pick(8) ? &rect : nullptr, in.take<std::uint32_t>());
        break;
    }
    case 1:
        ExtTextOutA(dc, a, b, in.take<std::uint32_t>(), in.pick(4) ? &rect : nullptr,
                    in.pick(8) ? text.data() : nullptr, UINT(held),
                    in.pick(2) ? numbers.data() : nullptr);
        break;
    case 2: {
        int fit = 0;
        SIZE extent{};
        GetTextExtentExPointA(dc, text.data(), count, d, in.pick(2) ? &fit : nullptr,
                              in.pick(2) ? numbers.data() : nullptr, &extent);
        break;
    }
    case 3: {
        const UINT first = in.take<std::uint32_t>();
        // The range covers at most 300 characters, the size of widths. If the sum wraps, last is
        // set to first: 0xFFFFFFF0 plus 32 becomes 0x10, which is smaller, so one character is
        // asked for.
        const UINT last = first + in.pick(300);
        std::vector<INT> widths(300);
        GetCharWidth32A(dc, first, last < first ? first : last, widths.data());
        break;
    }
    case 4:
        SetTextCharacterExtra(dc, in.number());
        break;
    case 5:
        // Up to 7 tab stops are claimed, cut to the entries in numbers: a text of 2 characters has
        // 3.
        TabbedTextOutA(dc, a, b, in.pick(8) ? text.data() : nullptr, count,
                       std::min<int>(in.pick(8), held + 1), numbers.data(), d);
        break;
    case 6: {
        HFONT font = CreateFontA(a % 2000, b % 200, c, d, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                 static_cast<BYTE>(in.pick(256)), "DejaVu Sans");
        // The font is owned by the pool and also selected into the DC, so a later use_object may
        // try to delete it while it is in use.
        keep(h, font);
        SelectObject(dc, font);
        // In GM_ADVANCED the escapement and orientation are taken separately; in GM_COMPATIBLE the
        // orientation follows the escapement.
        SetGraphicsMode(dc, in.pick(2) ? GM_ADVANCED : GM_COMPATIBLE);
        break;
    }
    default:
        SetTextAlign(dc, in.take<std::uint32_t>());
        TextOutA(dc, a, b, text.data(), held);
        break;
    }
}

// The mix mode, brush origin, DC colours and saved states, and the calls that paint rectangles
// and regions with a brush or ask regions and rectangles questions.
void paint_call(byte_reader& in, handles& h) {
    HDC dc = any_dc(in, h);
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    const RECT r{a, b, c, d};
    const RECT* rect = in.pick(8) ? &r : nullptr;
    // Both helpers read the input afresh at each use, so two calls in one case may get different
    // handles, including ones of the wrong kind.
    auto brush = [&] { return static_cast<HBRUSH>(any_object(in, h)); };
    auto region = [&] { return static_cast<HRGN>(any_object(in, h)); };
    switch (in.pick(12)) {
    case 0:
        SetROP2(dc, a);
        break;
    case 1:
        SetBrushOrgEx(dc, a, b, nullptr);
        SetDCPenColor(dc, static_cast<COLORREF>(c));
        SetDCBrushColor(dc, static_cast<COLORREF>(d));
        break;
    case 2: {
        // A brush from GetSysColorBrush belongs to the system, so it is not passed to keep.
        FillRect(dc, rect, in.pick(4) ? brush() : GetSysColorBrush(a));
        // DrawEdge may shrink the rectangle it is given, so it works on a copy.
        RECT edge = r;
        DrawEdge(dc, in.pick(8) ? &edge : nullptr, static_cast<UINT>(b), static_cast<UINT>(c));
        break;
    }
    case 3:
        FrameRect(dc, rect, brush());
        InvertRect(dc, rect);
        DrawFocusRect(dc, rect);
        break;
    case 4: {
        FillRgn(dc, region(), brush());
        PaintRgn(dc, region());
        // Corners anywhere, indices in and out of range, any mode.
        TRIVERTEX corners[3] = {{a, b, 0xFFFF, 0, 0x8000, 0},
                                {c, d, 0, 0xFFFF, 0, 0},
                                {a ^ d, b ^ c, 0x1234, 0x5678, 0xFFFF, 0}};
        // The first triangle is in order. The second uses indices 0 to 3, where 3 is past the
        // three corners. If the mode asks for rectangles, the same memory is read as index pairs,
        // which are smaller than triples and so fit.
        GRADIENT_TRIANGLE mesh[2] = {{0, 1, 2}, {in.pick(4), in.pick(4), in.pick(4)}};
        GradientFill(dc, corners, in.pick(4), mesh, in.pick(3), in.pick(4));
        break;
    }
    case 5:
        FrameRgn(dc, region(), brush(), a, b);
        InvertRgn(dc, region());
        break;
    case 6:
        OffsetRgn(region(), a, b);
        PtInRegion(region(), c, d);
        RectInRegion(region(), rect);
        EqualRgn(region(), region());
        break;
    // RestoreDC gets -7 to 7: a negative number counts back from the latest saved state, a
    // positive one names a level, and 0 names none.
    case 7:
        // Levels stay few: each one keeps a copy of the DC's state until it is restored.
        if (in.pick(2))
            SaveDC(dc);
        else
            RestoreDC(dc, a % 8);
        break;
    case 8:
        SetPixelV(dc, a, b, static_cast<COLORREF>(c));
        break;
    case 9: {
        RECT out{};
        // The same corners swapped. If r is {0, 0, 10, 10}, this is {10, 10, 0, 0}, so when one is
        // in order the other is inverted.
        const RECT other{c, d, a, b};
        IntersectRect(&out, rect, &other);
        UnionRect(&out, rect, &other);
        OffsetRect(in.pick(8) ? &out : nullptr, a, b);
        InflateRect(&out, c, d);
        break;
    }
    case 10: {
        RECT out{};
        PtInRect(rect, {a, b});
        IsRectEmpty(rect);
        EqualRect(rect, &out);
        CopyRect(&out, rect);
        SetRectEmpty(in.pick(8) ? &out : nullptr);
        break;
    }
    default:
        SetBkMode(dc, a & 3);
        SetBkColor(dc, static_cast<COLORREF>(b));
        SetTextColor(dc, static_cast<COLORREF>(c));
        break;
    }
}

// Everything goes to the default handling, so a dispatched WM_CLOSE destroys its window. Such a
// window stays in the live pool, because only an explicit DestroyWindow in window_call moves a
// handle.
LRESULT CALLBACK plain_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(window, message, wparam, lparam);
}

void create_window(byte_reader& in, handles& h) {
    static constexpr DWORD styles[] = {WS_OVERLAPPEDWINDOW,     WS_POPUP,    WS_CHILD,   WS_VISIBLE,
                                       WS_HSCROLL | WS_VSCROLL, WS_MINIMIZE, WS_MAXIMIZE};
    DWORD style = 0;
    // Each style is added or not on its own pick, so contradictory mixes such as WS_POPUP with
    // WS_CHILD occur.
    for (DWORD s : styles)
        if (in.pick(2)) style |= s;
    const int x = in.number(), y = in.number(), width = in.number(), height = in.number();
    const DWORD ex_style = in.pick(2) ? WS_EX_TOPMOST : 0;
    // The parent may be live, destroyed, null or forged.
    HWND parent = any_window(in, h);
    HWND window = CreateWindowExA(ex_style, "fuzz", "fuzz", style, x, y, width, height, parent,
                                  nullptr, nullptr, nullptr);
    if (window) h.windows.push_back(window);
}

// Posted messages that make the window manager wait for input (moving, sizing, tracking) are
// left out: the headless screen has no user to end them.
UINT any_message(byte_reader& in) {
    static constexpr UINT messages[] = {
        WM_TIMER,      WM_CLOSE,      WM_SYSCOMMAND, WM_PAINT,     WM_HSCROLL,     WM_VSCROLL,
        WM_KEYDOWN,    WM_SYSKEYDOWN, WM_CHAR,       WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
        WM_NCHITTEST,  WM_SIZE,       WM_MOVE,       WM_ACTIVATE,  WM_NCACTIVATE,  WM_SHOWWINDOW,
        WM_ERASEBKGND, WM_SETCURSOR,  WM_QUIT,       WM_USER,      WM_NCPAINT,     WM_CANCELMODE};
    return messages[in.pick(std::size(messages))];
}

WPARAM any_wparam(byte_reader& in, UINT message) {
    static constexpr WPARAM commands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE};
    // A free value could hit SC_MOVE or SC_SIZE, which start a loop waiting for the user, so
    // system commands come from the short list.
    if (message == WM_SYSCOMMAND) return commands[in.pick(std::size(commands))];
    return static_cast<WPARAM>(in.take<std::uint64_t>());
}

void window_call(byte_reader& in, handles& h) {
    HWND window = any_window(in, h);
    switch (in.pick(9)) {
    case 0:
        create_window(in, h);
        break;
    // The handle moves to the dead list only if the call succeeded and the handle was in the pool.
    // Child windows that go with their parent are not moved.
    case 1:
        if (DestroyWindow(window) && std::erase(h.windows, window))
            h.destroyed_windows.push_back(window);
        break;
    case 2: {
        static const HWND after[] = {HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST};
        HWND insert = in.pick(2) ? after[in.pick(4)] : any_window(in, h);
        const int x = in.number(), y = in.number(), width = in.number(), height = in.number();
        SetWindowPos(window, insert, x, y, width, height, in.take<std::uint16_t>());
        break;
    }
    case 3:
        ShowWindow(window, static_cast<int>(in.pick(12)));
        break;
    case 4: {
        const UINT message = any_message(in);
        const WPARAM wparam = any_wparam(in, message);
        const auto lparam = static_cast<LPARAM>(in.take<std::uint64_t>());
        PostMessageA(window, message, wparam, lparam);
        break;
    }
    case 5: {
        MSG message;
        // The limit ends the loop even if handling messages keeps producing new ones. The null
        // window lets messages for all the thread's windows through.
        for (int i = 0; i < 64 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        break;
    }
    case 6: {
        const int bar = static_cast<int>(in.pick(4));
        const int low = in.number(), high = in.number(), position = in.number();
        const int dx = in.number(), dy = in.number();
        SetScrollRange(window, bar, low, high, FALSE);
        SetScrollPos(window, bar, position, TRUE);
        ScrollWindow(window, dx, dy, nullptr, nullptr);
        // Marks the whole window as needing paint so that UpdateWindow has something to paint at
        // once, without waiting for the message loop.
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        break;
    }
    case 7:
        // The DC is not released here, so later calls can draw through it, even after its window
        // has gone.
        if (HDC dc = GetDC(window)) h.dcs.push_back(dc);
        break;
    default: {
        // Ids stay below 256, the range that clean_up goes through for timers set without a
        // window.
        const UINT_PTR id = in.take<std::uint8_t>();
        SetTimer(window, id, in.take<std::uint16_t>(), nullptr);
        SetCapture(window);
        SetFocus(window);
        break;
    }
    }
}

// The blits that take any raster operation (ternary ones with a pattern, quaternary ones with a
// mask), bitmaps made from the caller's bits, and the calls that convert points, measure tabbed
// text, read metrics and window texts, or take their description as a structure.
void blit_call(byte_reader& in, handles& h) {
    HDC dc = any_dc(in, h);
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    switch (in.pick(9)) {
    case 0:
        PatBlt(dc, a, b, c, d, in.take<std::uint32_t>());
        break;
    case 1: {
        HDC source = any_dc(in, h);
        const int x = in.number(), y = in.number();
        BitBlt(dc, a, b, c, d, source, x, y, in.take<std::uint32_t>());
        break;
    }
    case 2: {
        HDC source = any_dc(in, h);
        const int x = in.number(), y = in.number(), mask_x = in.number(), mask_y = in.number();
        HBITMAP mask = static_cast<HBITMAP>(any_object(in, h));
        MaskBlt(dc, a, b, c, d, source, x, y, mask, mask_x, mask_y, in.take<std::uint32_t>());
        break;
    }
    case 3: {
        // Bits for at most 64 x 64 pixels of 32 bits; larger sizes get none or a null pointer.
        static constexpr UINT depths[] = {1, 4, 8, 16, 24, 32, 0, 2, 33, UINT_MAX};
        const UINT planes = in.pick(8) ? 1 : in.take<std::uint32_t>();
        const UINT depth = depths[in.pick(std::size(depths))];
        // 64 rows of 64 pixels at 4 bytes are 16384 bytes. With one byte in 37 taken from the
        // input, filling them uses at most 443.
        std::vector<std::uint8_t> bits(64 * 64 * 4);
        for (std::size_t i = 0; i < bits.size() && !in.empty(); i += 37)
            bits[i] = in.take<std::uint8_t>();
        const bool small = a >= 0 && a <= 64 && b >= 0 && b <= 64;
        const void* given = small && in.pick(4) ? bits.data() : nullptr;
        if (affordable_bitmap(a, b)) keep(h, CreateBitmap(a, b, planes, depth, given));
        break;
    }
    case 4: {
        // These calls have no bound to refuse a count by: it is honest, or below zero.
        std::vector<POINT> points = any_points(in);
        const int count = in.pick(8) == 0
                              ? -1
                              : static_cast<int>(std::min<std::size_t>(points.size(), in.pick(13)));
        if (in.pick(2))
            DPtoLP(dc, points.empty() ? nullptr : points.data(), count);
        else
            LPtoDP(dc, points.empty() ? nullptr : points.data(), count);
        break;
    }
    case 5: {
        const std::string text = in.text();
        // Nine stops match the largest count claimed below, since in.pick(10) ends at 9.
        std::vector<INT> stops(9);
        for (INT& stop : stops) stop = in.number();
        const int count = in.pick(4) == 0 ? -1 : std::min(c & 0x3FF, int(text.size()));
        GetTabbedTextExtentA(dc, in.pick(8) ? text.data() : nullptr, count,
                             static_cast<int>(in.pick(10)), in.pick(4) ? stops.data() : nullptr);
        TEXTMETRICA metrics;
        GetTextMetricsA(dc, in.pick(8) ? &metrics : nullptr);
        break;
    }
    case 6: {
        // The width is a POINT of which only x counts, so b must have no effect on the pen.
        const LOGPEN pen{in.pick(10), {a, b}, static_cast<COLORREF>(c)};
        keep(h, CreatePenIndirect(in.pick(8) ? &pen : nullptr));
        const RECT r{a, b, c, d};
        keep(h, CreateEllipticRgnIndirect(in.pick(8) ? &r : nullptr));
        break;
    }
    case 7: {
        LOGFONTA font{};
        font.lfHeight = a;
        font.lfWidth = b;
        font.lfEscapement = c;
        font.lfOrientation = d;
        font.lfWeight = in.number();
        font.lfItalic = in.take<std::uint8_t>();
        font.lfCharSet = in.take<std::uint8_t>();
        font.lfQuality = in.take<std::uint8_t>();
        // A face name that may fill the field with no terminating NUL.
        const std::string face = in.text();
        std::memcpy(font.lfFaceName, face.data(), std::min(face.size(), sizeof font.lfFaceName));
        keep(h, CreateFontIndirectA(in.pick(8) ? &font : nullptr));
        break;
    }
    default: {
        HWND window = any_window(in, h);
        const std::string text = in.text();
        SetWindowTextA(window, in.pick(8) ? text.c_str() : nullptr);
        char buffer[300];
        // The size is 0 to 300, or now and then the raw number a. The minimum passed below cuts
        // 5000 to 300 but lets a negative size through unchanged.
        const int size = in.pick(8) == 0 ? a : static_cast<int>(in.pick(sizeof buffer + 1));
        GetWindowTextA(window, in.pick(8) ? buffer : nullptr, std::min<int>(size, sizeof buffer));
        GetWindowTextLengthA(window);
        GetKeyState(a);
        GetAsyncKeyState(b);
        break;
    }
    }
}

void call(byte_reader& in, handles& h) {
    // Bytes from 0xF0 pick the families added last, so that older inputs keep their meaning.
    const std::uint8_t family = in.take<std::uint8_t>();
    // The 240 values below 0xF0 are shared evenly by the eight older families, 30 each: 0x1B is
    // 27, and 27 % 8 = 3 selects draw. Changing either number would give stored inputs another
    // meaning.
    if (family >= 0xF0) {
        blit_call(in, h);
        return;
    }
    switch (family % 8) {
    case 0:
        create_object(in, h);
        break;
    case 1:
        use_object(in, h);
        break;
    case 2:
        set_mapping(in, h);
        break;
    case 3:
        draw(in, h);
        break;
    case 4:
        figure_call(in, h);
        break;
    case 5:
        paint_call(in, h);
        break;
    case 6:
        text_call(in, h);
        break;
    default:
        window_call(in, h);
        break;
    }
}

// Aborting makes the fuzzer report a failure and save the input that led to it.
[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// This also catches reuse: if a new object or window were given the value of a dead handle, the
// old handle would answer as valid.
void check_dead(const handles& h) {
    for (HWND window : h.destroyed_windows)
        if (IsWindow(window)) fault("a destroyed window's handle is valid again");
    for (HGDIOBJ object : h.deleted_objects)
        if (GetObjectType(object)) fault("a deleted object's handle is valid again");
}

// Destroying the windows releases their DCs first; DeleteDC then refuses those.
void clean_up(handles& h) {
    // Some of these may already be gone, by WM_CLOSE or with their parent, so the result is
    // ignored.
    for (HWND window : h.windows) DestroyWindow(window);
    ReleaseCapture();
    // DCs go before objects, because an object still selected into a DC may refuse to be deleted
    // and would then count as kept.
    for (HDC dc : h.dcs) DeleteDC(dc);
    for (HGDIOBJ object : h.objects) DeleteObject(object);
    MSG message;
    // Messages are removed without being dispatched, so no window code runs any more. It comes
    // after the windows are destroyed, which can itself queue messages, and keeps a leftover
    // WM_QUIT from reaching the next input.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    for (UINT_PTR id = 0; id < 256; ++id) KillTimer(nullptr, id);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The environment is set before the first GDI or USER call of the run, so the layer cannot
    // start with other values. The last argument replaces a value already set.
    setenv("VURO_DISPLAY", "headless", 1);
    unsetenv("VURO_INPUT");
    unsetenv("VURO_SNAPSHOT");
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = plain_window;
    window_class.lpszClassName = "fuzz";
    // The class outlives the single inputs and uses a stock brush, so it owns no object that would
    // have to be freed.
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (!RegisterClassA(&window_class)) std::abort();
    return 0;
}

// The fuzzer calls this many times in one process, so whatever an input leaves behind would affect
// the next; the counts taken at the start are compared at the end to detect that.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Caches (glyphs, realised fonts) may fill up to their bounds, never beyond.
    constexpr std::size_t most_kept_bytes = 16u << 20;
    byte_reader in(data, size);
    const auto objects_before = vuro::gdi::live_object_counts();
    const std::size_t heap_before = __sanitizer_get_current_allocated_bytes();
    // The loop that follows ends because call takes at least the family byte from the input on
    // each round.
    handles h;
    while (!in.empty()) call(in, h);
    // Must come before clean_up, which creates no dead list of its own and would destroy an object
    // or window that had wrongly taken over a dead handle.
    check_dead(h);
    clean_up(h);
    // The counts must match exactly, unlike the heap size, which gets a margin of 16 MiB for
    // caches and for the vectors in h that are still alive here.
    if (vuro::gdi::live_object_counts() != objects_before) fault("GDI objects kept after clean-up");
    if (__sanitizer_get_current_allocated_bytes() > heap_before + most_kept_bytes)
        fault("memory kept after clean-up");
    return 0;
}
