/* A Win32 program for the SDL display's tests: one window at a fixed place with a known picture,
 * and a message loop that ends with status 0 when the window is closed. It prints "shown" once
 * the window is on the screen and one line per mouse message of the client area. Given
 * "drawing", it keeps drawing between messages and never waits for input. Given "retitle", each
 * click in the client area sets the window's text to the next of `titles`. Given "cursor X Y", it
 * puts the pointer at the screen point (X, Y) once the window is shown and prints where
 * GetCursorPos then finds it. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* In code page 1252: "Café € 1°"; then UTF-8 bytes, which the caption shows as their character;
 * then nothing; then 10 MB of euro signs (0x80), made in main. */
static const char* titles[] = {"Caf\xE9 \x80 1\xB0", "na\xC3\xAFve", "", NULL};
static int retitle = 0;
static int titles_set = 0;

static void draw_picture(HDC dc) {
    RECT band = {10, 10, 110, 60};
    HBRUSH red = CreateSolidBrush(RGB(220, 30, 40));
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 255, 0));
    FillRect(dc, &band, red);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Ellipse(dc, 60, 40, 260, 160);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(red);
}

static void print_mouse(const char* name, LPARAM lparam) {
    printf("%s %d,%d\n", name, (int)(short)LOWORD(lparam), (int)(short)HIWORD(lparam));
    fflush(stdout);
}

static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    PAINTSTRUCT paint;
    switch (message) {
    case WM_PAINT:
        draw_picture(BeginPaint(window, &paint));
        EndPaint(window, &paint);
        return 0;
    case WM_MOUSEMOVE:
        print_mouse("move", lparam);
        return 0;
    case WM_LBUTTONDOWN:
        print_mouse("down", lparam);
        if (retitle && titles_set < (int)(sizeof titles / sizeof titles[0]))
            SetWindowTextA(window, titles[titles_set++]);
        return 0;
    case WM_LBUTTONUP:
        print_mouse("up", lparam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

/* One more ellipse of a changing colour, drawn straight onto the window. */
static void draw_more(HWND window, int step) {
    HDC dc = GetDC(window);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(step * 7 % 256, step * 13 % 256, 200));
    HGDIOBJ old = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 150 - step % 100, 100 - step % 80, 150 + step % 100, 100 + step % 80);
    SelectObject(dc, old);
    DeleteObject(pen);
    ReleaseDC(window, dc);
}

static int run_drawing(HWND window) {
    MSG message;
    int step = 0;
    for (;;) {
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return (int)message.wParam;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        draw_more(window, ++step);
    }
}

int main(int argc, char** argv) {
    WNDCLASSA wc = {0};
    HWND window;
    MSG message;

    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
    wc.lpszClassName = "sdl_window";
    if (!RegisterClassA(&wc)) return 1;
    window = CreateWindowExA(0, "sdl_window", "sdl_window", WS_OVERLAPPEDWINDOW, 40, 30, 320, 240,
                             NULL, NULL, wc.hInstance, NULL);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    printf("shown\n");
    fflush(stdout);

    if (argc > 1 && strcmp(argv[1], "drawing") == 0) return run_drawing(window);
    if (argc > 3 && strcmp(argv[1], "cursor") == 0) {
        POINT at;
        if (!SetCursorPos(atoi(argv[2]), atoi(argv[3])) || !GetCursorPos(&at)) return 1;
        printf("cursor %ld,%ld\n", (long)at.x, (long)at.y);
        fflush(stdout);
    }
    retitle = argc > 1 && strcmp(argv[1], "retitle") == 0;
    if (retitle) {
        const size_t long_title = 10 * 1000 * 1000;
        char* euros = malloc(long_title + 1);
        if (!euros) return 1;
        memset(euros, 0x80, long_title);
        euros[long_title] = 0;
        titles[3] = euros;
    }
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
