#include "display/script.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace vuro::display {

namespace {

std::string_view trim(std::string_view text) {
    const char* blanks = " \t\r";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Splits at runs of blanks.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    while (!(text = trim(text)).empty()) {
        auto end = text.find_first_of(" \t");
        result.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text = text.substr(end);
    }
    return result;
}

template <typename T> std::optional<T> whole_number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

bool part_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::optional<script_point> parse_point(std::string_view text) {
    if (!text.empty() && text[0] == '@') {
        if (text.size() == 1) return {};
        for (char c : text.substr(1))
            if (!part_name_character(c)) return {};
        return script_point{std::string(text), {}};
    }
    auto comma = text.find(',');
    if (comma == std::string_view::npos) return {};
    auto x = whole_number<int>(text.substr(0, comma));
    auto y = whole_number<int>(text.substr(comma + 1));
    if (!x || !y) return {};
    return script_point{{}, {*x, *y}};
}

std::optional<snapshot_area> parse_area(std::string_view text) {
    if (text == "screen") return snapshot_area::screen;
    if (text == "window") return snapshot_area::window;
    if (text == "client") return snapshot_area::client;
    return {};
}

using command_or_error = std::variant<script_command, std::string>;

command_or_error with_point(script_command command, const std::vector<std::string_view>& w) {
    if (w.size() != 2) return std::string("expects one point (X,Y or @part)");
    auto point = parse_point(w[1]);
    if (!point) return "bad point \"" + std::string(w[1]) + "\"";
    command.point = *point;
    return command;
}

command_or_error parse_command(const std::vector<std::string_view>& w) {
    using kind = script_command::kind;
    std::string_view verb = w[0];
    script_command command;
    if (verb == "move" || verb == "click") {
        command.what = verb == "move" ? kind::move : kind::click;
        return with_point(command, w);
    }
    if (verb == "press" || verb == "release" || verb == "close") {
        if (w.size() != 1) return "\"" + std::string(verb) + "\" takes no argument";
        command.what = verb == "press"     ? kind::press
                       : verb == "release" ? kind::release
                                           : kind::close;
        return command;
    }
    if (verb == "wait") {
        auto ms = w.size() == 2 ? whole_number<std::uint32_t>(w[1]) : std::nullopt;
        if (!ms) return std::string("expects a time in milliseconds");
        command.what = kind::wait;
        command.duration = *ms;
        return command;
    }
    if (verb == "snapshot") {
        if (w.size() < 2 || w.size() > 3) return std::string("expects FILE [screen|window|client]");
        command.what = kind::snapshot;
        command.file = std::string(w[1]);
        if (w.size() == 3) {
            auto area = parse_area(w[2]);
            if (!area) return "unknown snapshot area \"" + std::string(w[2]) + "\"";
            command.area = *area;
        }
        return command;
    }
    return "unknown command \"" + std::string(verb) + "\"";
}

} // namespace

parsed_script parse_script(std::string_view text) {
    bool one_line = text.find('\n') == std::string_view::npos;
    std::vector<script_command> commands;
    int line = 1;
    int command_number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find_first_of(";\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        ++command_number;
        int number = one_line ? command_number : line;
        if (auto hash = part.find('#'); hash != std::string_view::npos) part = part.substr(0, hash);
        auto w = words(part);
        if (!w.empty()) {
            auto parsed = parse_command(w);
            if (auto* message = std::get_if<std::string>(&parsed))
                return script_error{number, *message};
            auto command = std::get<script_command>(parsed);
            command.line = number;
            commands.push_back(command);
        }
        if (end < text.size() && text[end] == '\n') ++line;
        start = end + 1;
    }
    return commands;
}

} // namespace vuro::display
