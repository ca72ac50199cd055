// The SDL2 calls of the SDL display, found in libSDL2 when that display is first chosen: a run on
// the headless screen never loads SDL2, nor the audio, Wayland and X libraries that it brings.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

namespace vuro::display {

// Every SDL2 function the display calls, by its name without the SDL_ prefix.
// clang-format off
#define VURO_SDL_CALLS(call) \
    call(CaptureMouse) call(ConvertPixels) call(CreateRGBSurfaceWithFormatFrom) call(CreateWindow) \
    call(DestroyWindow) call(EventState) call(FreeSurface) call(GetCurrentVideoDriver) \
    call(GetDesktopDisplayMode) call(GetDisplayBounds) call(GetError) call(GetKeyboardFocus) call(GetTicks64) \
    call(GetWindowFromID) call(GetWindowID) call(GetWindowSize) call(GetWindowSurface) \
    call(GetWindowWMInfo) call(HideWindow) call(InitSubSystem) call(MinimizeWindow) call(PeepEvents) \
    call(PumpEvents) call(PushEvent) call(QuitSubSystem) call(RaiseWindow) call(RegisterEvents) \
    call(RestoreWindow) call(SetError) call(SetEventFilter) call(SetHint) call(SetHintWithPriority) \
    call(SetWindowAlwaysOnTop) call(SetWindowIcon) call(SetWindowInputFocus) call(SetWindowPosition) call(SetWindowSize) \
    call(SetWindowTitle) call(ShowWindow) call(TLSCleanup) call(UpdateWindowSurface) call(UpdateWindowSurfaceRects) \
    call(WaitEventTimeout) call(WarpMouseGlobal)
// clang-format on

struct sdl_calls {
#define VURO_SDL_MEMBER(name) decltype(&::SDL_##name) name;
    VURO_SDL_CALLS(VURO_SDL_MEMBER)
#undef VURO_SDL_MEMBER
};

// The library's file name: its major version, which keeps these calls as they are.
inline constexpr const char* sdl_library_name = "libSDL2-2.0.so.0";

// Loads SDL2 and finds every call, once; false, with the reason in `why`, when it cannot.
bool load_sdl(std::string& why);

// The calls, once load_sdl() succeeded.
const sdl_calls& sdl();

} // namespace vuro::display
