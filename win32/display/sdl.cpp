#include "display/sdl.h"
#include "display/sdl_connection.h"
#include "display/sdl_input.h"
#include "display/sdl_pacing.h"
#include "display/sdl_scale.h"
#include "display/sdl_windows.h"
#include "display/sdl_library.h"
#include "display/x_desktop.h"
#include "kernel/diagnostics.h"
#include "kernel/layer_lock.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace vuro::display {

namespace {

// The X window that an X server's DestroyNotify tells of.
std::optional<unsigned long> destroyed_window(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) return std::nullopt;
    return x.xdestroywindow.window;
}

input_event restore_request(Uint32 timestamp) {
    input_event event;
    event.what = input_event::kind::restore_request;
    event.time = timestamp;
    return event;
}

// Presents the layers as SDL windows and reads their input, on a thread of its own that makes
// every SDL call: what the program draws reaches the screen within a frame even while the program
// then computes, sleeps or reads its console. Changes are presented paced while the program draws,
// and at once when it waits for input.
class sdl_display final : public display {
  public:
    sdl_display();
    ~sdl_display() override;
    // Whether SDL's video opened on the display thread; why not, when not.
    bool started(std::string& why);

    const char* name() const override { return "sdl"; }
    screen_size screen() const override;
    void attach(scene& shown) override;
    void changed(const raster::box& area) override;
    milliseconds now() const override { return sdl().GetTicks64(); }
    std::uint64_t frames_shown() const override { return frames_shown_.load(); }
    bool poll(input_event& event) override;
    bool catch_up(input_event& event) override;
    wait_result wait(std::optional<milliseconds> deadline, input_event& event) override;
    void warp_pointer(raster::point at) override;

  private:
    enum class phase { starting, running, failed };

    void run();
    void serve();
    int until_due();
    void present();
    void take_events();
    void take(const SDL_Event& event);
    void catch_up_if_asked();
    void warp_if_asked();
    void queue(const input_event& input);
    bool next(input_event& event);
    void wake();

    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> frames_shown_{0};

    // Shared with the program's thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable news_; // the display started, or input arrived
    phase phase_ = phase::starting;
    std::string failure_;
    screen_size screen_{};
    scene* scene_ = nullptr;
    present_pacing pacing_;
    bool present_now_ = false;
    raster::box dirty_{};
    std::deque<input_event> pending_;
    Uint32 wake_event_ = 0;
    // Catch-ups the program asked for, and the last one done.
    std::uint64_t catch_ups_asked_ = 0;
    std::uint64_t catch_ups_done_ = 0;
    // The latest point SetCursorPos asked for, until the pointer is there; meanwhile pointer
    // motion is dropped.
    std::optional<raster::point> warp_asked_;

    // The display thread's own.
    std::optional<sdl_windows> windows_;
    std::optional<sdl_input> input_;
};

sdl_display::sdl_display() {
    layer_lock::share(true);
    thread_ = std::thread([this] { run(); });
}

sdl_display::~sdl_display() {
    stopping_ = true;
    layer_lock::wake_waiters();
    wake();
    thread_.join();
    layer_lock::share(false);
}

bool sdl_display::started(std::string& why) {
    std::unique_lock held(mutex_);
    news_.wait(held, [&] { return phase_ != phase::starting; });
    why = failure_;
    return phase_ == phase::running;
}

void sdl_display::run() {
    bool connected = connect_sdl_video();
    {
        std::lock_guard held(mutex_);
        if (connected) {
            const int scale = desktop_scale();
            windows_.emplace(scale);
            input_.emplace();
            wake_event_ = sdl().RegisterEvents(1);
            SDL_DisplayMode mode{};
            if (sdl().GetDesktopDisplayMode(0, &mode) == 0)
                screen_ = {mode.w / scale, mode.h / scale};
        } else {
            failure_ = sdl().GetError();
        }
        phase_ = connected ? phase::running : phase::failed;
    }
    news_.notify_all();
    if (connected) {
        serve();
        windows_.reset();
        input_.reset();
        sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }
    // SDL frees what it keeps per thread (its error message) only for threads it made itself.
    sdl().TLSCleanup();
}

void sdl_display::serve() {
    while (!stopping_) {
        sdl().WaitEventTimeout(nullptr, until_due());
        take_events();
        catch_up_if_asked();
        warp_if_asked();
        if (until_due() == 0) present();
    }
}

void sdl_display::take_events() {
    sdl().PumpEvents();
    SDL_Event event;
    // One at a time: an X event that SDL hands over lives only until the next is taken.
    while (sdl().PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        take(event);
}

// A round trip to the X server: every event it had when the program asked is read after it.
void sdl_display::catch_up_if_asked() {
    std::uint64_t asked;
    {
        std::lock_guard held(mutex_);
        asked = catch_ups_asked_;
        if (asked == catch_ups_done_) return;
    }
    sync_with_server(windows_->any_window());
    take_events();
    {
        std::lock_guard held(mutex_);
        catch_ups_done_ = asked;
    }
    news_.notify_all();
}

// The pointer motion that the X server made before the warp is read first and dropped with
// the rest (queue): the pointer is where the program put it.
void sdl_display::warp_if_asked() {
    {
        std::lock_guard held(mutex_);
        if (!warp_asked_) return;
    }
    sync_with_server(windows_->any_window());
    take_events();
    std::optional<raster::point> at;
    {
        std::lock_guard held(mutex_);
        at = std::exchange(warp_asked_, std::nullopt);
    }
    const int scale = windows_->scale();
    sdl().WarpMouseGlobal(at->x * scale, at->y * scale);
    input_->placed_at(*at);
}

// Milliseconds until pending changes are due on the screen: 0 now, -1 when nothing is pending.
int sdl_display::until_due() {
    std::lock_guard held(mutex_);
    if (!pacing_.pending()) return -1;
    auto now = present_pacing::clock::now();
    if (present_now_ || pacing_.due(now)) return 0;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(pacing_.due_at() - now).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 1, std::numeric_limits<int>::max()));
}

void sdl_display::present() {
    layer_lock::turn windows_stand_still(stopping_);
    if (!windows_stand_still) return;
    auto started = present_pacing::clock::now();
    raster::box dirty;
    scene* shown;
    {
        std::lock_guard held(mutex_);
        dirty = std::exchange(dirty_, raster::box{});
        present_now_ = false;
        shown = scene_;
    }
    if (shown) windows_->show(*shown, dirty);
    if (shown && !dirty.empty()) ++frames_shown_;
    std::lock_guard held(mutex_);
    pacing_.presented(started, present_pacing::clock::now());
}

void sdl_display::take(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        windows_->expose(event.window.windowID);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        windows_->minimized_on_desktop(event.window.windowID);
    if (auto destroyed = destroyed_window(event)) {
        // Nothing is left to show the layer: the program ends as when the server is lost.
        if (windows_->ours(*destroyed)) diagnostics::stop(window_destroyed, 1);
        return;
    }
    if (auto click = windows_->click_on_minimized(event)) {
        if (*click) queue(restore_request(event.syswm.timestamp));
        return;
    }
    if (auto input = input_->translate(event, *windows_)) queue(*input);
}

void sdl_display::queue(const input_event& input) {
    {
        std::lock_guard held(mutex_);
        if (warp_asked_ && input.what == input_event::kind::pointer_move) return;
        pending_.push_back(input);
    }
    news_.notify_all();
}

void sdl_display::wake() {
    if (wake_event_ == 0 || wake_event_ == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = wake_event_;
    sdl().PushEvent(&event);
}

// The motion not yet taken happened before the program placed the pointer: it would take the
// pointer back to where it was.
void sdl_display::warp_pointer(raster::point at) {
    {
        std::lock_guard held(mutex_);
        warp_asked_ = at;
        std::erase_if(pending_, [](const input_event& e) {
            return e.what == input_event::kind::pointer_move;
        });
    }
    wake();
}

screen_size sdl_display::screen() const {
    std::lock_guard held(mutex_);
    return screen_;
}

void sdl_display::attach(scene& shown) {
    std::lock_guard held(mutex_);
    scene_ = &shown;
}

void sdl_display::changed(const raster::box& area) {
    std::lock_guard held(mutex_);
    dirty_ = dirty_.united(area);
    bool was_pending = pacing_.pending();
    pacing_.changed(present_pacing::clock::now());
    if (!was_pending) wake();
}

bool sdl_display::next(input_event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

bool sdl_display::poll(input_event& event) {
    std::lock_guard held(mutex_);
    return next(event);
}

bool sdl_display::catch_up(input_event& event) {
    // The display thread may be waiting for its turn to present: the program lets it in.
    layer_lock::released while_asking;
    std::unique_lock held(mutex_);
    if (next(event)) return true;
    if (wake_event_ == 0 || wake_event_ == static_cast<Uint32>(-1)) return false;
    const std::uint64_t asked = ++catch_ups_asked_;
    wake();
    news_.wait(held, [&] { return catch_ups_done_ >= asked || stopping_; });
    return next(event);
}

wait_result sdl_display::wait(std::optional<milliseconds> deadline, input_event& event) {
    layer_lock::released while_waiting;
    std::unique_lock held(mutex_);
    if (pacing_.pending() && !present_now_) {
        present_now_ = true;
        wake();
    }
    for (;;) {
        if (next(event)) return wait_result::input;
        auto time = now();
        if (deadline && time >= *deadline) return wait_result::deadline;
        if (deadline)
            news_.wait_for(held, std::chrono::milliseconds(*deadline - time));
        else
            news_.wait(held);
    }
}

} // namespace

std::unique_ptr<display> open_sdl_display(std::string& why) {
    if (!load_sdl(why)) return nullptr;
    auto shown = std::make_unique<sdl_display>();
    if (shown->started(why)) return shown;
    return nullptr;
}

} // namespace vuro::display
