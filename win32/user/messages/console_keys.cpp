// The console's keys: <conio.h>. Where they come from is decided once: the bytes of standard
// input when it is a file or a pipe (and in the browser, where it is the page's console field:
// its lines, byte by byte); the characters the headless script types when a script drives the
// headless screen; the terminal, in raw input, when standard input is one; else there is no
// console and every read ends at once. Output goes to the terminal when there is one, else to
// standard output. Only the script's characters are the layer's state: the other sources wait
// without holding the layer's lock, so a display thread goes on showing what the program drew.
#include "user/messages/input.h"
#include "user/messages/sleeping.h"
#include "user/windows/window_manager.h"

#include "kernel/layer_lock.h"
#include "kernel/terminal_keys.h"

#include <conio.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace vuro;

enum class key_source { input_bytes, script, terminal, none };

key_source choose_source() {
#if defined(__EMSCRIPTEN__)
    return key_source::input_bytes;
#else
    struct stat input {};
    if (fstat(STDIN_FILENO, &input) == 0 &&
        (S_ISREG(input.st_mode) || S_ISFIFO(input.st_mode) || S_ISSOCK(input.st_mode)))
        return key_source::input_bytes;
    if (display::scripted_headless_setting()) return key_source::script;
    if (isatty(STDIN_FILENO)) return key_source::terminal;
    return key_source::none;
#endif
}

// A terminal sends an Escape byte alone or as the start of a key's sequence: what follows within
// this time belongs to it.
constexpr int sequence_gap_ms = 50;

struct console_state {
    key_source source = choose_source();
    std::optional<int> pushed_back; // _ungetch
    std::deque<int> ready;          // codes read ahead: the second of a pair, a byte _kbhit saw
    std::string partial;            // terminal bytes of a sequence not yet complete
    bool in_pair = false;           // the last code given was the first of a pair
    int output = -1;                // the console's output, opened when first written
};

console_state& console() {
    // Never destroyed: exit handlers may still read keys.
    static console_state& c = *new console_state;
    return c;
}

int take_ready() {
    auto& c = console();
    int code = c.ready.front();
    c.ready.pop_front();
    return code;
}

std::optional<int> input_byte(bool wait) {
#if defined(__EMSCRIPTEN__)
    // The page's field hands over a line only when asked, and asking waits for it: a key is said
    // to wait only once read ahead.
    if (!wait) return std::nullopt;
#endif
    if (!wait) {
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0) return std::nullopt;
    }
    unsigned char byte = 0;
    if (read(STDIN_FILENO, &byte, 1) != 1) return std::nullopt;
    return byte;
}

// Decodes what the terminal sent into ready codes; waits for a byte when `wait`.
bool terminal_codes(bool wait) {
    auto& c = console();
    kernel::raw_terminal_input(STDIN_FILENO);
    for (;;) {
        auto key = kernel::decode_terminal_key(c.partial, false);
        if (key.used) {
            c.partial.erase(0, key.used);
            c.ready.insert(c.ready.end(), key.codes.begin(), key.codes.end());
            return true;
        }
        int timeout = !c.partial.empty() ? sequence_gap_ms : wait ? -1 : 0;
        auto byte = kernel::terminal_byte(STDIN_FILENO, timeout);
        if (byte) {
            c.partial += static_cast<char>(*byte);
            continue;
        }
        if (c.partial.empty()) return false;
        key = kernel::decode_terminal_key(c.partial, true);
        c.partial.erase(0, key.used);
        c.ready.insert(c.ready.end(), key.codes.begin(), key.codes.end());
        return true;
    }
}

// Makes the next code ready, waiting for it when `wait`; false when none is there (or, waiting,
// when the input has ended).
bool next_code(bool wait) {
    auto& c = console();
    if (!c.ready.empty()) return true;
    switch (c.source) {
    case key_source::input_bytes:
        if (auto byte = input_byte(wait)) c.ready.push_back(*byte);
        return !c.ready.empty();
    case key_source::script: {
        // The window manager's input: the layer's own state, held as a USER call holds it.
        const layer_lock::guard in_call;
        if (!wait) user::polled();
        user::collect_input();
        if (wait && !user::typed_waiting() && !user::wait_for_typed()) return false;
        if (auto typed = user::take_typed()) c.ready.push_back(*typed);
        return !c.ready.empty();
    }
    case key_source::terminal:
        return terminal_codes(wait);
    case key_source::none:
        return false;
    }
    return false;
}

// A key's code, telling the first of a pair (0 or 0xE0) from a character.
int give(int code) {
    auto& c = console();
    bool second = c.in_pair;
    c.in_pair = !second && (code == 0 || code == 0xE0) && !c.ready.empty();
    return code;
}

int write_console(const char* bytes, std::size_t size) {
    auto& c = console();
    std::fflush(stdout);
    if (c.output < 0) {
        c.output = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (c.output < 0) c.output = STDOUT_FILENO;
    }
    while (size > 0) {
        auto written = write(c.output, bytes, size);
        if (written <= 0) return -1;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int read_key(bool echo) {
    auto& c = console();
    if (c.pushed_back) {
        int code = *c.pushed_back;
        c.pushed_back.reset();
        return code;
    }
    std::fflush(stdout);
    if (!next_code(true)) return EOF;
    bool was_second = c.in_pair;
    int code = give(take_ready());
    if (echo && !was_second && !c.in_pair) {
        char byte = static_cast<char>(code);
        write_console(&byte, 1);
    }
    return code;
}

} // namespace

extern "C" int _kbhit(void) {
    auto& c = console();
    return c.pushed_back || next_code(false) ? 1 : 0;
}

extern "C" int _getch(void) {
    return read_key(false);
}

// Echoes a character; the two codes of a key without one are not echoed.
extern "C" int _getche(void) {
    return read_key(true);
}

// Writes the low byte; answers `c` itself, EOF when it cannot be written.
extern "C" int _putch(int c) {
    char byte = static_cast<char>(c);
    return write_console(&byte, 1) == 0 ? c : EOF;
}

extern "C" int _cputs(const char* text) {
    if (!text) return -1;
    return write_console(text, std::strlen(text));
}

// One code can wait to be read again; a second push, or EOF, is refused.
extern "C" int _ungetch(int c) {
    auto& state = console();
    if (c == EOF || state.pushed_back) return EOF;
    state.pushed_back = c;
    return c;
}

extern "C" int kbhit(void) {
    return _kbhit();
}

extern "C" int getch(void) {
    return _getch();
}

extern "C" int getche(void) {
    return _getche();
}
