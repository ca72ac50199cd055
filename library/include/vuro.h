/* vuro: a drawing window for console programs.
 *
 * init_graphics(0) opens a 640 x 400 window; circle, ellipse, paint and draw_text draw into it in
 * a fixed 16-colour palette. When main returns, the picture stays on view until the user closes
 * the window. Example:
 *
 *     init_graphics(0);
 *     circle(320, 200, 50, 6);
 *     paint(320, 200, 6, 6);
 *     return 0;
 *
 * Units. Coordinates and radii of the drawing calls are logical units of draw_dc. Unless a program
 * changes the mapping of draw_dc, a unit is one pixel of the client area, (0, 0) is its top left
 * corner and y grows downwards. Figures may reach beyond the client area; what lies outside is
 * clipped.
 *
 * Colours. A colour is a palette number (ColorIndex): 0 to 15 are palette entries, and every
 * other value, negative ones included, draws white. It is looked up at the moment of each call.
 *
 * Order of calls. init_graphics comes first. Before it, and after the window and its drawing
 * surface are gone (the viewer ended, or the program destroyed the window itself), the drawing
 * calls draw nothing and the window queries answer 0.
 *
 * Errors. Only open_window reports a status; every other call does nothing where it cannot do
 * its work, and the library prints nothing. On Linux, a program whose display server goes away
 * ends with status 1 and one line on standard error. */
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
 * and draw on draw_dc themselves (retain_picture gives back a mapping or a clip rectangle they
 * set); every other field belongs to the library. The record outlives the window: after the viewer
 * it still holds the handles of the closed window. */
typedef struct LibraryState {
    /* Window and drawing surface. */
    int run_state;          /* a RunState: RUN_DRAWING until the picture is retained */
    HWND hwnd;              /* the drawing window; NULL until opened */
    HDC draw_dc;            /* the client area's DC, kept from opening to the viewer's end */
    PAINTSTRUCT paint_info; /* the paint that draw_dc belongs to; rcPaint: the repaint area */
    int canvas_width;       /* picture width: the client width at opening, again at capture */
    int canvas_height;      /* picture height: the client height at opening, again at capture */

    /* Size limits: outer sizes of the window. */
    int max_width;       /* outer width that shows the whole picture; the maximized width */
    int max_height;      /* outer height that shows the whole picture; the maximized height */
    int max_width_vbar;  /* max_width plus a vertical scroll bar */
    int max_height_hbar; /* max_height plus a horizontal scroll bar */

    /* Retained picture and the settings of draw_dc that capture changes. */
    HDC memory_dc;            /* memory DC holding picture_bitmap while retained */
    HBITMAP picture_bitmap;   /* the retained picture, canvas_width x canvas_height */
    int saved_map_mode;       /* draw_dc's mapping mode at capture, given back at release */
    POINT saved_window_org;   /* draw_dc's window origin at capture (outside MM_TEXT only) */
    SIZE saved_window_ext;    /* draw_dc's window extent at capture (outside MM_TEXT only) */
    POINT saved_viewport_org; /* draw_dc's viewport origin at capture (outside MM_TEXT only) */
    SIZE saved_viewport_ext;  /* draw_dc's viewport extent at capture (outside MM_TEXT only) */
    int saved_clip_kind;      /* GetClipBox's answer at capture; SIMPLEREGION restores the box */
    RECT saved_clip_box;      /* draw_dc's clip box at capture */

    /* Scrolling of the retained picture. */
    int scroll_x;       /* picture column shown at the client area's left edge */
    int scroll_y;       /* picture row shown at the client area's top edge */
    int scroll_range_x; /* largest scroll_x: picture width minus client width, at least 0 */
    int scroll_range_y; /* largest scroll_y: picture height minus client height, at least 0 */
    int hbar_on;        /* 1 while the horizontal scroll bar is in use */
    int vbar_on;        /* 1 while the vertical scroll bar is in use */
    int line_repeat;    /* line steps since the pointer last moved or clicked on the window */

    /* Palette mode: non-zero swaps the bright and dark halves. */
    int palette_swap; /* as set_palette_swap stored it; 0 at start */
} LibraryState;

/* The one instance, with its initial values before main starts. */
extern LibraryState library_state;

/* Geometry queries, in pixels. The screen queries work without a window; the other four answer
 * 0 when there is no window (before opening, or once it is closed). */
int screen_width(void);  /* width of the primary screen */
int screen_height(void); /* height of the primary screen */
int client_width(void);  /* width of the window's client area */
int client_height(void); /* height of the window's client area */
int window_width(void);  /* outer width: frame and any visible scroll bar included */
int window_height(void); /* outer height: frame, caption and any visible scroll bar included */

/* The COLORREF of a colour number in the current palette mode: 0 black, 1 blue, 2 red,
 * 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white at full intensity, 8 dark grey, 9 to 15 the
 * same colours dark; any other number white. Before any call the mode is normal. */
COLORREF palette_color(ColorIndex color);
/* 0 selects the normal palette; any other value swaps 1 to 7 with 9 to 15 (0, 8 and the white
 * of other numbers stay). It applies to later calls only: what is drawn keeps its colours. */
void set_palette_swap(int swap);

/* Opens the drawing window with a client area of width x height pixels, topmost, active and
 * black, without scroll bars; a window that would not fit the screen is cut to it (its client
 * area is then smaller: see canvas_width and canvas_height). 0 when opened. 1 when the window
 * class could not be registered (also on a second call), and then nothing has changed; 1 also
 * when the window or its DC could not be made, and then hwnd or draw_dc is NULL and drawing
 * draws nothing. It registers no viewer: programs call init_graphics instead. */
int open_window(int width, int height);
/* Opens the 640 x 400 window, sets the palette mode (as set_palette_swap), and registers
 * view_at_exit with atexit so that the picture stays on view after main returns. When the
 * window could not be opened no viewer is registered; a second call changes the mode only. */
void init_graphics(int palette_swap);

/* Non-zero copies the client area, at its size of the moment, into picture_bitmap and lets the
 * window drop back among ordinary windows (RUN_RETAINED); draw_dc is then in MM_TEXT without a
 * clip region. 0 goes back to live drawing: topmost again, the picture freed, draw_dc's mapping
 * restored, and its clip box too when that was a rectangle. Each direction does nothing when
 * the library is in its state already. */
void retain_picture(int on);
/* The end-of-program viewer, registered with atexit by init_graphics: captures the picture,
 * keeps it on view (it repaints, scrolls, shrinks and maximizes) until the user closes the
 * window, then releases the picture, ends the paint of draw_dc and unregisters the window
 * class. It does not wait when the program destroyed the window itself. */
void view_at_exit(void);

/* The window procedure of the library's window class; the system calls it. A close request while
 * the program still draws ends the program through exit(0): the viewer then keeps what was drawn
 * on view, and the process ends with status 0 once the window is closed again. */
LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

/* The outline of a circle: centre (x, y), radius r, one pixel wide; the inside is left alone.
 * Both ends count: it spans x - r to x + r and y - r to y + r, 2r + 1 pixels. The radius is not
 * checked: 0 and negative radii are passed on to the platform as they are. */
void circle(int x, int y, int r, ColorIndex color);
/* The outline of an ellipse: centre (x, y), radius rx across and ry down, one pixel wide; it
 * spans x - rx to x + rx and y - ry to y + ry, both ends included. */
void ellipse(int x, int y, int rx, int ry, ColorIndex color);
/* Floods fill_color from (x, y) over every pixel 4-connected to it (a diagonal gap in a border
 * holds), up to pixels of exactly border_color; pixels of other colours are painted over. It
 * paints nothing when (x, y) has the border colour, and a border with a gap lets the fill run
 * out over everything it reaches in the client area. */
void paint(int x, int y, ColorIndex fill_color, ColorIndex border_color);

/* One line of Shift-JIS text (the bytes up to the terminating zero), its top left corner at
 * (x, y), in colour over a transparent background. A character cell is 7 x 15 pixels, in
 * logical units, times x_scale across and y_scale down, truncated toward zero; a double-byte
 * character is two cells wide. When either scale is 0, negative or NaN, both are ignored and
 * the cell is 7 x 7 pixels (the height halved, rounded down). Outside MM_TEXT the cell is further
 * multiplied by canvas_width and canvas_height over the window extent. A NULL string draws nothing.
 * draw_dc keeps its font and background mode; its text colour is left at this colour. */
void draw_text(int x, int y, const char* string, ColorIndex color, double x_scale, double y_scale);

#ifdef __cplusplus
}
#endif

#endif
