// Runs a drawing program on the headless screen and takes its picture when it first waits for
// input (not while it sleeps), or when it waits after a script of what the user does first.
#pragma once

#include "rgb_image.h"

#include <optional>
#include <string>

namespace vuro::testing {

struct headless_run {
    int exit_status = -1;
    std::string out;
    std::string err;
    std::optional<rgb_image> client; // the client area, when the program opened its window
};

// `before` is script run first, ending in "; " (the picture is then taken at the wait after it).
headless_run run_headless(const std::string& program, const std::string& before = "");

} // namespace vuro::testing
