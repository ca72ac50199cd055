#include "display/headless.h"
#include "display/png_file.h"
#include "display/script_setting.h"
#include "kernel/diagnostics.h"
#include "kernel/trace.h"
#include "testing/display_testing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace vuro::display {

namespace {

// A program that ignores close requests would otherwise wait for ever.
constexpr int most_closes_after_script = 8;
constexpr milliseconds timers_after_script = 5000;

// A hand moves the pointer a few pixels at a time.
constexpr int drag_step = 4;
constexpr milliseconds drag_step_time = 10;

std::function<std::string()>& continuation() {
    static auto& more = *new std::function<std::string()>;
    return more;
}

[[noreturn]] void exit_with(const std::string& line) {
    diagnostics::stop(line, 2);
}

[[noreturn]] void script_failed(const std::string& script_name, int line,
                                const std::string& message) {
    exit_with(script_name + " line " + std::to_string(line) + ": " + message);
}

std::string shown_file(const std::string& path) {
    return diagnostics::shown(path, diagnostics::path_limit);
}

} // namespace

headless_display::headless_display(screen_size size, std::vector<script_command> script,
                                   std::string script_name)
    : size_(size), script_(std::move(script)), script_name_(std::move(script_name)) {}

void headless_display::changed(const raster::box&) {
    if (first_window_note_.empty()) return;
    std::fprintf(stderr, "vuro: %s\n", first_window_note_.c_str());
    std::fflush(stderr);
    first_window_note_.clear();
}

bool headless_display::poll(input_event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

wait_result headless_display::wait(std::optional<milliseconds> deadline, input_event& event) {
    for (;;) {
        if (poll(event)) return wait_result::input;
        // A wait, or the next step of a drag or hold: the clock jumps to it.
        auto due = gesture_ ? std::optional(gesture_->next_at) : waiting_until_;
        if (due) {
            if (deadline && *deadline < *due) {
                clock_ = std::max(clock_, *deadline);
                return wait_result::deadline;
            }
            clock_ = *due;
            if (gesture_)
                advance_gesture();
            else
                waiting_until_.reset();
            continue;
        }
        if (next_ < script_.size() || more_script()) {
            run(script_[next_++]);
            continue;
        }
        // The script is over. Timers still run for a while of virtual time; then, or when the
        // program waits for input alone, the user closes the window.
        if (!script_over_at_) script_over_at_ = clock_;
        if (deadline && *deadline <= *script_over_at_ + timers_after_script) {
            clock_ = std::max(clock_, *deadline);
            return wait_result::deadline;
        }
        if (closes_after_script_ == most_closes_after_script || !scene_ || !scene_->first_window())
            return wait_result::input_ended;
        ++closes_after_script_;
        trace::writef(trace::channel::display, "script over: close");
        close_first_window();
    }
}

bool headless_display::more_script() {
    if (!continuation()) return false;
    auto text = continuation()();
    if (text.empty()) return false;
    auto parsed = parse_script(text);
    int base = script_.empty() ? 0 : script_.back().line;
    if (auto* error = std::get_if<script_error>(&parsed))
        script_failed(script_name_, base + error->line, error->message);
    for (auto command : std::get<std::vector<script_command>>(parsed)) {
        command.line += base;
        script_.push_back(command);
    }
    script_over_at_.reset();
    return next_ < script_.size();
}

void headless_display::run(const script_command& command) {
    trace::writef(trace::channel::display, "line %d: %s", command.line, command_name(command.what));
    using kind = script_command::kind;
    switch (command.what) {
    case kind::move:
        pointer_ = resolve(command);
        push(input_event::kind::pointer_move);
        break;
    case kind::press:
        push(input_event::kind::button_down);
        break;
    case kind::release:
        push(input_event::kind::button_up);
        break;
    case kind::click:
        click(resolve(command));
        break;
    case kind::dblclick:
        click(resolve(command));
        push(input_event::kind::button_down);
        push(input_event::kind::button_up);
        break;
    case kind::drag:
        drag(command);
        break;
    case kind::hold:
        hold(command);
        break;
    case kind::key:
        keys(command);
        break;
    case kind::wait:
        waiting_until_ = clock_ + command.duration;
        break;
    case kind::snapshot:
        snapshot(command);
        break;
    case kind::close:
        close_first_window();
        break;
    case kind::restore:
        push(input_event::kind::restore_request);
        break;
    }
}

raster::point headless_display::resolve(const script_command& command) {
    const auto& point = command.point;
    if (point.name.empty()) return clamp_pointer(point.at);
    raster::point at{};
    auto found = scene_ ? scene_->locate(point.name, at) : part_lookup::not_visible;
    auto name = diagnostics::shown(point.name);
    if (found == part_lookup::unknown_name) fail(command, "unknown part " + name);
    if (found == part_lookup::not_visible) fail(command, name + " is not on the screen");
    return clamp_pointer(at);
}

void headless_display::push(input_event::kind what, int key) {
    input_event event;
    event.what = what;
    event.at = pointer_;
    event.time = clock_;
    event.key = key;
    pending_.push_back(event);
}

void headless_display::click(raster::point at) {
    pointer_ = at;
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    push(input_event::kind::button_up);
}

// Press at the point, then a step of the pointer every few milliseconds until it has travelled
// the offset, then release. The steps are worked out as the clock reaches them.
void headless_display::drag(const script_command& command) {
    pointer_ = resolve(command);
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    raster::point by = {std::clamp(command.offset.x, -largest_drag, largest_drag),
                        std::clamp(command.offset.y, -largest_drag, largest_drag)};
    int longest = std::max(std::abs(by.x), std::abs(by.y));
    gesture_ = gesture{pointer_, by, std::max((longest + drag_step - 1) / drag_step, 1), 0,
                       clock_ + drag_step_time};
}

void headless_display::hold(const script_command& command) {
    pointer_ = resolve(command);
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    gesture_ = gesture{pointer_, {}, 0, 0, clock_ + command.duration};
}

// The next move of a drag; the release at the end of a hold, or just after the last move (the
// program sees the pointer there before the button comes up).
void headless_display::advance_gesture() {
    auto& g = *gesture_;
    if (g.done < g.steps) {
        ++g.done;
        pointer_ = g.position();
        push(input_event::kind::pointer_move);
        g.next_at = g.done < g.steps ? clock_ + drag_step_time : clock_;
        return;
    }
    push(input_event::kind::button_up);
    gesture_.reset();
}

// Where the pointer is after `done` of the steps; a drag past the pointer's range stops at its
// edge.
raster::point headless_display::gesture::position() const {
    auto along = [&](int start, int offset) {
        auto travelled = static_cast<std::int64_t>(offset) * done / steps;
        return static_cast<int>(
            std::clamp<std::int64_t>(start + travelled, pointer_least, pointer_most));
    };
    return {along(from.x, by.x), along(from.y, by.y)};
}

// The keys go down in order and come up in reverse: "alt+f4" holds Alt while F4 is pressed.
void headless_display::keys(const script_command& command) {
    for (int key : command.keys) push(input_event::kind::key_down, key);
    for (auto it = command.keys.rbegin(); it != command.keys.rend(); ++it)
        push(input_event::kind::key_up, *it);
}

void headless_display::close_first_window() {
    raster::point at{};
    if (scene_ && scene_->locate("@close-button", at) == part_lookup::found)
        click(at);
    else
        push(input_event::kind::close_request);
}

void headless_display::snapshot(const script_command& command) {
    std::optional<std::string> failure;
    if (command.area == snapshot_area::screen) {
        if (!scene_) fail(command, "nothing is on the screen yet");
        auto screen = compose_screen(*scene_, size_);
        failure = write_png(command.file, screen.view());
    } else {
        auto window = scene_ ? scene_->first_window() : std::nullopt;
        if (!window) fail(command, "no window to take a snapshot of");
        raster::box area = window->pixels.bounds();
        if (command.area == snapshot_area::client)
            area = {window->client.left - window->outer.left,
                    window->client.top - window->outer.top,
                    window->client.right - window->outer.left,
                    window->client.bottom - window->outer.top};
        area = raster::intersect(area, window->pixels.bounds());
        if (area.empty()) fail(command, "the window's client area is empty");
        raster::surface_view part{window->pixels.row(area.top) + area.left,
                                  static_cast<int>(area.width()), static_cast<int>(area.height()),
                                  window->pixels.stride};
        failure = write_png(command.file, part);
    }
    if (failure) fail(command, "cannot write " + shown_file(command.file) + ": " + *failure);
}

void headless_display::fail(const script_command& command, const std::string& message) {
    if (command.line == 0) exit_with("VURO_SNAPSHOT: " + message);
    script_failed(script_name_, command.line, message);
}

void set_script_continuation(std::function<std::string()> more) {
    continuation() = std::move(more);
}

std::unique_ptr<headless_display> open_headless_display(screen_size size) {
    std::vector<script_command> script;
    if (const char* file = std::getenv("VURO_SNAPSHOT"); file && *file) {
        script_command shot;
        shot.what = script_command::kind::snapshot;
        shot.file = file;
        shot.area = snapshot_area::window;
        script.push_back(shot);
    }
    const char* input = std::getenv("VURO_INPUT");
    script_source source{"VURO_INPUT", ""};
    if (input && *input) {
        source = read_script_setting(input);
        auto parsed = parse_script(source.text);
        if (auto* error = std::get_if<script_error>(&parsed))
            script_failed(source.name, error->line, error->message);
        auto& commands = std::get<std::vector<script_command>>(parsed);
        script.insert(script.end(), commands.begin(), commands.end());
    } else if (!script.empty()) {
        script_command close;
        close.what = script_command::kind::close;
        script.push_back(close);
    }
    return std::make_unique<headless_display>(size, std::move(script), source.name);
}

} // namespace vuro::display
