#include <windows.h>

namespace {
// One thread, so one slot.
DWORD last_error_code = ERROR_SUCCESS;
} // namespace

extern "C" DWORD WINAPI GetLastError(void) {
    return last_error_code;
}

extern "C" void WINAPI SetLastError(DWORD code) {
    last_error_code = code;
}
