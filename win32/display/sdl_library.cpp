/*
 * Loads SDL2 at run time and fills one table of function pointers, which sdl() hands out.
 * load_sdl() must succeed before a call goes through that table.
 */
#include "display/sdl_library.h"

#include <dlfcn.h>

namespace vuro::display {

namespace {

sdl_calls found{};

template <typename Call> bool find(void* library, const char* name, Call& call, std::string& why) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (!call) why = std::string(sdl_library_name) + " has no " + name;
    return call != nullptr;
}

bool find_all(std::string& why) {
    // Never closed: SDL keeps threads and handlers of its own until the process ends.
    void* library = dlopen(sdl_library_name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        why = std::string("cannot load SDL2: ") + (reason ? reason : sdl_library_name);
        return false;
    }
#define VURO_SDL_FIND(name) find(library, "SDL_" #name, found.name, why)&&
    // Expands to one find() after another joined by &&, so the search stops at the first missing
    // call and `why` names it.
    return VURO_SDL_CALLS(VURO_SDL_FIND) true;
#undef VURO_SDL_FIND
}

} // namespace

bool load_sdl(std::string& why) {
    // Both statics are set on the first call only: a failed load is not tried again, and later
    // callers get the same reason.
    static std::string failure;
    static const bool loaded = find_all(failure);
    why = failure;
    return loaded;
}

const sdl_calls& sdl() {
    return found;
}

} // namespace vuro::display
