/* A small Win32 program for the window manager's end-to-end tests: one class, one window made
 * topmost and shown, a BeginPaint DC kept open, an ellipse drawn into it, and a message loop
 * that ends when the window is closed. */
#include <windows.h>

/* Takes one window from registration to unregistration. WM_SIZE reaches the procedure while main
   shows the window, so both scroll bars are already hidden when main draws. The ellipse goes
   through a DC obtained outside WM_PAINT, after which the loop runs until WM_CLOSE destroys the
   window and posts the quit message. */
static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_SIZE:
        ShowScrollBar(window, SB_HORZ, FALSE);
        ShowScrollBar(window, SB_VERT, FALSE);
        return 0;
    case WM_PAINT:
        /* Validating stops further WM_PAINT messages for the same area. Nothing is drawn here, as
           main draws the picture once. */
        ValidateRect(window, NULL);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

int main(void) {
    WNDCLASSA wc = {0};
    RECT outer = {0, 0, 640, 400};
    char title[MAX_PATH];
    HWND window;
    PAINTSTRUCT paint;
    HDC dc;
    HPEN pen;
    MSG message;

    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "probe_window";
    if (!RegisterClassA(&wc)) return 1;

    /* AdjustWindowRect leaves room for the frame and caption but not for scroll bars, so the
       client is 640 x 400 only once WM_SIZE has hidden them. */
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, FALSE);
    GetModuleFileNameA(NULL, title, sizeof title);
    window =
        CreateWindowExA(0, "probe_window", title, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL,
                        CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                        outer.bottom - outer.top, NULL, NULL, wc.hInstance, NULL);
    if (!window) return 1;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(window, SW_SHOWDEFAULT);

    dc = BeginPaint(window, &paint);
    pen = CreatePen(PS_SOLID, 0, RGB(255, 255, 0));
    SelectObject(dc, pen);
    /* Keeps the ellipse's inside unfilled. */
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 120, 50, 520, 350);

    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    EndPaint(window, &paint);
    DeleteObject(pen);
    UnregisterClassA("probe_window", wc.hInstance);
    return (int)message.wParam;
}
