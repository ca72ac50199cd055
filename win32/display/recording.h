// A recording of what the headless screen shows, as an animated PNG: frame k shows the screen at
// the moment start + k / rate. The clock moves only while the program waits, and the screen does
// not change meanwhile, so the frames of a stretch of waiting all show the screen as it is when
// the clock leaves it.
#pragma once

#include "display/animated_png.h"
#include "display/headless_screen.h"
#include "display/script.h"

#include <optional>
#include <string>

namespace vuro::display {

class recording {
  public:
    recording(const script_command& command, milliseconds start);
    // The frames whose moments lie before `moment` show the screen as it is now.
    void until(const headless_screen& screen, milliseconds moment);
    // The frames up to `moment`, then the file: why it could not be written, or nothing.
    std::optional<std::string> finish(const headless_screen& screen, milliseconds moment);
    int line() const { return line_; }

  private:
    milliseconds moment_of(std::uint64_t frame) const;

    std::string file_;
    snapshot_area area_;
    int rate_;
    int line_;
    milliseconds start_;
    std::uint64_t taken_ = 0; // frames whose moments have passed
    animated_png frames_;
};

} // namespace vuro::display
