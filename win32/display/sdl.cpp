#include "display/sdl.h"

#include <SDL.h>

namespace vuro::display {

namespace {

class sdl_display final : public display {
  public:
    const char* name() const override { return "sdl"; }

    screen_size screen() const override {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {0, 0};
        return {mode.w, mode.h};
    }
};

} // namespace

std::unique_ptr<display> open_sdl_display() {
    // The program, not SDL, decides what Ctrl+C does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    return std::make_unique<sdl_display>();
}

} // namespace vuro::display
