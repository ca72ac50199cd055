#include "kernel/module.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace vuro::kernel {

HMODULE program_module() {
    // The conventional load address of a Windows program image; any fixed non-null value works.
    static const HMODULE module = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
    return module;
}

const std::string& program_path() {
    static const std::string& path = *new std::string([] {
        std::string buffer(4096, '\0');
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        buffer.resize(length > 0 ? static_cast<size_t>(length) : 0);
        // Without /proc (the browser), the name the program was started by.
        if (buffer.empty() && program_invocation_name) buffer = program_invocation_name;
        return buffer;
    }());
    return path;
}

namespace {

// The file name part of a path, for matching a module name.
std::string_view base_name(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool names_program(const char* name) {
    std::string_view wanted = base_name(name);
    std::string_view own = base_name(program_path());
    if (wanted == own) return true;
    // Windows appends ".exe" when a module name has no extension; accept the program both ways.
    return wanted.size() == own.size() + 4 && wanted.substr(0, own.size()) == own &&
           strcasecmp(std::string(wanted.substr(own.size())).c_str(), ".exe") == 0;
}

} // namespace

} // namespace vuro::kernel

using vuro::kernel::program_module;
using vuro::kernel::program_path;

extern "C" HMODULE WINAPI GetModuleHandleA(LPCSTR module_name) {
    if (!module_name || vuro::kernel::names_program(module_name)) return program_module();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

extern "C" DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR file_name, DWORD size) {
    if (module && module != program_module()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    const std::string& path = program_path();
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() < size) {
        std::memcpy(file_name, path.c_str(), path.size() + 1);
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(path.size());
    }
    // Too small: the path is cut to size - 1 characters and terminated, and the full size returned.
    std::memcpy(file_name, path.data(), size - 1);
    file_name[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}
