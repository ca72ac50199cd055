#include "kernel/terminal_keys.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace vuro::kernel {

namespace {

constexpr int extended = 0xE0;

// The escape sequences of the keys without a character, with the console's scan codes: 0xE0 for
// the grey keys and F11, F12; 0 for F1 to F10.
struct sequence {
    std::string_view bytes;
    int prefix;
    int scan;
};

constexpr sequence sequences[] = {
    {"\x1b[A", extended, 0x48},    {"\x1b[B", extended, 0x50},    {"\x1b[C", extended, 0x4D},
    {"\x1b[D", extended, 0x4B},    {"\x1b[H", extended, 0x47},    {"\x1b[F", extended, 0x4F},
    {"\x1bOA", extended, 0x48},    {"\x1bOB", extended, 0x50},    {"\x1bOC", extended, 0x4D},
    {"\x1bOD", extended, 0x4B},    {"\x1bOH", extended, 0x47},    {"\x1bOF", extended, 0x4F},
    {"\x1b[1~", extended, 0x47},   {"\x1b[2~", extended, 0x52},   {"\x1b[3~", extended, 0x53},
    {"\x1b[4~", extended, 0x4F},   {"\x1b[5~", extended, 0x49},   {"\x1b[6~", extended, 0x51},
    {"\x1b[1;5D", extended, 0x73}, {"\x1b[1;5C", extended, 0x74}, {"\x1bOP", 0, 0x3B},
    {"\x1bOQ", 0, 0x3C},           {"\x1bOR", 0, 0x3D},           {"\x1bOS", 0, 0x3E},
    {"\x1b[15~", 0, 0x3F},         {"\x1b[17~", 0, 0x40},         {"\x1b[18~", 0, 0x41},
    {"\x1b[19~", 0, 0x42},         {"\x1b[20~", 0, 0x43},         {"\x1b[21~", 0, 0x44},
    {"\x1b[23~", extended, 0x85},  {"\x1b[24~", extended, 0x86},
};

// The byte a terminal sends for a key whose console character differs: Backspace.
int console_character(unsigned char byte) {
    return byte == 0x7F ? 0x08 : byte;
}

// The settings to give back, kept where a signal handler can reach them.
termios saved_settings{};
int saved_fd = -1;

void give_back() {
    if (saved_fd >= 0) tcsetattr(saved_fd, TCSAFLUSH, &saved_settings);
}

void give_back_at_exit() {
    give_back();
}

// A fatal signal: the terminal as it was, then the signal's own end.
void give_back_and_end(int signal_number) {
    give_back();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGILL,  SIGABRT};

void give_back_on_fatal_signals() {
    for (int s : fatal_signals) {
        struct sigaction current {};
        sigaction(s, nullptr, &current);
        // A handler of the program's own stays.
        if (current.sa_handler != SIG_DFL) continue;
        struct sigaction ours {};
        ours.sa_handler = give_back_and_end;
        sigemptyset(&ours.sa_mask);
        sigaction(s, &ours, nullptr);
    }
}

} // namespace

decoded_key decode_terminal_key(std::string_view bytes, bool complete) {
    if (bytes.empty()) return {};
    auto first = static_cast<unsigned char>(bytes[0]);
    if (first != 0x1B) return {{console_character(first)}, 1};
    bool may_grow = false;
    for (const auto& s : sequences) {
        if (bytes.substr(0, s.bytes.size()) == s.bytes) return {{s.prefix, s.scan}, s.bytes.size()};
        if (s.bytes.substr(0, bytes.size()) == bytes) may_grow = true;
    }
    if (may_grow && !complete) return {};
    return {{0x1B}, 1};
}

bool raw_terminal_input(int fd) {
    if (saved_fd >= 0) return saved_fd == fd;
    termios settings{};
    if (!isatty(fd) || tcgetattr(fd, &settings) != 0) return false;
    saved_settings = settings;
    saved_fd = fd;
    std::atexit(give_back_at_exit);
    give_back_on_fatal_signals();
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &settings);
    return true;
}

std::optional<unsigned char> terminal_byte(int fd, int timeout_ms) {
    pollfd ready{fd, POLLIN, 0};
    for (;;) {
        int got = poll(&ready, 1, timeout_ms);
        if (got == 0) return std::nullopt;
        // Interrupted by a signal the program handles: wait on.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        unsigned char byte = 0;
        auto read_now = read(fd, &byte, 1);
        if (read_now == 1) return byte;
        if (read_now < 0 && errno == EINTR) continue;
        return std::nullopt;
    }
}

} // namespace vuro::kernel
