#include "display/headless.h"
#include "display/png_file.h"
#include "kernel/trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vuro::display {

namespace {

// A program that ignores close requests would otherwise wait for ever.
constexpr int most_closes_after_script = 8;
constexpr milliseconds timers_after_script = 5000;

// A hand moves the pointer a few pixels at a time.
constexpr int drag_step = 4;
constexpr milliseconds drag_step_time = 10;

script_command step_of(script_command::kind what, int line) {
    script_command step;
    step.what = what;
    step.line = line;
    return step;
}

std::function<std::string()>& continuation() {
    static auto& more = *new std::function<std::string()>;
    return more;
}

[[noreturn]] void exit_with(const std::string& line) {
    std::fprintf(stderr, "vuro: %s\n", line.c_str());
    std::fflush(nullptr);
    std::_Exit(2);
}

} // namespace

raster::surface compose_screen(scene& shown, screen_size size) {
    raster::surface screen(size.width, size.height, desktop_colour);
    auto layers = shown.layers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        raster::copy_rect(screen.view(), it->origin.x, it->origin.y, it->pixels,
                          it->pixels.bounds(), screen.view().bounds());
    return screen;
}

headless_display::headless_display(screen_size size, std::vector<script_command> script)
    : size_(size), script_(std::move(script)) {}

bool headless_display::poll(input_event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

wait_result headless_display::wait(std::optional<milliseconds> deadline, input_event& event) {
    for (;;) {
        if (poll(event)) return wait_result::input;
        if (waiting_until_) {
            if (deadline && *deadline < *waiting_until_) {
                clock_ = std::max(clock_, *deadline);
                return wait_result::deadline;
            }
            clock_ = *waiting_until_;
            waiting_until_.reset();
            continue;
        }
        if (!steps_.empty()) {
            auto step = steps_.front();
            steps_.pop_front();
            run(step);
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
        exit_with("VURO_INPUT line " + std::to_string(base + error->line) + ": " + error->message);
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
    if (point.name.empty()) return point.at;
    raster::point at{};
    auto found = scene_ ? scene_->locate(point.name, at) : part_lookup::not_visible;
    if (found == part_lookup::unknown_name) fail(command, "unknown part " + point.name);
    if (found == part_lookup::not_visible) fail(command, point.name + " is not on the screen");
    return at;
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
// the offset, then release.
void headless_display::drag(const script_command& command) {
    using kind = script_command::kind;
    pointer_ = resolve(command);
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    raster::point from = pointer_, by = command.offset;
    int steps = std::max((std::max(std::abs(by.x), std::abs(by.y)) + drag_step - 1) / drag_step, 1);
    for (int i = 1; i <= steps; ++i) {
        auto pause = step_of(kind::wait, command.line);
        pause.duration = drag_step_time;
        auto move = step_of(kind::move, command.line);
        move.point.at = {from.x + by.x * i / steps, from.y + by.y * i / steps};
        steps_.push_back(pause);
        steps_.push_back(move);
    }
    steps_.push_back(step_of(kind::release, command.line));
}

void headless_display::hold(const script_command& command) {
    using kind = script_command::kind;
    pointer_ = resolve(command);
    push(input_event::kind::pointer_move);
    push(input_event::kind::button_down);
    auto pause = step_of(kind::wait, command.line);
    pause.duration = command.duration;
    steps_.push_back(pause);
    steps_.push_back(step_of(kind::release, command.line));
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
    bool written = false;
    if (command.area == snapshot_area::screen) {
        if (!scene_) fail(command, "nothing is on the screen yet");
        auto screen = compose_screen(*scene_, size_);
        written = write_png(command.file, screen.view());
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
        written = write_png(command.file, part);
    }
    if (!written) fail(command, "cannot write " + command.file);
}

void headless_display::fail(const script_command& command, const std::string& message) {
    if (command.line == 0) exit_with("VURO_SNAPSHOT: " + message);
    exit_with("VURO_INPUT line " + std::to_string(command.line) + ": " + message);
}

namespace {

std::string script_text(const char* setting) {
    std::ifstream file(setting);
    if (!file) return setting;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

void set_script_continuation(std::function<std::string()> more) {
    continuation() = std::move(more);
}

std::unique_ptr<display> open_headless_display(screen_size size) {
    std::vector<script_command> script;
    if (const char* file = std::getenv("VURO_SNAPSHOT"); file && *file) {
        script_command shot;
        shot.what = script_command::kind::snapshot;
        shot.file = file;
        shot.area = snapshot_area::window;
        script.push_back(shot);
    }
    const char* input = std::getenv("VURO_INPUT");
    if (input && *input) {
        auto parsed = parse_script(script_text(input));
        if (auto* error = std::get_if<script_error>(&parsed))
            exit_with("VURO_INPUT line " + std::to_string(error->line) + ": " + error->message);
        auto& commands = std::get<std::vector<script_command>>(parsed);
        script.insert(script.end(), commands.begin(), commands.end());
    } else if (!script.empty()) {
        script_command close;
        close.what = script_command::kind::close;
        script.push_back(close);
    }
    return std::make_unique<headless_display>(size, std::move(script));
}

} // namespace vuro::display
