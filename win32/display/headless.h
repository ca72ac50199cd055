// The in-memory screen used when no display server is reachable: a fixed size, no real pixels.
#pragma once

#include "display/display.h"

namespace vuro::display {

class headless_display final : public display {
  public:
    explicit headless_display(screen_size size) : size_(size) {}
    const char* name() const override { return "headless"; }
    screen_size screen() const override { return size_; }

  private:
    screen_size size_;
};

} // namespace vuro::display
