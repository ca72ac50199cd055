/*
 * Keeps the program's window classes in one process-wide list and hands out the system cursors.
 * RegisterClassA appends an entry, find_class looks one up and UnregisterClassA erases it. Names
 * compare without regard to case, and a null instance stands for the program's own module. The
 * list gives entries stable addresses, so a pointer from find_class stays good while other classes
 * come and go, until its own entry is erased. The exported calls hold the layer lock; find_class
 * takes none itself.
 */
#include "user/windows/classes.h"
#include "kernel/module.h"
#include "kernel/layer_lock.h"

#include <list>
#include <strings.h>

namespace vuro::user {

namespace {

struct class_table {
    std::list<window_class> classes;
    int next_atom = 0;
};

class_table& table() {
    // Never destroyed: exit handlers still create and destroy windows.
    static class_table& t = *new class_table;
    return t;
}

HINSTANCE module_or_program(HINSTANCE instance) {
    return instance ? instance : kernel::program_module();
}

std::list<window_class>::iterator find_exact(const char* name, HINSTANCE instance) {
    auto& classes = table().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->instance == instance && strcasecmp(it->name.c_str(), name) == 0) return it;
    return classes.end();
}

// Class names given as atoms are not supported; they would be small integers, not pointers.
bool real_name(const char* name) {
    return reinterpret_cast<std::uintptr_t>(name) > 0xffff;
}

constexpr ATOM first_atom = 0xC000;
constexpr WORD first_cursor = 32512; // IDC_ARROW
constexpr WORD last_cursor = 32651;  // IDC_HELP

} // namespace

// Falls back to the earliest registered class of that name from whichever module when the instance
// has none of its own.
window_class* find_class(const char* name, HINSTANCE instance) {
    if (!real_name(name)) return nullptr;
    auto& classes = table().classes;
    auto exact = find_exact(name, module_or_program(instance));
    if (exact != classes.end()) return &*exact;
    for (auto& c : classes)
        if (strcasecmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

} // namespace vuro::user

using namespace vuro::user;

extern "C" ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    const vuro::layer_lock::guard in_call;
    if (!wc || !real_name(wc->lpszClassName) || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HINSTANCE instance = module_or_program(wc->hInstance);
    auto& classes = table().classes;
    // The same name may be registered once per instance, so only an exact pair counts as a
    // duplicate.
    if (find_exact(wc->lpszClassName, instance) != classes.end()) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    window_class c;
    c.name = wc->lpszClassName;
    c.instance = instance;
    c.style = wc->style;
    c.procedure = wc->lpfnWndProc;
    c.background = wc->hbrBackground;
    c.cursor = wc->hCursor;
    // The counter only grows, so unregistering a class does not free its atom for the next one:
    // the first three are 0xC000, 0xC001 and 0xC002.
    c.atom = static_cast<ATOM>(first_atom + table().next_atom++);
    classes.push_back(c);
    return c.atom;
}

extern "C" BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE instance) {
    const vuro::layer_lock::guard in_call;
    auto& classes = table().classes;
    auto found = real_name(name) ? find_exact(name, module_or_program(instance)) : classes.end();
    if (found == classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Erasing would leave pointers to this entry dangling, so a class with windows stays.
    if (found->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    classes.erase(found);
    return TRUE;
}

extern "C" HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    const vuro::layer_lock::guard in_call;
    auto id = reinterpret_cast<std::uintptr_t>(name);
    // Only the system's own cursors exist: programs carry no cursor resources here.
    if (instance || id < first_cursor || id > last_cursor) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // The id fits in the low 16 bits, so the handle keeps it readable: 32512 (0x7f00) gives
    // 0x7f007f00.
    return reinterpret_cast<HCURSOR>(0x7f000000u | id);
}
