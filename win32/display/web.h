// The display of the browser build: the screen is a canvas of the page, and the program runs in
// a Web Worker beside it. Presenting composes the screen as the headless screen does
// (display/compose.h) and sends the changed rows to the page, at most once a frame: at the
// worker's next frame after a change, or at once from a drawing call that finds a frame's time
// passed, so a program that never waits is shown as it draws. The page's pointer and keys wait
// in the ring the page shares with the worker, or where it shares none in the worker's queue,
// until taken. Waiting for input yields to the worker's event loop (display/web_page.h), so the
// program's loop runs unchanged; a sleep blocks the worker instead where the page shares its
// input.
#pragma once

#include "display/display.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vuro::display {

class web_display final : public display {
  public:
    explicit web_display(screen_size size);
    const char* name() const override { return "web"; }
    screen_size screen() const override { return size_; }
    void attach(scene& shown) override { scene_ = &shown; }
    void changed(const raster::box& area) override;
    milliseconds now() const override;
    bool poll(input_event& event) override;
    wait_result wait(std::optional<milliseconds> deadline, input_event& event) override;
    // A sleep with a deadline blocks the worker where the page shares its input (see web.cpp).
    wait_result sleep(std::optional<milliseconds> deadline, input_event& event) override;

    // Shows what changed since the last time; called at the worker's next frame after a change.
    void present();
    // A named part of the first window ("@close-button"), for the page's user to aim at.
    part_lookup locate(std::string_view name, raster::point& at) const {
        return scene_ ? scene_->locate(name, at) : part_lookup::not_visible;
    }

  private:
    // Sends rows rows.top to rows.bottom - 1 of the screen as it is now to the page.
    void show(const raster::box& rows);
    // Sends the picture of the first minimized window, or that there is none, when it changed.
    void show_minimized();

    screen_size size_;
    scene* scene_ = nullptr;
    raster::box pending_{};                    // screen area changed and not yet shown
    std::vector<std::uint8_t> rgba_;           // the canvas's pixels as the page takes them
    std::vector<std::uint8_t> minimized_rgba_; // what the page shows of a minimized window
    std::string minimized_title_;
};

// The web display of this process, made on first use with the screen size the page gives.
web_display& web_display_of_page();

} // namespace vuro::display
