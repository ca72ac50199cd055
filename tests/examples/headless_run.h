// Runs a drawing program on the headless screen and takes its picture when it first waits.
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

headless_run run_headless(const std::string& program);

} // namespace vuro::testing
