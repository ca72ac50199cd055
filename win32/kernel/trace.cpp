/*
 * Decides which trace channels are wanted and sends their lines to standard error, to a recording
 * in memory, or to both. The first use of states() reads VURO_TRACE, once for the whole run;
 * publish then copies a channel's answer into detail::wanted, where enabled() finds it without
 * coming back here. Whatever changes a channel's flags afterwards has to publish again, or
 * enabled() keeps its old answer.
 */
#include "kernel/trace.h"
#include "kernel/diagnostics.h"
#include "testing/trace_testing.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vuro::trace {

namespace {

// In the order of the channel enum, whose values index this array, the states and detail::wanted
// alike.
constexpr std::array<std::string_view, 3> channel_names = {"messages", "gdi", "display"};

struct channel_state {
    bool to_stderr = false;
    bool recording = false;
    std::vector<std::string> lines;
};

// The channels a VURO_TRACE value names: a comma-separated list of channel names or "all"; an
// empty value names none. Nothing when the value is malformed.
std::optional<std::array<bool, 3>> named_channels(std::string_view setting) {
    std::array<bool, 3> named{};
    if (setting.empty()) return named;
    for (;;) {
        auto comma = setting.find(',');
        auto item = setting.substr(0, comma);
        // The loop goes on after "all", so a wrong name behind it still makes the whole value
        // malformed.
        if (item == "all") {
            named.fill(true);
        } else {
            auto found = std::find(channel_names.begin(), channel_names.end(), item);
            if (found == channel_names.end()) return std::nullopt;
            named[static_cast<size_t>(found - channel_names.begin())] = true;
        }
        if (comma == std::string_view::npos) return named;
        // After "messages," an empty item is left, which matches no name: a trailing comma is
        // malformed.
        setting.remove_prefix(comma + 1);
    }
}

std::array<channel_state, 3>& states() {
    // Never destroyed: exit handlers still trace.
    static auto& all = *new std::array<channel_state, 3>([] {
        std::array<channel_state, 3> initial{};
        const char* setting = std::getenv("VURO_TRACE");
        // An unset variable counts as empty and names no channel, so setting is not null where the
        // value is rejected.
        auto named = named_channels(setting ? setting : "");
        if (!named)
            diagnostics::reject_setting("VURO_TRACE", setting,
                                        "a comma-separated list of messages, gdi, display or all");
        for (size_t i = 0; i < initial.size(); ++i) initial[i].to_stderr = (*named)[i];
        return initial;
    }());
    return all;
}

channel_state& state(channel which) {
    return states()[static_cast<size_t>(which)];
}

// Tells enabled() what the channel's state now says.
void publish(channel which) {
    const auto& s = state(which);
    detail::wanted[static_cast<size_t>(which)].store(s.to_stderr || s.recording,
                                                     std::memory_order_relaxed);
}

} // namespace

namespace detail {

std::atomic<signed char> wanted[3] = {-1, -1, -1};

bool read_setting_then_enabled(channel which) {
    // Every channel is published, not just the one asked for; this also replaces the -1 that would
    // send enabled() below straight back here.
    for (size_t i = 0; i < channel_names.size(); ++i) publish(static_cast<channel>(i));
    return enabled(which);
}

} // namespace detail

void write(channel which, std::string_view line) {
    auto& s = state(which);
    auto name = channel_names[static_cast<size_t>(which)];
    if (s.to_stderr)
        std::fprintf(stderr, "vuro %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(line.size()), line.data());
    if (s.recording) s.lines.emplace_back(line);
}

void detail::write_formatted(channel which, const char* format, ...) {
    // vsnprintf cuts a longer line to 1023 bytes and still terminates it.
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    write(which, buffer);
}

void check_setting() {
    // Any channel would do, since the first read settles all of them.
    detail::read_setting_then_enabled(channel::messages);
}

void start_recording(channel which) {
    auto& s = state(which);
    s.recording = true;
    s.lines.clear();
    publish(which);
}

void stop_recording(channel which) {
    // The lines stay for recorded() until the next start or clear_recorded, and a channel named in
    // VURO_TRACE stays enabled.
    state(which).recording = false;
    publish(which);
}

std::vector<std::string> recorded(channel which) {
    return state(which).lines;
}

void clear_recorded(channel which) {
    state(which).lines.clear();
}

} // namespace vuro::trace
