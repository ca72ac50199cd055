/*
 * Forks an Xvfb server, then looks at it and acts on it through command-line tools, run as child
 * processes with DISPLAY set to the server's name. The constructor blocks until Xvfb reports its
 * display number; if none comes, the name stays empty, which is how a caller can tell. Pictures
 * arrive as raw RGB without a header, so their size must be known from elsewhere: the screen
 * argument or identify.
 */
#include "x_server.h"
#include "child_process.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vuro::testing {

namespace {

// Raw 8-bit RGB from imagemagick as 0x00RRGGBB pixels.
raster::surface from_rgb(const std::string& bytes, int width, int height) {
    raster::surface image(width, height);
    // Output of a failed tool has the wrong length and gives an empty surface; 2 x 2 pixels need
    // exactly 12 bytes.
    if (bytes.size() != static_cast<size_t>(width) * height * 3) return raster::surface();
    auto view = image.view();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, in += 3)
            view.row(y)[x] = raster::pixel{in[0]} << 16 | raster::pixel{in[1]} << 8 | in[2];
    return image;
}

// Blocks until a newline or the end of the pipe, so an Xvfb that exits without reporting gives an
// empty string.
std::string read_display_number(int fd) {
    std::string number;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

} // namespace

x_server::x_server(const std::string& screen) {
    std::istringstream size(screen);
    char by = 0;
    // "1024x768x24" gives 1024 and 768; the depth stays unread.
    size >> screen_width_ >> by >> screen_height_;
    int ready[2];
    if (pipe(ready) != 0) return;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(ready[1]);
    std::vector<std::string> arguments{"Xvfb", "-displayfd", fd,          "-screen", "0",
                                       screen, "-br",        "-nolisten", "tcp",     "-noreset"};
    std::vector<char*> argv;
    // These point into the strings of `arguments`, which must not change or go before execvp.
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t test = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        // The server ends with the test however the test ends (a crash, a timeout's kill): one
        // left behind would hold the test's output open and take a display number for ever.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test died before prctl took effect, no signal would come; the changed parent
        // shows it.
        if (getppid() != test) _exit(127);
        int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    // With this copy of the write end open, the read below would never see the end of the pipe if
    // Xvfb died.
    close(ready[1]);
    if (pid > 0) {
        // Set before the wait, so that the destructor also ends a server that never reported.
        pid_ = pid;
        auto number = read_display_number(ready[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    close(ready[0]);
}

x_server::~x_server() {
    kill_now();
}

void x_server::kill_now() {
    // Makes a second call harmless, as when the destructor follows a test's own call; kill with -1
    // would signal every process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

raster::surface x_server::screenshot() const {
    auto shot = run_child("/usr/bin/import", {"-silent", "-window", "root", "-depth", "8", "rgb:-"},
                          {{"DISPLAY", name_}});
    return from_rgb(shot.out, screen_width_, screen_height_);
}

bool x_server::xdotool(const std::vector<std::string>& arguments) const {
    return run_child("/usr/bin/xdotool", arguments, {{"DISPLAY", name_}}).exit_status == 0;
}

std::optional<raster::point> x_server::pointer() const {
    auto found =
        run_child("/usr/bin/xdotool", {"getmouselocation", "--shell"}, {{"DISPLAY", name_}});
    if (found.exit_status != 0) return std::nullopt;
    std::optional<int> x, y;
    std::istringstream lines(found.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("X=")) x = std::stoi(line.substr(2));
        if (line.starts_with("Y=")) y = std::stoi(line.substr(2));
    }
    // Output without both coordinates counts as no answer.
    if (!x || !y) return std::nullopt;
    return raster::point{*x, *y};
}

std::string x_server::xprop(const std::vector<std::string>& arguments) const {
    return run_child("/usr/bin/xprop", arguments, {{"DISPLAY", name_}, {"LC_ALL", "C.UTF-8"}}).out;
}

std::vector<std::string> x_server::windows_of(pid_t pid) const {
    // The exit status is not looked at: no match is simply an empty list.
    auto found = run_child("/usr/bin/xdotool", {"search", "--pid", std::to_string(pid)},
                           {{"DISPLAY", name_}});
    std::vector<std::string> ids;
    std::istringstream lines(found.out);
    for (std::string id; lines >> id;) ids.push_back(id);
    return ids;
}

raster::surface read_image(const std::string& path) {
    auto size = run_child("/usr/bin/identify", {"-format", "%w %h", path}, {});
    int width = 0, height = 0;
    std::istringstream(size.out) >> width >> height;
    auto bytes = run_child("/usr/bin/convert", {path, "-depth", "8", "rgb:-"}, {});
    return from_rgb(bytes.out, width, height);
}

raster::surface crop(raster::surface& image, const raster::box& area) {
    // The box {40, 30, 360, 270} gives a surface of 320 x 240, with the box's top left corner at
    // (0, 0).
    raster::surface part(static_cast<int>(area.width()), static_cast<int>(area.height()));
    raster::copy_rect(part.view(), 0, 0, image.view(), area, part.view().bounds());
    return part;
}

} // namespace vuro::testing
