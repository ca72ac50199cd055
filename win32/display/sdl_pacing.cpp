/*
 * Keeps the time of the oldest unpresented change and the earliest time for the next present.
 */
#include "display/sdl_pacing.h"

namespace vuro::display {

void present_pacing::changed(clock::time_point now) {
    if (!pending_) since_ = now;
    pending_ = true;
}

void present_pacing::presented(clock::time_point started, clock::time_point ended) {
    pending_ = false;
    // A present that took 2 ms holds off the next for 38 ms after its end.
    next_ = ended + (ended - started) * drawing_per_present;
}

} // namespace vuro::display
