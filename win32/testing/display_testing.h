// What tests may set of the display: a headless screen that answers to their hooks.
#pragma once

#include "display/headless.h"

namespace vuro::display::testing {

// From its first use on, this process's display is the headless screen of the settings
// (VURO_SCREEN, VURO_INPUT, VURO_SNAPSHOT) made with `hooks`, whatever VURO_DISPLAY chooses. Call
// it before the display is first used: a later call ends the process with status 2.
void use_headless_display(headless_hooks hooks);

} // namespace vuro::display::testing
