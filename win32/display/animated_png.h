// An animated PNG built frame by frame: each frame's pixels deflated as it comes, a frame like the
// one before it only lengthening that one's time, and the file written whole at the end. Viewers
// without animation show the first frame.
#pragma once

#include "display/display.h"
#include "raster/surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vuro::display {

class animated_png {
  public:
    // Adds a frame shown for `duration`. Every frame has the first one's size; a frame of another
    // size (a window resized meanwhile) is cut or padded with black to it.
    void add(raster::surface_view pixels, milliseconds duration);
    bool empty() const { return frames_.empty(); }
    // Why the file could not be written, or nothing when it was.
    std::optional<std::string> write(const std::string& path) const;

  private:
    struct frame {
        std::vector<std::uint8_t> deflated; // the rows, each after its filter byte 0
        milliseconds duration = 0;
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<raster::pixel> last_; // the last frame's pixels, to tell a repeat
    std::vector<frame> frames_;
};

} // namespace vuro::display
