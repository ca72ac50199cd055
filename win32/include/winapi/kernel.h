/* KERNEL32: module, console and error state, the performance counter, waiting and the clocks. */
#ifndef VURO_WINAPI_KERNEL_H
#define VURO_WINAPI_KERNEL_H

#include "base.h"

#include <string.h>

#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)

#define INFINITE 0xFFFFFFFF
#define WAIT_IO_COMPLETION 0x000000C0L

/* A moment of the calendar: wDayOfWeek 0 is Sunday, wMonth 1 is January. */
typedef struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

/* Memory blocks: the C library's calls under their Win32 names. */
#define ZeroMemory(destination, length) memset((destination), 0, (length))
#define CopyMemory(destination, source, length) memcpy((destination), (source), (length))
#define MoveMemory(destination, source, length) memmove((destination), (source), (length))
#define FillMemory(destination, length, fill) memset((destination), (fill), (length))

/* Clears a block through volatile stores, which the compiler may not leave out even when the
 * block is never read again (a password buffer before it goes out of scope). */
static inline PVOID vuro_secure_zero_memory(PVOID destination, size_t length) {
    volatile char* byte = (volatile char*)destination;
    while (length--) *byte++ = 0;
    return destination;
}
#define SecureZeroMemory(destination, length) vuro_secure_zero_memory((destination), (length))

VURO_EXTERN_C_BEGIN

DWORD WINAPI GetLastError(void);
/* Set 0 before a call whose 0 result may be valid, to tell it from failure. */
void WINAPI SetLastError(DWORD code);

HMODULE WINAPI GetModuleHandleA(LPCSTR module_name);
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR file_name, DWORD size);

HANDLE WINAPI GetStdHandle(DWORD std_handle);
BOOL WINAPI FlushConsoleInputBuffer(HANDLE console_input);

/* number * numerator / denominator through a 64-bit product, rounded half away from zero; -1
 * when the denominator is 0 or the result does not fit. */
int WINAPI MulDiv(int number, int numerator, int denominator);

/* Strings of the ANSI code page. */
int WINAPI lstrlenA(LPCSTR text);
LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source);
LPSTR WINAPI lstrcatA(LPSTR destination, LPCSTR source);

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
/* Counts per second: divide a difference of two counts by it. */
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

void WINAPI Sleep(DWORD milliseconds);
DWORD WINAPI SleepEx(DWORD milliseconds, BOOL alertable);
DWORD WINAPI GetTickCount(void);
ULONGLONG WINAPI GetTickCount64(void);
void WINAPI GetLocalTime(LPSYSTEMTIME time);
void WINAPI GetSystemTime(LPSYSTEMTIME time);

VURO_EXTERN_C_END

#endif
