// The console's keys (<conio.h>) from each source: the bytes of redirected input, the headless
// script's typing, a terminal in raw input (given back however the program ends), and none.
#include "child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace vuro::testing;

const environment no_script{
    {"VURO_DISPLAY", "headless"}, {"VURO_INPUT", ""}, {"VURO_SNAPSHOT", ""}};

TEST(console_keys, redirected_input_gives_its_bytes_and_eof_at_once_at_its_end) {
    for (auto kind : {input_kind::pipe, input_kind::file}) {
        auto got = run_child_with_input(VURO_CONSOLE_KEYS, {}, no_script, "a\rZ", kind);
        EXPECT_EQ(got.exit_status, 0);
        // A key waits before the first read; after the end of input none does.
        EXPECT_EQ(got.out, "hit 1\n61\n0d\n5a\nffff\nhit 0\n");
    }
    auto empty = run_child_with_input(VURO_CONSOLE_KEYS, {}, no_script, "", input_kind::pipe);
    EXPECT_EQ(empty.out, "hit 0\nffff\nhit 0\n");
}

TEST(console_keys, without_a_console_nothing_waits_and_reads_end_at_once) {
    auto got = run_child(VURO_CONSOLE_KEYS, {}, no_script);
    EXPECT_EQ(got.exit_status, 0);
    EXPECT_EQ(got.out, "hit 0\nffff\nhit 0\n");
}

TEST(console_keys, the_headless_script_types_at_the_console) {
    environment scripted{{"VURO_DISPLAY", "headless"},
                         {"VURO_INPUT", "wait 200; type hi\\n; type q"}};
    auto got = run_child(VURO_CONSOLE_KEYS, {}, scripted);
    EXPECT_EQ(got.exit_status, 0) << got.err;
    EXPECT_EQ(got.out, "hit 0\n68\n69\n0d\n71\nhit 0\n");
    // A script that types nothing more ends the wait with EOF.
    environment silent{{"VURO_DISPLAY", "headless"}, {"VURO_INPUT", "type a"}};
    got = run_child(VURO_CONSOLE_KEYS, {}, silent);
    EXPECT_EQ(got.out, "hit 0\n61\nffff\nhit 0\n");
}

TEST(console_keys, one_code_can_be_pushed_back_and_output_reaches_the_console) {
    auto pushed = run_child(VURO_CONSOLE_KEYS, {"pushback"}, no_script);
    // A second push and a pushed EOF are refused; a code above a byte comes back whole.
    EXPECT_EQ(pushed.out, "7a ffffffff ffffffff 7a 148 148\n");
    // Without a terminal the console's output is standard output: the low byte of _putch.
    auto written = run_child(VURO_CONSOLE_KEYS, {"output"}, no_script);
    EXPECT_EQ(written.out, "4-typed 1234 0 -1\n");
    // _getche echoes each character it reads; the old name does the same.
    auto echoed =
        run_child_with_input(VURO_CONSOLE_KEYS, {"echo"}, no_script, "xy", input_kind::pipe);
    EXPECT_EQ(echoed.out, "xy 78 79\n");
}

// A child on a terminal of its own (a pseudo-terminal), whose keys the test types and whose
// output it reads.
class terminal_child {
  public:
    explicit terminal_child(const char* program) {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        cooked_at_start_ = cooked();
        pid_ = fork();
        if (pid_ == 0) {
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            dup2(slave_, STDERR_FILENO);
            close(master_);
            setenv("VURO_DISPLAY", "headless", 1);
            unsetenv("VURO_INPUT");
            unsetenv("VURO_SNAPSHOT");
            // The fault of the crash row is the program's own: a sanitizer built in would take
            // it first and end the process without running the program's handler.
            setenv("ASAN_OPTIONS", "handle_segv=0", 1);
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~terminal_child() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
    }
    terminal_child(const terminal_child&) = delete;
    terminal_child& operator=(const terminal_child&) = delete;

    bool started() const { return pid_ > 0; }
    bool cooked_at_start() const { return cooked_at_start_; }
    void type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads the terminal until `expected` has been written (as the terminal shows lines: CR LF),
    // or a generous while passes; answers everything read.
    std::string read_until(const std::string& expected) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (shown_.find(expected) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[256];
            auto n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            shown_.append(buffer, static_cast<size_t>(n));
        }
        return shown_;
    }
    // Waits for the child's end: its exit status, or 128 + the signal that ended it.
    int wait_end() {
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Line editing and echo, as a terminal has them for the shell.
    bool cooked() const {
        termios settings{};
        tcgetattr(slave_, &settings);
        return (settings.c_lflag & ICANON) && (settings.c_lflag & ECHO) &&
               (settings.c_iflag & ICRNL);
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    bool cooked_at_start_ = false;
    std::string shown_;
};

TEST(console_keys, a_terminal_gives_characters_and_extended_keys_as_the_console_does) {
    terminal_child child(VURO_CONSOLE_KEYS);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.cooked_at_start());
    child.read_until("hit 0\r\n");
    // Up, F1, F12, Delete, Ctrl+Left, Backspace, Enter; a lone Escape after a pause.
    child.type("a\x1b[A\x1bOP\x1b[24~\x1b[3~\x1b[1;5D\x7f\r");
    auto shown = child.read_until("0d\r\n");
    EXPECT_NE(shown.find("61\r\ne0\r\n48\r\n00\r\n3b\r\ne0\r\n86\r\ne0\r\n53\r\ne0\r\n73\r\n08\r\n"
                         "0d\r\n"),
              std::string::npos)
        << shown;
    // Nothing typed was echoed by the terminal.
    EXPECT_EQ(shown.find("[A"), std::string::npos);
    child.type("\x1b");
    EXPECT_NE(child.read_until("1b\r\n").find("0d\r\n1b\r\n"), std::string::npos);
    child.type("q");
    EXPECT_EQ(child.wait_end(), 0);
    EXPECT_TRUE(child.cooked());
}

TEST(console_keys, the_terminal_is_given_back_however_the_program_ends) {
    struct row {
        const char* how;
        const char* key;
        int end;
    } rows[] = {
        {"return", "q", 0},
        {"exit", "x", 3},
        {"Ctrl+C", "\x03", 128 + SIGINT},
        {"a crash", "c", 128 + SIGSEGV},
    };
    for (const auto& r : rows) {
        terminal_child child(VURO_CONSOLE_KEYS);
        ASSERT_TRUE(child.started());
        child.read_until("hit 0\r\n");
        EXPECT_FALSE(child.cooked()) << r.how;
        child.type(r.key);
        EXPECT_EQ(child.wait_end(), r.end) << r.how;
        EXPECT_TRUE(child.cooked()) << r.how;
    }
}

} // namespace
