// VURO_INPUT: the commands themselves, or the name of a file of them. The first byte decides: a
// value that starts with '/' or '.' is a path (no command starts so), anything else is commands.
#pragma once

#include "display/script.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vuro::display {

constexpr std::size_t largest_script_file = 1 << 20;

struct script_source {
    std::string name; // for messages: "VURO_INPUT", or "VURO_INPUT /path/to/file"
    std::string text;
};

bool names_script_file(std::string_view setting);

// The script of the setting. A file is read only when it is a regular file of at most
// largest_script_file bytes; otherwise the process ends with status 2 and a one-line message
// naming the file and the reason.
script_source read_script_setting(std::string_view setting);

// The run's whole script from the settings: the snapshot of the window that VURO_SNAPSHOT asks
// for when the program first waits for input (as line 0, after an idle), then the commands of
// VURO_INPUT; with VURO_SNAPSHOT alone, a close after the snapshot. A malformed script ends the
// process with status 2 and a one-line message.
struct run_script {
    std::string name; // as in script_source
    std::vector<script_command> commands;
};
run_script script_setting();

} // namespace vuro::display
