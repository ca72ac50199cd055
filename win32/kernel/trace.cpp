#include "kernel/trace.h"
#include "testing/trace_testing.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vuro::trace {

namespace {

constexpr std::array<const char*, 3> channel_names = {"messages", "gdi", "display"};

struct channel_state {
    bool to_stderr = false;
    bool recording = false;
    std::vector<std::string> lines;
};

bool named_in(const char* list, const char* name) {
    size_t length = std::strlen(name);
    for (const char* p = list; *p;) {
        const char* end = std::strchr(p, ',');
        size_t item = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if ((item == length && std::strncmp(p, name, length) == 0) ||
            (item == 3 && std::strncmp(p, "all", 3) == 0))
            return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

std::array<channel_state, 3>& states() {
    // Never destroyed: exit handlers still trace.
    static auto& all = *new std::array<channel_state, 3>([] {
        std::array<channel_state, 3> initial{};
        const char* setting = std::getenv("VURO_TRACE");
        for (size_t i = 0; i < initial.size(); ++i)
            initial[i].to_stderr = setting && named_in(setting, channel_names[i]);
        return initial;
    }());
    return all;
}

channel_state& state(channel which) {
    return states()[static_cast<size_t>(which)];
}

} // namespace

bool enabled(channel which) {
    const auto& s = state(which);
    return s.to_stderr || s.recording;
}

void write(channel which, std::string_view line) {
    auto& s = state(which);
    if (s.to_stderr)
        std::fprintf(stderr, "vuro %s: %.*s\n", channel_names[static_cast<size_t>(which)],
                     static_cast<int>(line.size()), line.data());
    if (s.recording) s.lines.emplace_back(line);
}

void writef(channel which, const char* format, ...) {
    if (!enabled(which)) return;
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    write(which, buffer);
}

void start_recording(channel which) {
    auto& s = state(which);
    s.recording = true;
    s.lines.clear();
}

void stop_recording(channel which) {
    state(which).recording = false;
}

std::vector<std::string> recorded(channel which) {
    return state(which).lines;
}

void clear_recorded(channel which) {
    state(which).lines.clear();
}

} // namespace vuro::trace
