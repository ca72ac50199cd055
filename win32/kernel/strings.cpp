// The kernel's string calls of the ANSI code page: lengths and copies in bytes, up to the NUL.
#include <windows.h>

#include <cstring>

// A null string has no characters.
extern "C" int WINAPI lstrlenA(LPCSTR text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

// Null for a null destination or source, which then stays as it was.
extern "C" LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source) {
    if (!destination || !source) return nullptr;
    return std::strcpy(destination, source);
}

extern "C" LPSTR WINAPI lstrcatA(LPSTR destination, LPCSTR source) {
    if (!destination || !source) return nullptr;
    return std::strcat(destination, source);
}
