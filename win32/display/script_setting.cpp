/*
 * Builds the command list of a run from two environment variables. script_setting puts the
 * snapshot commands first, then has read_script_setting fetch the text of VURO_INPUT, inline or
 * from a file, and parses it. The file helpers either return the complete text or end the process,
 * so no caller handles a partial script.
 */
#include "display/script_setting.h"
#include "display/end_of_run.h"
#include "kernel/diagnostics.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vuro::display {

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
    diagnostics::stop(
        "VURO_INPUT: " + diagnostics::shown(path, diagnostics::path_limit) + " " + reason, 2);
}

[[noreturn]] void refuse_with_errno(const std::string& path, const char* doing) {
    // Saved first, since building the message may itself change errno.
    int error = errno;
    diagnostics::stop(std::string("VURO_INPUT: cannot ") + doing + " " +
                          diagnostics::shown(path, diagnostics::path_limit) + ": " +
                          std::strerror(error),
                      2);
}

// At most one byte past the limit, so that a file that grew after fstat is still caught.
std::string read_bounded(int fd, const std::string& path) {
    // A file of exactly 1,048,576 bytes leaves the last byte of the buffer unused and passes; one
    // byte more fills it and is refused.
    std::string text(largest_script_file + 1, '\0');
    size_t length = 0;
    while (length < text.size()) {
        ssize_t got = ::read(fd, text.data() + length, text.size() - length);
        // A read interrupted by a signal has taken nothing and is tried again; short reads just
        // continue at `length`.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) refuse_with_errno(path, "read");
        if (got == 0) break;
        length += static_cast<size_t>(got);
    }
    if (length > largest_script_file) refuse(path, "is larger than 1 MiB");
    text.resize(length);
    return text;
}

std::string read_script_file(const std::string& path) {
    // Without O_NONBLOCK a FIFO with no writer would block the open for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) refuse_with_errno(path, "open");
    struct stat status {};
    if (::fstat(fd, &status) != 0) refuse_with_errno(path, "examine");
    // Checked on the open descriptor, so the file examined is the one read. FIFOs and devices,
    // which O_NONBLOCK let through the open, stop here.
    if (!S_ISREG(status.st_mode)) refuse(path, "is not a regular file");
    // Refuses a file already too large before any of it is read; read_bounded checks the bytes
    // that really arrive.
    if (static_cast<unsigned long long>(status.st_size) > largest_script_file)
        refuse(path, "is larger than 1 MiB");
    auto text = read_bounded(fd, path);
    ::close(fd);
    return text;
}

} // namespace

bool names_script_file(std::string_view setting) {
    // The test for empty must come first, as setting[0] of an empty view is undefined.
    return !setting.empty() && (setting[0] == '/' || setting[0] == '.');
}

script_source read_script_setting(std::string_view setting) {
    if (!names_script_file(setting)) return {"VURO_INPUT", std::string(setting)};
    std::string path(setting);
    return {"VURO_INPUT " + diagnostics::shown(path, diagnostics::path_limit),
            read_script_file(path)};
}

run_script script_setting() {
    run_script run{"VURO_INPUT", {}};
    // An empty value counts as unset, here and for VURO_INPUT below.
    if (const char* file = std::getenv("VURO_SNAPSHOT"); file && *file) {
        // The picture of the moment the program first waits for input, not while it sleeps.
        script_command idle;
        idle.what = script_command::kind::idle;
        run.commands.push_back(idle);
        script_command shot;
        shot.what = script_command::kind::snapshot;
        shot.file = file;
        shot.area = snapshot_area::window;
        run.commands.push_back(shot);
    }
    const char* input = std::getenv("VURO_INPUT");
    if (input && *input) {
        auto source = read_script_setting(input);
        run.name = source.name;
        auto parsed = parse_script(source.text);
        if (auto* error = std::get_if<script_error>(&parsed))
            script_failed(source.name, error->line, error->message);
        auto& commands = std::get<std::vector<script_command>>(parsed);
        // Appended after the idle and the snapshot, so with both settings the first command of
        // VURO_INPUT runs only once the picture is written.
        run.commands.insert(run.commands.end(), commands.begin(), commands.end());
    } else if (!run.commands.empty()) {
        // Added only when VURO_INPUT is unset or empty; a script of its own has to close the
        // window itself. With neither setting the list stays empty.
        script_command close;
        close.what = script_command::kind::close;
        run.commands.push_back(close);
    }
    return run;
}

} // namespace vuro::display
