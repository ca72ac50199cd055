// What the desktop needs to know of a top-level window beyond its pixels and place. A scene
// that knows it derives from layer_states as well; the SDL display asks it for every layer.
#pragma once

#include <cstdint>

namespace vuro::display {

struct layer_state {
    bool topmost = false;   // stays above ordinary windows, those of other programs too
    bool minimized = false; // kept by the desktop as a minimized window; pixels and place unused

    bool operator==(const layer_state&) const = default;
};

class layer_states {
  public:
    virtual ~layer_states() = default;
    virtual layer_state state_of(std::uintptr_t layer_id) = 0;
};

} // namespace vuro::display
