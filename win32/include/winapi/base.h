/* Win32 base types, structures, constants and macros, with their documented values. */
#ifndef VURO_WINAPI_BASE_H
#define VURO_WINAPI_BASE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* Opens a brace that VURO_EXTERN_C_END closes, so the two must be used in pairs. C linkage gives C
   and C++ callers the same symbol names. */
#define VURO_EXTERN_C_BEGIN extern "C" {
#define VURO_EXTERN_C_END }
#else
#define VURO_EXTERN_C_BEGIN
#define VURO_EXTERN_C_END
#endif

#define WINAPI
#define WINAPIV
#define CALLBACK
#define APIENTRY

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
/* Counts the terminating null, which leaves 259 characters for the path itself. */
#define MAX_PATH 260

/* An int, so any nonzero value means true; test against FALSE rather than for equality with TRUE. */
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
/* Fixed at 32 bits, as is LONG: a plain long has 64 bits on many 64-bit systems and would change
   the layout of the structures below. */
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int64_t LONGLONG;
typedef uint32_t ULONG;
typedef uint64_t ULONGLONG;
typedef int INT;
typedef float FLOAT;
typedef unsigned int UINT;
typedef char CHAR;
typedef short SHORT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef int* LPINT;
typedef BYTE* PBYTE;
typedef void* HANDLE;

/* Gives each handle kind its own pointer type, so that the compiler rejects an HPEN where an
   HBRUSH is expected. */
#define VURO_DECLARE_HANDLE(name)                                                                  \
    struct name##__ {                                                                              \
        int unused;                                                                                \
    };                                                                                             \
    typedef struct name##__* name

VURO_DECLARE_HANDLE(HWND);
VURO_DECLARE_HANDLE(HINSTANCE);
VURO_DECLARE_HANDLE(HDC);
VURO_DECLARE_HANDLE(HMENU);
VURO_DECLARE_HANDLE(HICON);
VURO_DECLARE_HANDLE(HPEN);
VURO_DECLARE_HANDLE(HBRUSH);
VURO_DECLARE_HANDLE(HFONT);
VURO_DECLARE_HANDLE(HBITMAP);
VURO_DECLARE_HANDLE(HRGN);
VURO_DECLARE_HANDLE(HPALETTE);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
/* Any object handle converts to void* implicitly; in C++ the way back needs a cast. */
typedef void* HGDIOBJ;

/* Going through LONG_PTR widens -1 to the size of a pointer, so that all bits are set on 64-bit
   systems too. */
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

/* By Win32 convention `right` and `bottom` lie just outside the area, so the width is right - left
   with no 1 added. */
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

/* A 64-bit value, whole or as its two halves (the unnamed member is a GNU extension in C++). */
typedef union _LARGE_INTEGER {
    /* The low half comes first, which matches QuadPart on a little-endian machine. */
    __extension__ struct {
        DWORD LowPart;
        LONG HighPart;
    };
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

/* The halves come back unsigned: a coordinate of -1 packed into a word reads as 65535 until it is
   cast to short. */
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
/* The low byte is the first argument: MAKEWORD(0x34, 0x12) is 0x1234. */
#define MAKEWORD(a, b)                                                                             \
    ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
/* Both halves are masked to 16 bits first, so a negative low half cannot spill its sign into the
   high one. MAKELONG(0x5678, 0x1234) is 0x12345678. */
#define MAKELONG(a, b)                                                                             \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff)))     \
                                                      << 16))
/* The DWORD cast stops sign extension: MAKELONG(0, 0x8000) is a negative LONG, and widening it
   directly would set the upper 32 bits of a 64-bit WPARAM. */
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

/* Red is in the low byte: RGB(0x11, 0x22, 0x33) is 0x00332211, the reverse of the byte order in
   RGBQUAD. */
#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

/* Error codes (GetLastError). */
#define ERROR_SUCCESS 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_NOACCESS 998L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_NO_SCROLLBARS 1447L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_NOT_ENOUGH_QUOTA 1816L

/* The larger and the smaller of two values, as macros: each argument may be evaluated twice. C++
 * programs, and those that define NOMINMAX, go without them, so that they never hide std::max
 * and std::min. */
#if !defined(NOMINMAX) && !defined(__cplusplus)
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

#endif
