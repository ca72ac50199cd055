// In-process access to the layer's trace, for tests.
#pragma once

#include "kernel/trace.h"

#include <string>
#include <vector>

namespace vuro::trace {

// Starts recording the channel's events (whatever VURO_TRACE says) and drops earlier ones.
void start_recording(channel which);
void stop_recording(channel which);

// The events recorded so far, one string per line, oldest first.
std::vector<std::string> recorded(channel which);
void clear_recorded(channel which);

} // namespace vuro::trace
