/* Linked into a corpus program for the Windows side with -Wl,--wrap=init_graphics: once main has
 * returned, it writes the client area the program drew to the file named by VURO_CAPTURE (a
 * binary PPM) and ends the process, before the library's viewer would wait for the user.
 *
 * exit runs the atexit handlers last registered first, so the handler registered here, after the
 * real init_graphics registered the viewer, runs first. */
#include <vuro.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void __real_init_graphics(int palette_swap);
void __wrap_init_graphics(int palette_swap);

/* The client area as 32-bit pixels, top row first; NULL when there is no window. */
static unsigned char* copy_client(int width, int height) {
    HDC source = library_state.draw_dc;
    BITMAPINFO info = {0};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HDC memory = CreateCompatibleDC(source);
    if (!section || !memory) return NULL;
    HGDIOBJ previous = SelectObject(memory, section);

    /* The program may have left draw_dc in another mapping: copy device pixels. */
    SaveDC(source);
    SetMapMode(source, MM_TEXT);
    SetWindowOrgEx(source, 0, 0, NULL);
    SetViewportOrgEx(source, 0, 0, NULL);
    GdiFlush();
    BOOL copied = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    RestoreDC(source, -1);

    unsigned char* pixels = NULL;
    if (copied && (pixels = malloc((size_t)width * height * 4)) != NULL)
        memcpy(pixels, bits, (size_t)width * height * 4);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(section);
    return pixels;
}

static int write_ppm(const char* path, const unsigned char* pixels, int width, int height) {
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (long i = 0; i < (long)width * height; ++i) {
        const unsigned char* bgrx = pixels + i * 4;
        unsigned char rgb[3] = {bgrx[2], bgrx[1], bgrx[0]};
        fwrite(rgb, 1, 3, file);
    }
    return fclose(file) == 0;
}

static void capture_and_end(void) {
    const char* path = getenv("VURO_CAPTURE");
    int width = library_state.canvas_width, height = library_state.canvas_height;
    unsigned char* pixels = NULL;
    if (path && library_state.draw_dc && width > 0 && height > 0)
        pixels = copy_client(width, height);
    int written = pixels && write_ppm(path, pixels, width, height);
    free(pixels);
    fflush(NULL);
    ExitProcess(written ? 0 : 3);
}

void __wrap_init_graphics(int palette_swap) {
    __real_init_graphics(palette_swap);
    atexit(capture_and_end);
}
