/*
 * Starts a program with chosen arguments, environment and standard input, and collects its output,
 * error text and exit status or signal. Both public functions prepare an input descriptor and hand
 * it to one routine that forks, drains the two output pipes and then waits for the child. There is
 * no time limit: a child that never ends holds the caller up.
 */
#include "child_process.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vuro::testing {

namespace {

// An empty value removes the variable, so a variable set to nothing can't be asked for. It runs
// after the fork and leaves the parent's environment alone.
void apply_environment(const environment& extra) {
    for (const auto& [name, value] : extra) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
}

[[noreturn]] void exec_child(const std::string& program, const std::vector<std::string>& arguments,
                             const environment& extra, int out_fd, int err_fd, int in_fd = -1) {
    // With /dev/null a child that reads its input meets the end at once instead of waiting on the
    // terminal.
    if (in_fd < 0) in_fd = open("/dev/null", O_RDONLY);
    dup2(in_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    apply_environment(extra);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio buffers inherited from
    // the parent, which exit would run and flush a second time.
    _exit(127);
}

// Reads both pipes until both are closed, so a chatty child can never block on a full pipe.
void drain(int out_fd, int err_fd, child_result& result) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    char buffer[4096];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP may come with data still in the pipe, so a hang-up leads to a read too; the
            // end is taken from read returning 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the closed pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

child_result run_child_on(const std::string& program, const std::vector<std::string>& arguments,
                          const environment& extra, int in_fd) {
    int out_pipe[2], err_pipe[2];
    child_result result;
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) exec_child(program, arguments, extra, out_pipe[1], err_pipe[1], in_fd);
    // While the parent held a write end open, the pipes would never report their end and drain
    // would not return.
    close(out_pipe[1]);
    close(err_pipe[1]);
    // Draining comes before waitpid: a child blocked on a full pipe would never exit.
    drain(out_pipe[0], err_pipe[0], result);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

} // namespace

child_result run_child(const std::string& program, const std::vector<std::string>& arguments,
                       const environment& extra) {
    return run_child_on(program, arguments, extra, -1);
}

child_result run_child_with_input(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const environment& extra, const std::string& input,
                                  input_kind kind) {
    int in_fd = -1;
    if (kind == input_kind::pipe) {
        int in_pipe[2];
        if (pipe(in_pipe) != 0) return {};
        // Small inputs fit the pipe's buffer: written whole, then the end of input.
        if (write(in_pipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            return {};
        // Closed before the fork, so the child inherits no write end and sees the end of its
        // input.
        close(in_pipe[1]);
        in_fd = in_pipe[0];
    } else {
        char path[] = "/tmp/vuro_child_input_XXXXXX";
        in_fd = mkstemp(path);
        if (in_fd < 0) return {};
        // The nameless file lives on until its last descriptor is closed, so nothing is left to
        // clean up.
        unlink(path);
        if (write(in_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            return {};
        // The child's duplicate shares this file offset; without the rewind it would start reading
        // at the end.
        lseek(in_fd, 0, SEEK_SET);
    }
    auto result = run_child_on(program, arguments, extra, in_fd);
    close(in_fd);
    return result;
}

} // namespace vuro::testing
