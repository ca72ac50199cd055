/* Times drawing calls on a shown window with a 640 x 400 client area, in plain Win32 C: the same
 * source builds against vuro's layer on Linux and against the system's libraries on Windows, so
 * that one table compares the two. The sample picture is drawn with the same calls as the library
 * makes for drawdemo.
 *
 * Standard output, one line per primitive, fields separated by spaces:
 *     name min_us median_us calls
 * the time of one execution (a picture, a fan, a call), its minimum and median over `calls`
 * executions; then one line per picture drawn for comparison:
 *     hash name fnv1a-of-the-client-area
 * With `--picture FILE` the finished sample picture is also written to FILE (binary PPM). With
 * `--only NAME` just that primitive is measured and no picture is compared: a profiler then sees
 * one primitive's calls alone. */
#include <windows.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { client_width = 640, client_height = 400, fan_size = 254 };

/* The first eight colours of the library's normal palette. */
static const COLORREF palette[8] = {0x00000000, 0x00FF0000, 0x000000FF, 0x00FF00FF,
                                    0x0000FF00, 0x00FFFF00, 0x0000FFFF, 0x00FFFFFF};

/* "Windowsプログラム見本" in Shift-JIS: drawdemo's line. */
static const char sample_text[] = "Windows\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x8C\xA9\x96\x7B";
enum { sample_text_length = sizeof sample_text - 1 };

/* A colour that no primitive here draws, as the border of the whole-area flood fill. */
static const COLORREF absent_colour = RGB(1, 2, 3);

struct harness {
    HWND window;
    HDC dc;
    HDC memory_dc;
    HBITMAP memory_bitmap;
    HGDIOBJ memory_first_bitmap;
    HBRUSH brushes[2];
    HBRUSH hatch;    /* HS_DIAGCROSS in one of the palette's colours */
    HPEN xor_pen;    /* white, for the rubber band */
    HFONT text_font; /* the sample line's font, for steady text */
    HFONT new_font;  /* the last font made by new_font_text, until the next one */
    int fonts_made;  /* by new_font_text, each a size of its own */
    int round;       /* counts the samples taken, to vary colours */
    uint32_t* frame; /* a 640 x 400 32-bit DIB, bottom-up */
    BITMAPINFO frame_info;
    uint32_t sprite[64 * 64]; /* a 64 x 64 32-bit DIB, top-down */
    BITMAPINFO sprite_info;
    COLORREF sink; /* what GetPixel read, so that the reads stay */
};

/* --- The library's calls ---------------------------------------------------------------------- */

static void library_ellipse(HDC dc, int x, int y, int rx, int ry, COLORREF colour) {
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, 0, colour);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    const int extra = GetGraphicsMode(dc) == GM_COMPATIBLE ? 1 : 0;
    Ellipse(dc, x - rx, y - ry, x + rx + extra, y + ry + extra);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    SelectObject(dc, old_brush);
}

static HFONT sample_font(int height, int width) {
    return CreateFontA(height, width, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                       CLIP_TT_ALWAYS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, "MSMINCHO");
}

/* draw_text(x, y, text, colour, 3.0, 10.0) in MM_TEXT: the base cell of 7 x 15 scaled. */
static void library_text(HDC dc, int x, int y, COLORREF colour) {
    POINT corners[2] = {{1, 1}, {8, 16}};
    HGDIOBJ previous_font;
    HFONT font;
    int previous_mode;
    DPtoLP(dc, corners, 2);
    if (GetMapMode(dc) != MM_TEXT) return;
    font = sample_font(abs((int)(corners[1].y - corners[0].y)) * 10,
                       abs((int)(corners[1].x - corners[0].x)) * 3);
    previous_font = SelectObject(dc, font);
    previous_mode = GetBkMode(dc);
    if (previous_mode != TRANSPARENT) SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, sample_text, sample_text_length);
    SelectObject(dc, previous_font);
    DeleteObject(font);
    if (previous_mode != TRANSPARENT) SetBkMode(dc, previous_mode);
}

static void library_paint(HDC dc, int x, int y, COLORREF fill, COLORREF border) {
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
    SelectObject(dc, old_brush);
    DeleteObject(brush);
}

static void draw_fan(HDC dc) {
    int i;
    for (i = 1; i <= fan_size; ++i)
        library_ellipse(dc, 320 - i, 200 - i, 320 + i, 200 + i, palette[i % 7 + 1]);
}

static void draw_text_line(HDC dc) {
    library_text(dc, 70, 100, palette[7]);
}

static void draw_circle_and_fill(HDC dc) {
    library_ellipse(dc, 500, 300, 30, 30, palette[7]);
    library_paint(dc, 500, 300, palette[6], palette[7]);
}

/* --- The primitives --------------------------------------------------------------------------- */

static void clear(struct harness* h) {
    PatBlt(h->dc, 0, 0, client_width, client_height, BLACKNESS);
}

static void scene(struct harness* h) {
    draw_fan(h->dc);
    draw_text_line(h->dc);
    draw_circle_and_fill(h->dc);
}

/* The scene's two other parts, each on the fan as the scene draws them. */
static void clear_and_fan(struct harness* h) {
    clear(h);
    draw_fan(h->dc);
}

static void text_line(struct harness* h) {
    draw_text_line(h->dc);
}

static void circle_and_fill(struct harness* h) {
    draw_circle_and_fill(h->dc);
}

static void fan(struct harness* h) {
    draw_fan(h->dc);
}

static void prepare_bare_fan(struct harness* h) {
    clear(h);
    SelectObject(h->dc, GetStockObject(NULL_BRUSH));
    SelectObject(h->dc, GetStockObject(WHITE_PEN));
}

static void bare_fan(struct harness* h) {
    int i;
    for (i = 1; i <= fan_size; ++i) Ellipse(h->dc, -2 * i, -2 * i, 641, 401);
}

static void select_next_brush(struct harness* h) {
    SelectObject(h->dc, h->brushes[h->round % 2]);
}

enum { blits_per_sample = 10 };

static void pat_blt(struct harness* h) {
    int i;
    for (i = 0; i < blits_per_sample; ++i)
        PatBlt(h->dc, 0, 0, client_width, client_height, PATCOPY);
}

static void bit_blt(struct harness* h) {
    int i;
    for (i = 0; i < blits_per_sample; ++i)
        BitBlt(h->dc, 0, 0, client_width, client_height, h->memory_dc, 0, 0, SRCCOPY);
}

static void bit_blt_invert(struct harness* h) {
    int i;
    for (i = 0; i < blits_per_sample; ++i)
        BitBlt(h->dc, 0, 0, client_width, client_height, h->memory_dc, 0, 0, SRCINVERT);
}

/* Half the client area's size, stretched to the whole in the mode the sample set. */
static void stretch_blt(struct harness* h) {
    StretchBlt(h->dc, 0, 0, client_width, client_height, h->memory_dc, 0, 0, client_width / 2,
               client_height / 2, SRCCOPY);
}

static void set_black_on_white(struct harness* h) {
    SetStretchBltMode(h->dc, BLACKONWHITE);
}
static void set_white_on_black(struct harness* h) {
    SetStretchBltMode(h->dc, WHITEONBLACK);
}
static void set_color_on_color(struct harness* h) {
    SetStretchBltMode(h->dc, COLORONCOLOR);
}
static void set_halftone(struct harness* h) {
    SetStretchBltMode(h->dc, HALFTONE);
}

static void set_dibits(struct harness* h) {
    SetDIBitsToDevice(h->dc, 0, 0, client_width, client_height, 0, 0, 0, client_height, h->frame,
                      &h->frame_info, DIB_RGB_COLORS);
}

enum { sprites_per_sample = 100 };

/* The sprite drawn half as large again, across the client area. */
static void stretch_dibits(struct harness* h) {
    int i;
    for (i = 0; i < sprites_per_sample; ++i)
        StretchDIBits(h->dc, (i % 10) * 60, (i / 10) * 36, 96, 96, 0, 0, 64, 64, h->sprite,
                      &h->sprite_info, DIB_RGB_COLORS, SRCCOPY);
}

static void set_pixel(struct harness* h) {
    int x;
    for (x = 0; x < client_width; ++x) SetPixel(h->dc, x, 200, RGB(x, h->round, 0));
}

static void get_pixel(struct harness* h) {
    int x;
    for (x = 0; x < client_width; ++x) h->sink ^= GetPixel(h->dc, x, 200);
}

static void flood_fill(struct harness* h) {
    ExtFloodFill(h->dc, 320, 200, absent_colour, FLOODFILLBORDER);
}

/* A hatched brush over the whole client area, its background painted (OPAQUE). */
static void hatched_fill_rect(struct harness* h) {
    const RECT all = {0, 0, client_width, client_height};
    FillRect(h->dc, &all, h->hatch);
}

enum { rubber_band_rectangles = 100 };

/* A selection dragged from (20, 20): each step draws the rectangle in xor over the picture, as
 * a program does between its mouse messages, and leaves the DC as it found it. */
static void rubber_band(struct harness* h) {
    int i;
    HGDIOBJ old_pen = SelectObject(h->dc, h->xor_pen);
    HGDIOBJ old_brush = SelectObject(h->dc, GetStockObject(NULL_BRUSH));
    const int old_mode = SetROP2(h->dc, R2_XORPEN);
    for (i = 0; i < rubber_band_rectangles; ++i) Rectangle(h->dc, 20, 20, 30 + i * 6, 24 + i * 3);
    SetROP2(h->dc, old_mode);
    SelectObject(h->dc, old_brush);
    SelectObject(h->dc, old_pen);
}

enum { lines_per_sample = 10 };

static void prepare_text(struct harness* h, HFONT font) {
    SelectObject(h->dc, font);
    SetBkMode(h->dc, TRANSPARENT);
    SetTextColor(h->dc, palette[7]);
}

static void prepare_steady_text(struct harness* h) {
    prepare_text(h, h->text_font);
}

static void steady_text(struct harness* h) {
    int i;
    for (i = 0; i < lines_per_sample; ++i)
        TextOutA(h->dc, 70, 100, sample_text, sample_text_length);
}

static void forget_new_font(struct harness* h) {
    prepare_text(h, (HFONT)GetStockObject(SYSTEM_FONT));
    if (h->new_font) DeleteObject(h->new_font);
    h->new_font = NULL;
}

/* A size not drawn before: making, selecting and first drawing a font, as draw_text does. */
static void new_font_text(struct harness* h) {
    h->new_font = sample_font(40 + h->fonts_made++, 0);
    SelectObject(h->dc, h->new_font);
    TextOutA(h->dc, 70, 100, sample_text, sample_text_length);
}

/* --- Pens and figures ------------------------------------------------------------------------ */

/* Points on a circle around the client area's middle, the first at angle 0, counter-clockwise. */
static POINT on_circle(int i, int n, int radius) {
    POINT p;
    const double a = 6.283185307179586 * i / n;
    p.x = 320 + (LONG)(radius * cos(a));
    p.y = 200 - (LONG)(radius * sin(a));
    return p;
}

static void select_pen(struct harness* h, int style, int width) {
    HPEN pen = CreatePen(style, width, palette[h->round % 7 + 1]);
    DeleteObject(SelectObject(h->dc, pen));
}

static void clear_with_thin_pen(struct harness* h) {
    clear(h);
    select_pen(h, PS_SOLID, 0);
}

static void clear_with_wide_pen(struct harness* h) {
    clear(h);
    select_pen(h, PS_SOLID, 9);
}

static void clear_with_dashed_pen(struct harness* h) {
    clear(h);
    select_pen(h, PS_DASH, 0);
    SetBkMode(h->dc, TRANSPARENT);
}

static void line_star(struct harness* h) {
    int i;
    for (i = 0; i < 256; ++i) {
        const POINT p = on_circle(i, 256, 190);
        MoveToEx(h->dc, 320, 200, NULL);
        LineTo(h->dc, p.x, p.y);
    }
}

static void dashed_grid(struct harness* h) {
    int x, y;
    for (x = 0; x < client_width; x += 20) {
        MoveToEx(h->dc, x, 0, NULL);
        LineTo(h->dc, x, client_height);
    }
    for (y = 0; y < client_height; y += 20) {
        MoveToEx(h->dc, 0, y, NULL);
        LineTo(h->dc, client_width, y);
    }
}

static void clear_for_fills(struct harness* h) {
    clear(h);
    SelectObject(h->dc, GetStockObject(NULL_PEN));
    SelectObject(h->dc, h->brushes[h->round % 2]);
}

/* A self-crossing star of 20 points: every ninth point of a circle. */
static void polygon_star(struct harness* h) {
    POINT star[20];
    int i;
    for (i = 0; i < 20; ++i) star[i] = on_circle(i * 9 % 20, 20, 190);
    Polygon(h->dc, star, 20);
}

static void clear_for_alternate_star(struct harness* h) {
    clear_for_fills(h);
    SetPolyFillMode(h->dc, ALTERNATE);
}

static void clear_for_winding_star(struct harness* h) {
    clear_for_fills(h);
    SetPolyFillMode(h->dc, WINDING);
}

static void clear_for_outlined_fills(struct harness* h) {
    clear(h);
    select_pen(h, PS_SOLID, 0);
    SelectObject(h->dc, h->brushes[h->round % 2]);
}

static void pie_chart(struct harness* h) {
    int i;
    for (i = 0; i < 12; ++i) {
        const POINT a = on_circle(i, 12, 180), b = on_circle(i + 1, 12, 180);
        SelectObject(h->dc, h->brushes[i % 2]);
        Pie(h->dc, 140, 20, 501, 381, a.x, a.y, b.x, b.y);
    }
}

static void round_rects(struct harness* h) {
    int i;
    for (i = 0; i < 100; ++i) {
        const int x = 4 + i % 10 * 63, y = 4 + i / 10 * 39;
        RoundRect(h->dc, x, y, x + 58, y + 34, 12, 12);
    }
}

static void beziers(struct harness* h) {
    int i;
    for (i = 0; i < 100; ++i) {
        const int x = 4 + i % 10 * 63, y = 4 + i / 10 * 39;
        POINT curve[4];
        curve[0].x = x, curve[0].y = y + 34;
        curve[1].x = x + 10, curve[1].y = y;
        curve[2].x = x + 48, curve[2].y = y + 34;
        curve[3].x = x + 58, curve[3].y = y;
        PolyBezier(h->dc, curve, 4);
    }
}

/* A paragraph of 500 characters wrapped in a box, and a line of 40 measured. */
static const char paragraph[] =
    "the quick brown fox jumps over a lazy dog while seven bright stars rise above qu"
    "iet hills and rivers the quick brown fox jumps over a lazy dog while seven brigh"
    "t stars rise above quiet hills and rivers the quick brown fox jumps over a lazy "
    "dog while seven bright stars rise above quiet hills and rivers the quick brown f"
    "ox jumps over a lazy dog while seven bright stars rise above quiet hills and riv"
    "ers the quick brown fox jumps over a lazy dog while seven bright stars rise abov"
    "e quiet hills and r.";
static const char forty_characters[] = "Forty characters of text, to be measured";
enum { extents_per_sample = 100 };

static HFONT layout_font(void) {
    return CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                       FIXED_PITCH | FF_MODERN, "Courier New");
}

static void prepare_layout_text(struct harness* h) {
    forget_new_font(h);
    h->new_font = layout_font();
    prepare_text(h, h->new_font);
}

static void wrap_paragraph(struct harness* h) {
    RECT box = {20, 10, 620, 390};
    DrawTextA(h->dc, paragraph, (int)(sizeof paragraph - 1), &box, DT_WORDBREAK);
}

static void measure_line(struct harness* h) {
    SIZE size;
    int i;
    for (i = 0; i < extents_per_sample; ++i)
        GetTextExtentPoint32A(h->dc, forty_characters, (int)(sizeof forty_characters - 1), &size);
}

typedef void (*harness_step)(struct harness*);

/* Polling, as a game loop does between its frames. */
enum { polls_per_sample = 1000 };

static void async_key_state(struct harness* h) {
    int i;
    for (i = 0; i < polls_per_sample; ++i) h->sink ^= (unsigned)GetAsyncKeyState(VK_LEFT);
}

static void tick_count(struct harness* h) {
    int i;
    for (i = 0; i < polls_per_sample; ++i) h->sink ^= GetTickCount();
}

struct primitive {
    const char* name;
    int samples;
    int calls_per_sample;
    harness_step prepare; /* before each sample, untimed; may be NULL */
    harness_step run;     /* timed: calls_per_sample executions */
};

/* In this order: the first is the process's first text. */
static const struct primitive primitives[] = {
    {"text_first_in_process", 1, 1, forget_new_font, new_font_text},
    {"scene", 100, 1, clear, scene},
    {"scene_text_line", 100, 1, clear_and_fan, text_line},
    {"scene_circle_and_fill", 100, 1, clear_and_fan, circle_and_fill},
    {"fan", 100, 1, clear, fan},
    {"fan_ellipse_only", 100, 1, prepare_bare_fan, bare_fan},
    {"patblt_640x400", 100, blits_per_sample, select_next_brush, pat_blt},
    {"bitblt_640x400", 100, blits_per_sample, NULL, bit_blt},
    {"bitblt_srcinvert", 100, blits_per_sample, NULL, bit_blt_invert},
    {"stretchblt_blackonwhite", 50, 1, set_black_on_white, stretch_blt},
    {"stretchblt_whiteonblack", 50, 1, set_white_on_black, stretch_blt},
    {"stretchblt_coloroncolor", 50, 1, set_color_on_color, stretch_blt},
    {"stretchblt_halftone", 50, 1, set_halftone, stretch_blt},
    {"setdibits_640x400_32bpp", 100, 1, NULL, set_dibits},
    {"stretchdibits_64x64", 50, sprites_per_sample, set_color_on_color, stretch_dibits},
    {"setpixel", 200, client_width, NULL, set_pixel},
    {"getpixel", 200, client_width, NULL, get_pixel},
    {"flood_fill_640x400", 100, 1, select_next_brush, flood_fill},
    {"hatched_fillrect_640x400", 100, 1, NULL, hatched_fill_rect},
    {"xor_rubber_band_100", 100, 1, NULL, rubber_band},
    {"textout_steady", 100, lines_per_sample, prepare_steady_text, steady_text},
    {"textout_new_font", 40, 1, forget_new_font, new_font_text},
    {"lines_star_256", 100, 1, clear_with_thin_pen, line_star},
    {"lines_star_256_pen_9", 50, 1, clear_with_wide_pen, line_star},
    {"dashed_grid", 100, 1, clear_with_dashed_pen, dashed_grid},
    {"polygon_star_20_alternate", 100, 1, clear_for_alternate_star, polygon_star},
    {"polygon_star_20_winding", 100, 1, clear_for_winding_star, polygon_star},
    {"pie_chart_12", 100, 1, clear_for_outlined_fills, pie_chart},
    {"round_rects_100", 100, 1, clear_for_outlined_fills, round_rects},
    {"beziers_100", 100, 1, clear_with_thin_pen, beziers},
    {"drawtext_paragraph_wordbreak", 100, 1, prepare_layout_text, wrap_paragraph},
    {"textextent_40_characters", 100, extents_per_sample, prepare_layout_text, measure_line},
    {"get_async_key_state", 100, polls_per_sample, NULL, async_key_state},
    {"get_tick_count", 100, polls_per_sample, NULL, tick_count},
};

/* --- Timing ----------------------------------------------------------------------------------- */

/* Microseconds from a start, on the real clock. Windows' performance counter is one; the layer's
 * follows the headless screen's virtual clock, which stands still while a program draws, so on
 * Linux the harness reads the monotonic clock itself. */
#ifdef _WIN32
static double microseconds_per_tick;

static int start_clock(void) {
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency)) return 1;
    microseconds_per_tick = 1e6 / (double)frequency.QuadPart;
    return 0;
}

static double microseconds_now(void) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart * microseconds_per_tick;
}
#else
static int start_clock(void) {
    return 0;
}

static double microseconds_now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1e6 + (double)now.tv_nsec / 1e3;
}
#endif

static int compare_doubles(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static void pump_messages(void) {
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

static int measure(struct harness* h, const struct primitive* p) {
    double* per_call = malloc(sizeof *per_call * (size_t)p->samples);
    double median;
    int i;
    if (!per_call) return 1;
    pump_messages();
    for (i = 0; i < p->samples; ++i) {
        double start;
        ++h->round;
        if (p->prepare) p->prepare(h);
        start = microseconds_now();
        p->run(h);
        per_call[i] = (microseconds_now() - start) / p->calls_per_sample;
    }
    qsort(per_call, (size_t)p->samples, sizeof *per_call, compare_doubles);
    median = p->samples % 2 ? per_call[p->samples / 2]
                            : (per_call[p->samples / 2 - 1] + per_call[p->samples / 2]) / 2;
    printf("%s %.3f %.3f %d\n", p->name, per_call[0], median, p->samples * p->calls_per_sample);
    fflush(stdout);
    free(per_call);
    return 0;
}

/* --- Pictures --------------------------------------------------------------------------------- */

static uint32_t client_hash(HDC dc) {
    uint32_t hash = 2166136261u;
    int x, y, byte;
    for (y = 0; y < client_height; ++y)
        for (x = 0; x < client_width; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            for (byte = 0; byte < 3; ++byte)
                hash = (hash ^ ((colour >> (8 * byte)) & 0xFF)) * 16777619u;
        }
    return hash;
}

static int write_picture(HDC dc, const char* path) {
    FILE* file = fopen(path, "wb");
    int x, y;
    if (!file) return 1;
    fprintf(file, "P6\n%d %d\n255\n", client_width, client_height);
    for (y = 0; y < client_height; ++y)
        for (x = 0; x < client_width; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            fputc(GetRValue(colour), file);
            fputc(GetGValue(colour), file);
            fputc(GetBValue(colour), file);
        }
    return fclose(file) != 0;
}

/* The sample picture in three steps, each hashed; the last written to `path` when given. */
static int compare_pictures(struct harness* h, const char* path) {
    clear(h);
    draw_fan(h->dc);
    printf("hash fan %08lx\n", (unsigned long)client_hash(h->dc));
    draw_text_line(h->dc);
    printf("hash fan_and_text %08lx\n", (unsigned long)client_hash(h->dc));
    draw_circle_and_fill(h->dc);
    printf("hash scene %08lx\n", (unsigned long)client_hash(h->dc));
    fflush(stdout);
    return path ? write_picture(h->dc, path) : 0;
}

/* --- The window ------------------------------------------------------------------------------- */

static const char class_name[] = "vuro_scene_bench";

static int open_window(struct harness* h) {
    WNDCLASSA window_class;
    RECT outer = {0, 0, client_width, client_height};
    memset(&window_class, 0, sizeof window_class);
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(NULL);
    window_class.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    window_class.lpszClassName = class_name;
    if (!RegisterClassA(&window_class)) return 1;
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    h->window =
        CreateWindowExA(0, class_name, "scene", WS_OVERLAPPEDWINDOW, 0, 0, outer.right - outer.left,
                        outer.bottom - outer.top, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (!h->window) return 1;
    ShowWindow(h->window, SW_SHOW);
    UpdateWindow(h->window);
    pump_messages();
    h->dc = GetDC(h->window);
    return h->dc ? 0 : 1;
}

/* A header for a 32-bit DIB of the given size (negative height: top-down). */
static void dib_header(BITMAPINFO* info, int width, int height) {
    memset(info, 0, sizeof *info);
    info->bmiHeader.biSize = sizeof info->bmiHeader;
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biCompression = BI_RGB;
}

static int make_dibs(struct harness* h) {
    int x, y;
    h->frame = malloc(sizeof *h->frame * client_width * client_height);
    if (!h->frame) return 1;
    for (y = 0; y < client_height; ++y)
        for (x = 0; x < client_width; ++x)
            h->frame[y * client_width + x] =
                (uint32_t)((x & 0xFF) << 16 | (y & 0xFF) << 8 | (x ^ y));
    dib_header(&h->frame_info, client_width, client_height);
    for (y = 0; y < 64; ++y)
        for (x = 0; x < 64; ++x) h->sprite[y * 64 + x] = (uint32_t)(x * 4 << 16 | y * 4);
    dib_header(&h->sprite_info, 64, -64);
    return 0;
}

static int make_objects(struct harness* h) {
    if (make_dibs(h)) return 1;
    h->brushes[0] = CreateSolidBrush(palette[1]);
    h->brushes[1] = CreateSolidBrush(palette[4]);
    h->hatch = CreateHatchBrush(HS_DIAGCROSS, palette[6]);
    h->xor_pen = CreatePen(PS_SOLID, 0, palette[7]);
    h->memory_dc = CreateCompatibleDC(h->dc);
    h->memory_bitmap = CreateCompatibleBitmap(h->dc, client_width, client_height);
    h->text_font = sample_font(150, 21);
    if (!h->brushes[0] || !h->brushes[1] || !h->memory_dc || !h->memory_bitmap || !h->text_font)
        return 1;
    h->memory_first_bitmap = SelectObject(h->memory_dc, h->memory_bitmap);
    SelectObject(h->memory_dc, h->brushes[0]);
    PatBlt(h->memory_dc, 0, 0, client_width, client_height, PATCOPY);
    /* A picture in the half that the stretches read, so that every mode has work to do. */
    SetDIBitsToDevice(h->memory_dc, 0, 0, client_width / 2, client_height / 2, 0, 0, 0,
                      client_height, h->frame, &h->frame_info, DIB_RGB_COLORS);
    return 0;
}

static void close_window(struct harness* h) {
    forget_new_font(h);
    SelectObject(h->dc, GetStockObject(SYSTEM_FONT));
    SelectObject(h->dc, GetStockObject(BLACK_PEN));
    SelectObject(h->dc, GetStockObject(WHITE_BRUSH));
    SelectObject(h->memory_dc, h->memory_first_bitmap);
    SelectObject(h->memory_dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(h->memory_bitmap);
    DeleteDC(h->memory_dc);
    DeleteObject(h->brushes[0]);
    DeleteObject(h->brushes[1]);
    DeleteObject(h->hatch);
    DeleteObject(h->xor_pen);
    DeleteObject(h->text_font);
    free(h->frame);
    ReleaseDC(h->window, h->dc);
    DestroyWindow(h->window);
    UnregisterClassA(class_name, GetModuleHandleA(NULL));
}

int main(int argc, char** argv) {
    struct harness h;
    const char* picture = NULL;
    const char* only = NULL;
    size_t i;
    int status = 0, arg;
    for (arg = 1; arg + 1 < argc; arg += 2) {
        if (strcmp(argv[arg], "--picture") == 0)
            picture = argv[arg + 1];
        else if (strcmp(argv[arg], "--only") == 0)
            only = argv[arg + 1];
        else
            break;
    }
    if (arg != argc) {
        fprintf(stderr, "usage: %s [--picture FILE.ppm] [--only PRIMITIVE]\n", argv[0]);
        return 2;
    }
    memset(&h, 0, sizeof h);
    if (start_clock() || open_window(&h) || make_objects(&h)) {
        fprintf(stderr, "scene: no window to draw on (error %lu)\n", (unsigned long)GetLastError());
        return 1;
    }

    printf("# primitive min_us median_us calls\n");
    for (i = 0; i < sizeof primitives / sizeof primitives[0] && status == 0; ++i)
        if (!only || strcmp(only, primitives[i].name) == 0) status = measure(&h, &primitives[i]);
    if (status == 0 && !only) status = compare_pictures(&h, picture);
    close_window(&h);
    return status;
}
