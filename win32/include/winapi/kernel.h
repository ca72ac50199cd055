/* KERNEL32: module, console and error state, the performance counter. */
#ifndef VURO_WINAPI_KERNEL_H
#define VURO_WINAPI_KERNEL_H

#include "base.h"

/* These are selectors for GetStdHandle, not handles; the cast wraps -10 to 0xFFFFFFF6. */
#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)

VURO_EXTERN_C_BEGIN

DWORD WINAPI GetLastError(void);
/* Set 0 before a call whose 0 result may be valid, to tell it from failure. */
void WINAPI SetLastError(DWORD code);

HMODULE WINAPI GetModuleHandleA(LPCSTR module_name);
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR file_name, DWORD size);

HANDLE WINAPI GetStdHandle(DWORD std_handle);
BOOL WINAPI FlushConsoleInputBuffer(HANDLE console_input);

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
/* Counts per second: divide a difference of two counts by it. */
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

VURO_EXTERN_C_END

#endif
