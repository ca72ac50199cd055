// Where windows appear and input comes from. The display knows nothing of messages: it gives the
// screen size, presents window surfaces and delivers raw input.
#pragma once

namespace vuro::display {

struct screen_size {
    int width;
    int height;
};

class display {
  public:
    virtual ~display() = default;
    virtual const char* name() const = 0;
    virtual screen_size screen() const = 0;
};

// The display of this process, chosen on first use from VURO_DISPLAY and VURO_SCREEN. A malformed
// setting ends the process with status 2 after a one-line message on standard error.
display& current();

} // namespace vuro::display
