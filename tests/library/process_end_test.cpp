#include "child_process.h"
#include "rgb_image.h"
#include "vuro.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using vuro::testing::run_child;

std::string program(const char* name) {
    return std::string(VURO_BINARY_DIR) + "/tests/library/programs/" + name;
}

std::string temporary_png(const char* name) {
    return ::testing::TempDir() + name + std::to_string(getpid()) + ".png";
}

TEST(process_end, the_exit_code_is_mains_once_the_viewer_is_closed) {
    auto result = run_child(program("return_seven"), {}, {{"VURO_DISPLAY", "headless"}});
    EXPECT_EQ(result.exit_status, 7);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST(process_end, a_close_while_drawing_keeps_the_picture_on_view_and_ends_with_0) {
    std::string snapshot = temporary_png("close_while_drawing");
    auto result = run_child(
        program("close_while_drawing"), {},
        {{"VURO_DISPLAY", "headless"}, {"VURO_INPUT", "snapshot " + snapshot + " client"}});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    auto image = vuro::testing::read_png(snapshot);
    ASSERT_TRUE(image) << "the viewer ran and was shown";
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 400);
    EXPECT_EQ(image->at(150, 100), 0xFFFFFFu) << "the circle drawn before the close";
    EXPECT_EQ(image->at(100, 100), 0u);
    std::remove(snapshot.c_str());
}

// A program that sleeps and reads no messages is closed once it has not answered for 5 s: it ends
// as a close while drawing does, its picture kept on view, where VURO_SNAPSHOT takes it.
TEST(process_end, closing_ends_a_program_that_sleeps_on_with_its_picture_on_view) {
    struct row {
        const char* argument;
        int x, y; // a pixel drawn before the close
    } rows[] = {{"", 20, 190}, {"forever", 150, 100}};
    for (const auto& r : rows) {
        std::string snapshot = temporary_png("sleeps_on");
        std::vector<std::string> arguments;
        if (*r.argument) arguments.push_back(r.argument);
        auto result = run_child(program("sleeps_on"), arguments,
                                {{"VURO_DISPLAY", "headless"}, {"VURO_SNAPSHOT", snapshot}});
        EXPECT_EQ(result.exit_status, 0) << r.argument << ": " << result.err;
        auto image = vuro::testing::read_png(snapshot);
        ASSERT_TRUE(image) << r.argument << ": the viewer's first wait took the picture";
        // The window with its frame: the client area starts 4 pixels in and 23 down.
        EXPECT_NE(image->at(4 + r.x, 23 + r.y), 0u) << r.argument;
        std::remove(snapshot.c_str());
    }
}

std::uint32_t rgb_of(COLORREF colour) {
    return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

// minimized_at_end draws a disc of colour 4 at (100, 100) and, with "comeback", one of colour 2
// at (300, 100) after the window came back; each case then looks at the viewer.
TEST(process_end, a_window_minimized_while_drawing_keeps_its_picture_for_the_viewer) {
    struct row {
        const char* what;
        const char* script; // before the snapshot of the client area
        bool second_disc;
    } rows[] = {
        {"minimize", "restore", false},
        {"minimize", "restore; click @maximize-button", false},
        {"comeback", "", true},
        {"comeback", "click @minimize-button; wait 600; restore", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.what) + ": " + r.script);
        std::string snapshot = temporary_png("minimized_at_end");
        auto result = run_child(
            program("minimized_at_end"), {r.what},
            {{"VURO_DISPLAY", "headless"},
             {"VURO_INPUT", std::string(r.script) + "; snapshot " + snapshot + " client"}});
        EXPECT_EQ(result.exit_status, 4) << result.err;
        auto image = vuro::testing::read_png(snapshot);
        std::remove(snapshot.c_str());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 640);
        EXPECT_EQ(image->height, 400);
        EXPECT_EQ(image->at(100, 100), rgb_of(palette_color(4)));
        EXPECT_EQ(image->at(300, 100), r.second_disc ? rgb_of(palette_color(2)) : 0u);
        EXPECT_EQ(image->at(500, 300), 0u);
    }
}

// Minimized by the program itself, the window is restored for the viewer at its full size, with
// the picture it showed before: the layer keeps a minimized window's pixels.
TEST(process_end, a_window_the_program_minimized_comes_back_with_its_picture_for_the_viewer) {
    std::string snapshot = temporary_png("minimized_by_program");
    auto result =
        run_child(program("minimized_at_end"), {"hide"},
                  {{"VURO_DISPLAY", "headless"},
                   {"VURO_INPUT", "click @maximize-button; snapshot " + snapshot + " client"}});
    EXPECT_EQ(result.exit_status, 4) << result.err;
    auto image = vuro::testing::read_png(snapshot);
    std::remove(snapshot.c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 400);
    EXPECT_EQ(image->at(100, 100), rgb_of(palette_color(4))) << "the disc drawn before";
    EXPECT_EQ(image->at(150, 100), 0xFFFFFFu) << "its outline";
    EXPECT_EQ(image->at(500, 300), 0u);
}

// A second thread drawing beside main waits its turn at every call: nothing is corrupted, and both
// threads' figures are in the picture.
TEST(process_end, a_second_thread_draws_beside_main_without_harm) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        std::string snapshot = temporary_png("two_threads");
        auto result = run_child(
            program("two_threads"), {},
            {{"VURO_DISPLAY", "headless"}, {"VURO_INPUT", "snapshot " + snapshot + " client"}});
        EXPECT_EQ(result.exit_status, 5) << result.err;
        EXPECT_EQ(result.err, "");
        auto image = vuro::testing::read_png(snapshot);
        std::remove(snapshot.c_str());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->at(150, 150), 0xFFFFFFu) << "main's circle";
        EXPECT_EQ(image->at(400, 150), 0xFF0000u) << "the other thread's square";
        EXPECT_EQ(image->at(499, 150), 0xFF0000u);
        EXPECT_EQ(image->at(450, 150), 0u);
    }
}

// A window that could not be opened gets no viewer: the program ends with main's status at once,
// and the class is left as it was (a viewer would have unregistered it).
TEST(process_end, a_window_that_could_not_be_opened_gets_no_viewer) {
    struct row {
        const char* what;
        const char* report;
    } rows[] = {
        {"class", "hwnd null, draw_dc null, palette 1, class kept\n"},
        {"dc", "hwnd set, draw_dc null, palette 1, class kept\n"},
    };
    for (const auto& r : rows) {
        auto result = run_child(program("open_refused"), {r.what}, {{"VURO_DISPLAY", "headless"}});
        EXPECT_EQ(result.exit_status, 6) << r.what << ": " << result.err;
        EXPECT_EQ(result.out, r.report) << r.what;
    }
}

// Runs typed_ahead with a terminal as standard input that already holds a typed line.
std::string run_with_typed_line(const std::vector<std::string>& arguments) {
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(terminal);
    unlockpt(terminal);
    std::string side = ptsname(terminal);
    int error_pipe[2];
    if (pipe(error_pipe) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        int input = open(side.c_str(), O_RDWR);
        dup2(input, STDIN_FILENO);
        dup2(error_pipe[1], STDERR_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        setenv("VURO_DISPLAY", "headless", 1);
        std::string path = program("typed_ahead");
        std::vector<char*> argv = {path.data()};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The line is typed before the program starts: it waits in the terminal's input once
        // the terminal offers it for reading.
        const char typed[] = "typed ahead\n";
        if (write(terminal, typed, sizeof typed - 1) < 0) _exit(126);
        pollfd typed_line = {input, POLLIN, 0};
        if (poll(&typed_line, 1, 10000) != 1) _exit(125);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(error_pipe[1]);
    std::string report;
    char buffer[256];
    ssize_t n;
    while ((n = read(error_pipe[0], buffer, sizeof buffer)) > 0) report.append(buffer, n);
    close(error_pipe[0]);
    waitpid(pid, nullptr, 0);
    close(terminal);
    return report;
}

TEST(process_end, input_typed_before_the_window_opened_is_discarded) {
    EXPECT_EQ(run_with_typed_line({"no-window"}), "pending\n") << "the line really was waiting";
    EXPECT_EQ(run_with_typed_line({}), "none\n");
}

} // namespace
