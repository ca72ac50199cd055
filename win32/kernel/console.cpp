#include <windows.h>

#include <termios.h>
#include <unistd.h>

namespace {

// Console handles are small tokens that name the three standard streams.
constexpr uintptr_t first_std_handle = 0x10;

HANDLE handle_of_stream(int fd) {
    return reinterpret_cast<HANDLE>(first_std_handle + fd);
}

int stream_of_handle(HANDLE handle) {
    auto value = reinterpret_cast<uintptr_t>(handle);
    if (value < first_std_handle || value > first_std_handle + STDERR_FILENO) return -1;
    return static_cast<int>(value - first_std_handle);
}

} // namespace

extern "C" HANDLE WINAPI GetStdHandle(DWORD std_handle) {
    switch (std_handle) {
    case STD_INPUT_HANDLE:
        return handle_of_stream(STDIN_FILENO);
    case STD_OUTPUT_HANDLE:
        return handle_of_stream(STDOUT_FILENO);
    case STD_ERROR_HANDLE:
        return handle_of_stream(STDERR_FILENO);
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_HANDLE_VALUE;
    }
}

// Discards what has been typed but not yet read, when standard input is a terminal. Redirected
// input is a file or pipe whose contents are data, not typing: it is left alone.
extern "C" BOOL WINAPI FlushConsoleInputBuffer(HANDLE console_input) {
    if (stream_of_handle(console_input) != STDIN_FILENO) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
#if !defined(__EMSCRIPTEN__) // the browser's standard input is the page's field, with no flush
    if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
#endif
    return TRUE;
}
