// The headless input script's parser with any text: it answers commands or one error, never
// crashes, and numbers what it answers from line 1 on.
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
    }
    return 0;
}
