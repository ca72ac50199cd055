#include "display/sdl.h"
#include "display/sdl_connection.h"
#include "display/sdl_input.h"
#include "display/sdl_pacing.h"
#include "display/sdl_windows.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <limits>

namespace vuro::display {

namespace {

// SDL's video, opened before the display is made, closes after its windows are gone.
struct video_subsystem {
    video_subsystem() = default;
    video_subsystem(const video_subsystem&) = delete;
    video_subsystem& operator=(const video_subsystem&) = delete;
    ~video_subsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// Presents the layers as SDL windows and reads their input. Changes are presented while the
// program draws, paced, and at once before it waits for input.
class sdl_display final : public display {
  public:
    const char* name() const override { return "sdl"; }
    screen_size screen() const override;
    void attach(scene& shown) override { scene_ = &shown; }
    void changed(const raster::box& area) override;
    milliseconds now() const override { return SDL_GetTicks64(); }
    bool poll(input_event& event) override;
    wait_result wait(std::optional<milliseconds> deadline, input_event& event) override;

  private:
    void present_if_due();
    void present();
    void take(const SDL_Event& event);
    bool next(input_event& event);

    video_subsystem video_;
    scene* scene_ = nullptr;
    sdl_windows windows_;
    sdl_input input_;
    present_pacing pacing_;
    raster::box dirty_{};
    std::deque<input_event> pending_;
};

screen_size sdl_display::screen() const {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {0, 0};
    return {mode.w, mode.h};
}

void sdl_display::changed(const raster::box& area) {
    dirty_ = dirty_.united(area);
    auto now = present_pacing::clock::now();
    pacing_.changed(now);
    if (pacing_.due(now)) present();
}

void sdl_display::present_if_due() {
    if (pacing_.due(present_pacing::clock::now())) present();
}

void sdl_display::present() {
    auto started = present_pacing::clock::now();
    if (scene_) windows_.show(scene_->layers(), dynamic_cast<layer_states*>(scene_), dirty_);
    dirty_ = {};
    pacing_.presented(started, present_pacing::clock::now());
}

void sdl_display::take(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        windows_.expose(event.window.windowID);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        windows_.minimized_on_desktop(event.window.windowID);
    if (auto input = input_.translate(event, windows_)) pending_.push_back(*input);
}

bool sdl_display::next(input_event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

bool sdl_display::poll(input_event& event) {
    present_if_due();
    SDL_PumpEvents();
    SDL_Event sdl_event;
    // One at a time: an X event that SDL hands over lives only until the next is taken.
    while (SDL_PeepEvents(&sdl_event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        take(sdl_event);
    return next(event);
}

wait_result sdl_display::wait(std::optional<milliseconds> deadline, input_event& event) {
    if (pacing_.pending()) present();
    for (;;) {
        if (next(event)) return wait_result::input;
        auto time = now();
        if (deadline && time >= *deadline) return wait_result::deadline;
        int timeout = -1;
        if (deadline)
            timeout = static_cast<int>(
                std::min<milliseconds>(*deadline - time, std::numeric_limits<int>::max()));
        SDL_Event sdl_event;
        if (SDL_WaitEventTimeout(&sdl_event, timeout)) take(sdl_event);
    }
}

} // namespace

std::unique_ptr<display> open_sdl_display() {
    if (!connect_sdl_video()) return nullptr;
    return std::make_unique<sdl_display>();
}

} // namespace vuro::display
