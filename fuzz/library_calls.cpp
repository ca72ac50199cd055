// A program's calls into the library, decoded from the input: one byte picks the call, the bytes
// after it give its arguments. Besides the library's own calls the program draws on draw_dc
// itself, as a program carried over from Windows does (figures, pens and brushes of every kind,
// mix modes, blits of the window onto itself, laid-out text), and changes its mapping and
// clipping. Every input then undoes what it changed of draw_dc; the library must not lose or keep
// a GDI object on the way.
#include "byte_reader.h"
#include "mapping_call.h"
#include "testing/gdi_testing.h"
#include "vuro.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vuro::fuzz::byte_reader;
using vuro::fuzz::mapping_call;

// What the program created and selected into draw_dc, to be undone after the input.
struct program_objects {
    std::vector<HGDIOBJ> created;
    HGDIOBJ first_pen = nullptr;
    HGDIOBJ first_brush = nullptr;
    int saved_state = 0; // SaveDC's level before the program's first change of a mode
};

void library_figure(byte_reader& in) {
    const int x = in.number(), y = in.number(), a = in.number(), b = in.number();
    const int colour = in.number();
    switch (in.pick(3)) {
    case 0:
        circle(x, y, a, colour);
        break;
    case 1:
        ellipse(x, y, a, b, colour);
        break;
    default:
        paint(x, y, colour, in.number());
        break;
    }
}

void library_text(byte_reader& in) {
    const int x = in.number(), y = in.number(), colour = in.number();
    const double x_scale = in.take<double>(), y_scale = in.take<double>();
    const std::string string = in.text();
    draw_text(x, y, string.c_str(), colour, x_scale, y_scale);
}

void queries(byte_reader& in) {
    screen_width();
    screen_height();
    client_width();
    client_height();
    window_width();
    window_height();
    palette_color(in.number());
}

void own_clipping(HDC dc, byte_reader& in) {
    const int left = in.number(), top = in.number(), right = in.number(), bottom = in.number();
    if (in.pick(4) == 0) {
        SelectClipRgn(dc, nullptr);
        return;
    }
    HRGN region = CreateRectRgn(left, top, right, bottom);
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

// A few points from the input, at most 16, for the poly calls.
std::vector<POINT> points(byte_reader& in) {
    std::vector<POINT> result(in.pick(17));
    for (POINT& p : result) p = POINT{in.number(), in.number()};
    return result;
}

void own_figure(HDC dc, byte_reader& in) {
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    const int e = in.number(), f = in.number(), g = in.number(), h = in.number();
    switch (in.pick(6)) {
    case 0:
        Pie(dc, a, b, c, d, e, f, g, h);
        break;
    case 1:
        Chord(dc, a, b, c, d, e, f, g, h);
        break;
    case 2:
        Arc(dc, a, b, c, d, e, f, g, h);
        break;
    case 3:
        RoundRect(dc, a, b, c, d, e, f);
        break;
    case 4:
        AngleArc(dc, a, b, static_cast<DWORD>(c), static_cast<FLOAT>(d), static_cast<FLOAT>(e));
        break;
    default: {
        const RECT box{a, b, c, d};
        InvertRect(dc, &box);
        break;
    }
    }
}

void own_poly(HDC dc, byte_reader& in) {
    const std::vector<POINT> p = points(in);
    const int n = static_cast<int>(p.size());
    switch (in.pick(4)) {
    case 0:
        Polygon(dc, p.data(), n);
        break;
    case 1:
        Polyline(dc, p.data(), n);
        break;
    case 2:
        PolyBezier(dc, p.data(), static_cast<DWORD>(n));
        break;
    default:
        PolylineTo(dc, p.data(), static_cast<DWORD>(n));
        break;
    }
}

// A brush of any kind selected into draw_dc, kept to be deleted after the input.
void own_brush(HDC dc, byte_reader& in, program_objects& objects) {
    const int style = in.number(), colour = in.number();
    HBRUSH brush = in.pick(2) ? CreateHatchBrush(style, static_cast<COLORREF>(colour))
                              : CreateSolidBrush(static_cast<COLORREF>(colour));
    if (!brush) return;
    objects.created.push_back(brush);
    HGDIOBJ old = SelectObject(dc, brush);
    if (!objects.first_brush) objects.first_brush = old;
}

// The modes a program sets before drawing; draw_dc's own are given back after the input.
void own_modes(HDC dc, byte_reader& in, program_objects& objects) {
    if (!objects.saved_state) objects.saved_state = SaveDC(dc);
    const int value = in.number();
    switch (in.pick(6)) {
    case 0:
        SetROP2(dc, value);
        break;
    case 1:
        SetBkMode(dc, value);
        break;
    case 2:
        SetPolyFillMode(dc, value);
        break;
    case 3:
        SetArcDirection(dc, value);
        break;
    case 4:
        SetBrushOrgEx(dc, value, in.number(), nullptr);
        break;
    default:
        SetStretchBltMode(dc, value);
        break;
    }
}

// The window's picture blitted and stretched onto itself, and text laid out on it.
void own_blit_or_text(HDC dc, byte_reader& in) {
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    const int e = in.number(), f = in.number(), g = in.number(), h = in.number();
    const DWORD operation = static_cast<DWORD>(in.take<std::uint8_t>()) << 16;
    switch (in.pick(4)) {
    case 0:
        BitBlt(dc, a, b, c, d, dc, e, f, operation);
        break;
    case 1:
        StretchBlt(dc, a, b, c, d, dc, e, f, g, h, operation);
        break;
    case 2:
        PatBlt(dc, a, b, c, d, operation);
        break;
    default: {
        // DT_MODIFYSTRING writes the shortened text back: the buffer has the room that the
        // documentation asks for, the count and four more characters.
        std::string buffer = in.text();
        const int count = static_cast<int>(buffer.size());
        buffer.resize(buffer.size() + 4);
        RECT box{a, b, c, d};
        DrawTextA(dc, buffer.data(), count, &box, static_cast<UINT>(e));
        break;
    }
    }
}

void own_drawing(HDC dc, byte_reader& in, program_objects& objects) {
    const int a = in.number(), b = in.number(), c = in.number(), d = in.number();
    switch (in.pick(10)) {
    case 0:
        Rectangle(dc, a, b, c, d);
        break;
    case 1:
        MoveToEx(dc, a, b, nullptr);
        LineTo(dc, c, d);
        break;
    case 2:
        SetPixel(dc, a, b, static_cast<COLORREF>(c));
        break;
    case 3:
        Ellipse(dc, a, b, c, d);
        break;
    case 4: {
        HPEN pen = CreatePen(static_cast<int>(b & 7), c % 64, static_cast<COLORREF>(a));
        if (!pen) break;
        objects.created.push_back(pen);
        HGDIOBJ old = SelectObject(dc, pen);
        if (!objects.first_pen) objects.first_pen = old;
        break;
    }
    case 5:
        own_figure(dc, in);
        break;
    case 6:
        own_poly(dc, in);
        break;
    case 7:
        own_brush(dc, in, objects);
        break;
    case 8:
        own_modes(dc, in, objects);
        break;
    default:
        own_blit_or_text(dc, in);
        break;
    }
}

void call(byte_reader& in, program_objects& objects) {
    HDC dc = library_state.draw_dc;
    switch (in.pick(9)) {
    case 0:
        init_graphics(in.take<std::uint8_t>() & 1);
        break;
    case 1:
        library_figure(in);
        break;
    case 2:
        library_text(in);
        break;
    case 3:
        set_palette_swap(in.number());
        break;
    case 4:
        queries(in);
        break;
    case 5:
        mapping_call(dc, in, true);
        break;
    case 6:
        own_clipping(dc, in);
        break;
    case 7:
        own_drawing(dc, in, objects);
        break;
    default:
        retain_picture(in.take<std::uint8_t>() & 1);
        break;
    }
}

// draw_dc as the library left it after init_graphics.
void undo(program_objects& objects) {
    if (library_state.run_state == RUN_RETAINED) retain_picture(0);
    HDC dc = library_state.draw_dc;
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetGraphicsMode(dc, GM_COMPATIBLE);
    SelectClipRgn(dc, nullptr);
    if (objects.saved_state) RestoreDC(dc, objects.saved_state);
    if (objects.first_pen) SelectObject(dc, objects.first_pen);
    if (objects.first_brush) SelectObject(dc, objects.first_brush);
    for (HGDIOBJ object : objects.created) DeleteObject(object);
    set_palette_swap(0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VURO_DISPLAY", "headless", 1);
    unsetenv("VURO_INPUT");
    unsetenv("VURO_SNAPSHOT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader in(data, size);
    const bool was_open = library_state.draw_dc != nullptr;
    const auto objects_before = vuro::gdi::live_object_counts();
    program_objects objects;
    while (!in.empty()) call(in, objects);
    undo(objects);
    // Opening the window creates its objects once; otherwise the library keeps none.
    if (was_open && vuro::gdi::live_object_counts() != objects_before) {
        std::fprintf(stderr, "fuzz: the library calls kept or lost GDI objects\n");
        std::abort();
    }
    return 0;
}
