/* WINMM: the multimedia timer's clock. <windows.h> includes it, as on Windows. */
#ifndef VURO_MMSYSTEM_H
#define VURO_MMSYSTEM_H

#include "winapi/base.h"

typedef UINT MMRESULT;

#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97

VURO_EXTERN_C_BEGIN

DWORD WINAPI timeGetTime(void);
MMRESULT WINAPI timeBeginPeriod(UINT period);
MMRESULT WINAPI timeEndPeriod(UINT period);

VURO_EXTERN_C_END

#endif
