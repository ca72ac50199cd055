#include "display/script.h"
#include "kernel/diagnostics.h"

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <optional>

namespace vuro::display {

namespace {

// The carriage return counts as a blank here, so lines that end in CR LF parse like the others.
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
    // Trimming on each turn drops the blanks before the next word, so no empty word is ever
    // stored. The words are views into the script text and must not outlive it.
    while (!(text = trim(text)).empty()) {
        auto end = text.find_first_of(" \t");
        result.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text = text.substr(end);
    }
    return result;
}

// The whole text has to be the number: "12px" stops short of the end, "+5" and " 5" do not start a
// number, and a value too large for T sets the error. With an unsigned T "-1" is refused as well.
template <typename T> std::optional<T> whole_number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

std::optional<int> whole_number_within(std::string_view text, int least, int most) {
    auto value = whole_number<int>(text);
    if (!value || *value < least || *value > most) return {};
    return value;
}

constexpr const char* point_rule = " (X,Y from -32768 to 32767, or @part)";

std::string quoted(std::string_view word) {
    std::string text = "\"";
    text += diagnostics::shown(word);
    text += '"';
    return text;
}

bool part_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// A name keeps its '@', which is how the screen is asked for it later; whether such a part exists
// is not checked here. In "10,20,30" the second number would be "20,30", which is not a whole
// number, so the point is refused.
std::optional<script_point> parse_point(std::string_view text) {
    if (!text.empty() && text[0] == '@') {
        if (text.size() == 1) return {};
        for (char c : text.substr(1))
            if (!part_name_character(c)) return {};
        return script_point{std::string(text), {}};
    }
    auto comma = text.find(',');
    if (comma == std::string_view::npos) return {};
    auto x = whole_number_within(text.substr(0, comma), pointer_least, pointer_most);
    auto y = whole_number_within(text.substr(comma + 1), pointer_least, pointer_most);
    if (!x || !y) return {};
    return script_point{{}, {*x, *y}};
}

std::optional<snapshot_area> parse_area(std::string_view text) {
    if (text == "screen") return snapshot_area::screen;
    if (text == "window") return snapshot_area::window;
    if (text == "client") return snapshot_area::client;
    return {};
}

using kind = script_command::kind;

struct verb {
    const char* name;
    kind what;
    const char* arguments; // what the command expects, for error messages
};

constexpr verb verbs[] = {
    {"move", kind::move, "one point (X,Y or @part)"},
    {"press", kind::press, "no argument"},
    {"release", kind::release, "no argument"},
    {"click", kind::click, "one point (X,Y or @part)"},
    {"dblclick", kind::dblclick, "one point (X,Y or @part)"},
    {"drag", kind::drag, "a point (X,Y or @part), then DX DY from -65535 to 65535"},
    {"hold", kind::hold,
     "a point (X,Y or @part), then a time in milliseconds from 0 to 4294967295"},
    {"key", kind::key, "a key or combination such as alt+f4"},
    {"wait", kind::wait, "a time in milliseconds from 0 to 4294967295"},
    {"snapshot", kind::snapshot, "FILE [screen|window|client]"},
    {"close", kind::close, "no argument"},
    {"restore", kind::restore, "no argument"},
    {"idle", kind::idle, "no argument"},
    {"keydown", kind::keydown, "one key such as left"},
    {"keyup", kind::keyup, "one key such as left"},
    {"type", kind::type, "the characters to type, such as yes"},
    {"record", kind::record, "FILE [screen|window|client] FPS (frames a second, 1 to 1000)"},
    {"stop-recording", kind::stop_recording, "no argument"},
};

const char* usage(kind what) {
    for (const auto& v : verbs)
        if (v.what == what) return v.arguments;
    return "";
}

// Key names and their Win32 virtual-key codes.
struct named_key {
    std::string_view name;
    int code;
};

constexpr named_key key_names[] = {
    {"backspace", VK_BACK},    {"tab", VK_TAB},         {"enter", VK_RETURN},
    {"shift", VK_SHIFT},       {"ctrl", VK_CONTROL},    {"alt", VK_MENU},
    {"escape", VK_ESCAPE},     {"space", VK_SPACE},     {"pageup", VK_PRIOR},
    {"pagedown", VK_NEXT},     {"end", VK_END},         {"home", VK_HOME},
    {"left", VK_LEFT},         {"up", VK_UP},           {"right", VK_RIGHT},
    {"down", VK_DOWN},         {"insert", VK_INSERT},   {"delete", VK_DELETE},
    {"capslock", VK_CAPITAL},  {"numlock", VK_NUMLOCK}, {"semicolon", VK_OEM_1},
    {"equals", VK_OEM_PLUS},   {"comma", VK_OEM_COMMA}, {"minus", VK_OEM_MINUS},
    {"period", VK_OEM_PERIOD}, {"slash", VK_OEM_2},     {"backquote", VK_OEM_3},
    {"lbracket", VK_OEM_4},    {"backslash", VK_OEM_5}, {"rbracket", VK_OEM_6},
    {"quote", VK_OEM_7},
};

std::optional<int> key_code(std::string_view name) {
    for (auto [text, code] : key_names)
        if (text == name) return code;
    // The virtual-key codes of letters and digits are their ASCII codes, with letters in upper
    // case: "a" gives 'A', "7" gives '7'. A lone "f" is taken here as the letter, before the
    // function keys are tried.
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0] >= 'a' ? name[0] - 'a' + 'A' : name[0];
    // F1 to F12 have consecutive codes.
    if (name.size() >= 2 && name[0] == 'f')
        if (auto n = whole_number<int>(name.substr(1)); n && *n >= 1 && *n <= 12)
            return VK_F1 + *n - 1;
    return {};
}

// "alt+f4": the keys of a combination, in the order they are pressed.
std::optional<std::vector<int>> parse_keys(std::string_view text) {
    std::vector<int> keys;
    for (;;) {
        auto plus = text.find('+');
        // An empty name has no code, so "alt+", "+f4" and "alt++f4" are all refused. When there is
        // no plus, substr takes the rest of the text.
        auto code = key_code(text.substr(0, plus));
        if (!code) return {};
        keys.push_back(*code);
        if (plus == std::string_view::npos) return keys;
        text = text.substr(plus + 1);
    }
}

using command_or_error = std::variant<script_command, std::string>;
using words_t = std::vector<std::string_view>;

// Checks the number of words before anything else, so parse_drag() and parse_hold() can read w[2]
// and w[3] once this has succeeded. `arguments` counts the words after the command's own, the
// point included.
command_or_error with_point(script_command command, const words_t& w, size_t arguments) {
    if (w.size() != 1 + arguments) return std::string("expects ") + usage(command.what);
    auto point = parse_point(w[1]);
    if (!point) return "bad point " + quoted(w[1]) + point_rule;
    command.point = *point;
    return command;
}

command_or_error parse_drag(script_command command, const words_t& w) {
    auto parsed = with_point(command, w, 3);
    // Points into `parsed`, so the offset set below is part of what is returned. An error from
    // with_point() is passed on as it is.
    auto* drag = std::get_if<script_command>(&parsed);
    if (!drag) return parsed;
    auto dx = whole_number_within(w[2], -largest_drag, largest_drag);
    auto dy = whole_number_within(w[3], -largest_drag, largest_drag);
    if (!dx || !dy) return std::string("expects ") + usage(command.what);
    drag->offset = {*dx, *dy};
    return parsed;
}

command_or_error parse_hold(script_command command, const words_t& w) {
    auto parsed = with_point(command, w, 2);
    auto* hold = std::get_if<script_command>(&parsed);
    if (!hold) return parsed;
    auto ms = whole_number<std::uint32_t>(w[2]);
    if (!ms) return std::string("expects ") + usage(command.what);
    hold->duration = *ms;
    return parsed;
}

command_or_error parse_snapshot(script_command command, const words_t& w) {
    if (w.size() < 2 || w.size() > 3) return std::string("expects ") + usage(command.what);
    // The file is a single word: its name can hold no blank, and no ';' or '#' either, since those
    // are cut out before the words are split. Without a third word the area stays the whole
    // screen.
    command.file = std::string(w[1]);
    if (w.size() == 3) {
        auto area = parse_area(w[2]);
        if (!area) return "unknown snapshot area " + quoted(w[2]);
        command.area = *area;
    }
    return command;
}

command_or_error parse_record(script_command command, const words_t& w) {
    if (w.size() < 3 || w.size() > 4) return std::string("expects ") + usage(command.what);
    command.file = std::string(w[1]);
    command.area = snapshot_area::screen;
    if (w.size() == 4) {
        auto area = parse_area(w[2]);
        if (!area) return "unknown snapshot area " + quoted(w[2]);
        command.area = *area;
    }
    auto rate = whole_number_within(w.back(), 1, most_frames_a_second);
    if (!rate) return std::string("expects ") + usage(command.what);
    command.frame_rate = *rate;
    return command;
}

command_or_error parse_arguments(script_command command, const words_t& w) {
    switch (command.what) {
    case kind::move:
    case kind::click:
    case kind::dblclick:
        return with_point(command, w, 1);
    case kind::drag:
        return parse_drag(command, w);
    case kind::hold:
        return parse_hold(command, w);
    case kind::wait: {
        auto ms = w.size() == 2 ? whole_number<std::uint32_t>(w[1]) : std::nullopt;
        if (!ms) return std::string("expects ") + usage(command.what);
        command.duration = *ms;
        return command;
    }
    case kind::key: {
        auto keys = w.size() == 2 ? parse_keys(w[1]) : std::nullopt;
        if (!keys) return std::string("expects ") + usage(command.what);
        command.keys = *keys;
        return command;
    }
    case kind::keydown:
    case kind::keyup: {
        auto key = w.size() == 2 ? key_code(w[1]) : std::nullopt;
        if (!key) return std::string("expects ") + usage(command.what);
        command.keys = {*key};
        return command;
    }
    case kind::snapshot:
        return parse_snapshot(command, w);
    case kind::record:
        return parse_record(command, w);
    case kind::press:
    case kind::release:
    case kind::close:
    case kind::restore:
    case kind::idle:
    case kind::type:
    case kind::stop_recording:
        if (w.size() != 1) return std::string("expects ") + usage(command.what);
        return command;
    }
    return command;
}

// What `type` types: the text after the word, with \n for Enter (a carriage return, as the
// console gives it), \t for Tab, \e for Escape and \\ for a backslash.
command_or_error parse_typing(script_command command, std::string_view part) {
    auto text = trim(trim(part).substr(std::string_view("type").size()));
    if (text.empty()) return std::string("expects ") + usage(command.what);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            char next = i + 1 < text.size() ? text[++i] : '\0';
            if (next == 'n')
                c = '\r';
            else if (next == 't')
                c = '\t';
            else if (next == 'e')
                c = '\x1b';
            else if (next == '\\')
                c = '\\';
            else
                return "unknown escape in " + quoted(text) + " (\\n, \\t, \\e or \\\\)";
        }
        command.text += c;
    }
    return command;
}

command_or_error parse_command(const words_t& w, std::string_view part) {
    for (const auto& v : verbs) {
        if (std::string_view(v.name) != w[0]) continue;
        script_command command;
        command.what = v.what;
        if (v.what == kind::type) return parse_typing(command, part);
        return parse_arguments(command, w);
    }
    auto message = "unknown command " + quoted(w[0]);
    // VURO_INPUT=script.txt is taken as commands: say how a file is named.
    if (w.size() == 1 && w[0].find('.') != std::string_view::npos)
        message += " (a file of commands is named by a path that starts with / or ., such as "
                   "./script.txt)";
    return message;
}

// A byte that has no place in a script (a NUL would cut a file name short).
std::optional<char> control_byte(std::string_view text) {
    // The cast keeps bytes from 0x80 up, such as those of UTF-8 file names, from counting as
    // negative and so as control bytes.
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r') || c == 0x7F) return c;
    return {};
}

} // namespace

const char* command_name(script_command::kind what) {
    for (const auto& v : verbs)
        if (v.what == what) return v.name;
    return "?";
}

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
        if (auto c = control_byte(part))
            return script_error{number, "the control byte " + diagnostics::shown({&*c, 1}) +
                                            " has no place in a script"};
        auto w = words(part);
        if (!w.empty()) {
            auto parsed = parse_command(w, part);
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
