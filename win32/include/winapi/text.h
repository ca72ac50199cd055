/* GDI32 text output and font metrics. */
#ifndef VURO_WINAPI_TEXT_H
#define VURO_WINAPI_TEXT_H

#include "gdi.h"

/* Declarations for drawing strings into a device context and for measuring them with the font
   selected there; strings travel with an explicit count, so they need not end in a NUL. */
VURO_EXTERN_C_BEGIN

/* ExtTextOutA options */
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR string, int count);
BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR string,
                        UINT count, const INT* advances);
BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
int WINAPI GetTextCharset(HDC dc);
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR string, int count, LPSIZE size);
/* fit receives how many characters stay within max_extent, and extents the running width after
   each one. */
BOOL WINAPI GetTextExtentExPointA(HDC dc, LPCSTR string, int count, int max_extent, LPINT fit,
                                  LPINT extents, LPSIZE size);
BOOL WINAPI GetCharWidth32A(HDC dc, UINT first, UINT last, LPINT widths);
int WINAPI SetTextCharacterExtra(HDC dc, int extra);
int WINAPI GetTextCharacterExtra(HDC dc);

VURO_EXTERN_C_END

#endif
