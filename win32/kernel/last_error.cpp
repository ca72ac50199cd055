#include <windows.h>

namespace {
// Each thread has its own, as on Windows: a call on one thread does not change what another
// thread's GetLastError says.
#if defined(__EMSCRIPTEN__)
thread_local DWORD last_error_code = ERROR_SUCCESS;
#else
__thread DWORD last_error_code __attribute__((tls_model("initial-exec"))) = ERROR_SUCCESS;
#endif
} // namespace

extern "C" DWORD WINAPI GetLastError(void) {
    return last_error_code;
}

extern "C" void WINAPI SetLastError(DWORD code) {
    last_error_code = code;
}
