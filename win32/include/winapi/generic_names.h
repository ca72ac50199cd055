/* The names programs write without the A or W ending. Without UNICODE defined they stand for the
 * ANSI forms, the only ones this subset has, exactly as on Windows; with UNICODE they are left
 * undefined, since the wide forms do not exist here. */
#ifndef VURO_WINAPI_GENERIC_NAMES_H
#define VURO_WINAPI_GENERIC_NAMES_H

#ifndef UNICODE

/* Characters and strings. */
typedef CHAR TCHAR;
typedef LPSTR LPTSTR;
typedef LPCSTR LPCTSTR;
#define TEXT(quote) quote

/* Structures. */
typedef CREATESTRUCTA CREATESTRUCT;
typedef LPCREATESTRUCTA LPCREATESTRUCT;
typedef LOGFONTA LOGFONT;
typedef PLOGFONTA PLOGFONT;
typedef LPLOGFONTA LPLOGFONT;
typedef TEXTMETRICA TEXTMETRIC;
typedef LPTEXTMETRICA LPTEXTMETRIC;
typedef WNDCLASSA WNDCLASS;
typedef PWNDCLASSA PWNDCLASS;
typedef LPWNDCLASSA LPWNDCLASS;

/* Resources. */
#define MAKEINTRESOURCE MAKEINTRESOURCEA

/* Kernel. */
#define GetModuleFileName GetModuleFileNameA
#define GetModuleHandle GetModuleHandleA
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcat lstrcatA

/* GDI and text. */
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define GetObject GetObjectA
#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define DrawText DrawTextA
#define wsprintf wsprintfA
#define wvsprintf wvsprintfA
#define TabbedTextOut TabbedTextOutA
#define GetTabbedTextExtent GetTabbedTextExtentA
#define GetTextMetrics GetTextMetricsA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentExPoint GetTextExtentExPointA
#define GetCharWidth32 GetCharWidth32A

/* Windows and messages. */
#define RegisterClass RegisterClassA
#define UnregisterClass UnregisterClassA
#define CreateWindow CreateWindowA
#define CreateWindowEx CreateWindowExA
#define DefWindowProc DefWindowProcA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define GetWindowLong GetWindowLongA
#define LoadCursor LoadCursorA
#define LoadImage LoadImageA
#define MessageBox MessageBoxA

#endif /* UNICODE */

#endif
