/* GDI32 text output and font metrics. */
#ifndef VURO_WINAPI_TEXT_H
#define VURO_WINAPI_TEXT_H

#include "gdi.h"

VURO_EXTERN_C_BEGIN

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR string, int count);
BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
/* The string needs no terminator, as count gives its length; the size is in logical units. */
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR string, int count, LPSIZE size);

VURO_EXTERN_C_END

#endif
