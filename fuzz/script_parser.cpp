// The headless input script's parser with any text: it answers commands or one error, never
// crashes, numbers what it answers from line 1 on, holds one key down at a time and types
// something.
#include "display/script.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vuro::display;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = parse_script({reinterpret_cast<const char*>(data), size});
    if (auto* error = std::get_if<script_error>(&parsed)) {
        if (error->line < 1 || error->message.empty()) std::abort();
        return 0;
    }
    int line = 1;
    for (const auto& command : std::get<std::vector<script_command>>(parsed)) {
        if (command.line < line) std::abort();
        line = command.line;
        command_name(command.what);
        // A held key is one key; typing types something.
        using kind = script_command::kind;
        if ((command.what == kind::keydown || command.what == kind::keyup) &&
            command.keys.size() != 1)
            std::abort();
        if (command.what == kind::type && command.text.empty()) std::abort();
    }
    return 0;
}
