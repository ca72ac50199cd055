// What tests may set of the display: where the headless script goes on once it is exhausted.
#pragma once

#include <functional>
#include <string>

namespace vuro::display {

// When the headless script is exhausted, `more` is asked for further commands (script text)
// until it answers an empty text. Set before the display is first used.
void set_script_continuation(std::function<std::string()> more);

} // namespace vuro::display
