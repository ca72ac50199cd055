// A private X server for the SDL display's tests (Xvfb on a display number of its own), and what
// a person at it sees and does: screenshots, pointer moves and clicks, and what a desktop reads of
// a window.
#pragma once

#include "raster/surface.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vuro::testing {

class x_server {
  public:
    static constexpr int width = 1024;
    static constexpr int height = 768;

    // Starts Xvfb and waits until it takes connections; the root window is black. The screen is
    // width x height unless `screen` ("WxHxDEPTH") says otherwise.
    explicit x_server(const std::string& screen = "1024x768x24");
    x_server(const x_server&) = delete;
    x_server& operator=(const x_server&) = delete;
    ~x_server();

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }
    bool running() const { return pid_ > 0; }
    // Ends the server at once, as a crash or a closed session does.
    void kill_now();

    // The whole screen as `import -window root` takes it (of the size the server was started with).
    raster::surface screenshot() const;
    // Runs xdotool with these arguments; true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments) const;
    // Where the X server's pointer is, as xdotool reads it; nothing when it cannot.
    std::optional<raster::point> pointer() const;
    // What xprop prints with these arguments, its strings shown as UTF-8.
    std::string xprop(const std::vector<std::string>& arguments) const;
    // The X window ids of the windows of a process (SDL sets _NET_WM_PID).
    std::vector<std::string> windows_of(pid_t pid) const;

  private:
    pid_t pid_ = -1;
    std::string name_;
    int screen_width_ = width;
    int screen_height_ = height;
};

// An image file (PNG) as pixels, read through imagemagick.
raster::surface read_image(const std::string& path);

// The part `area` of `image`, as a surface of its own.
raster::surface crop(raster::surface& image, const raster::box& area);

} // namespace vuro::testing
