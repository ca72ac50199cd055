/* vuro: a drawing window for console programs.
 *
 * init_graphics(0) opens a 640 x 400 window; circle, ellipse, paint and draw_text draw into it in
 * a fixed 16-colour palette. When main returns, the picture stays on view until the user closes
 * the window. */
#ifndef VURO_H
#define VURO_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's run state, held in LibraryState.run_state. */
typedef int RunState;
enum {
    RUN_VIEWING = 0,  /* the end-of-program viewer runs its message loop */
    RUN_DRAWING = 1,  /* the program draws live into the window (initial) */
    RUN_RETAINED = 2, /* the picture is captured into picture_bitmap */
};

/* A colour number: 0 to 15 are palette entries, every other value means white. */
typedef int ColorIndex;

/* Everything the library knows. Programs may read hwnd, draw_dc, canvas_width and canvas_height
 * and draw on draw_dc themselves; every other field belongs to the library. */
typedef struct LibraryState {
    /* Window and drawing surface. */
    int run_state;
    HWND hwnd;
    HDC draw_dc;
    PAINTSTRUCT paint_info;
    int canvas_width;
    int canvas_height;

    /* Size limits: outer sizes of the window. */
    int max_width;
    int max_height;
    int max_width_vbar;
    int max_height_hbar;

    /* Retained picture and the settings of draw_dc that capture changes. */
    HDC memory_dc;
    HBITMAP picture_bitmap;
    int saved_map_mode;
    POINT saved_window_org;
    SIZE saved_window_ext;
    POINT saved_viewport_org;
    SIZE saved_viewport_ext;
    int saved_clip_kind;
    RECT saved_clip_box;

    /* Scrolling of the retained picture. */
    int scroll_x;
    int scroll_y;
    int scroll_range_x;
    int scroll_range_y;
    int hbar_on;
    int vbar_on;
    int line_repeat;

    /* Palette mode: non-zero swaps the bright and dark halves. */
    int palette_swap;
} LibraryState;

/* The one instance, with its initial values before main starts. */
extern LibraryState library_state;

/* Geometry queries, in pixels. */
int screen_width(void);
int screen_height(void);
int client_width(void);
int client_height(void);
int window_width(void);
int window_height(void);

/* Palette. */
COLORREF palette_color(ColorIndex color);
void set_palette_swap(int swap);

/* Opening the window: 0 when opened, 1 when the window class could not be registered. */
int open_window(int width, int height);
void init_graphics(int palette_swap);

/* The retained picture: non-zero captures the window's picture, 0 releases it. */
void retain_picture(int on);
/* The end-of-program viewer, registered with atexit by init_graphics. */
void view_at_exit(void);

/* The window procedure of the library's window class. */
LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

/* Figures and fill, in logical units of draw_dc. */
void circle(int x, int y, int r, ColorIndex color);
void ellipse(int x, int y, int rx, int ry, ColorIndex color);
void paint(int x, int y, ColorIndex fill_color, ColorIndex border_color);

/* One line of Shift-JIS text at (x, y), scaled from a 7 x 15 cell. */
void draw_text(int x, int y, const char* string, ColorIndex color, double x_scale, double y_scale);

#ifdef __cplusplus
}
#endif

#endif
