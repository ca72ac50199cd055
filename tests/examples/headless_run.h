// Runs a drawing program on the headless screen and takes its picture when it first waits for
// input.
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

// `script` plays before the picture is taken, when the program first waits for input.
headless_run run_headless(const std::string& program, const std::string& script = "");

} // namespace vuro::testing
