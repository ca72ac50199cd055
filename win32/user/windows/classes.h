// Window classes of the program.
#pragma once

#include "user/windows/window_manager.h"

namespace vuro::user {

// The class of that name (case-insensitive); one of `instance` first, else any.
window_class* find_class(const char* name, HINSTANCE instance);

} // namespace vuro::user
