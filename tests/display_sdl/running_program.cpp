/*
 * Starts a program as a child process whose standard output and error go to two temporary files,
 * so a test can read what was printed while the child still runs. Waiting is done by polling: the
 * output file is read afresh, the child is asked for its status, or its processor time is read
 * from /proc until a condition holds or the limit passes. The exit status is collected once and
 * kept in status_, which the destructor consults before it kills the child and removes the files.
 */
#include "running_program.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vuro::testing {

namespace {

// An empty value in `extra` removes the variable instead of setting it to nothing:
// {"VURO_DISPLAY", ""} starts the program without VURO_DISPLAY even if the test has it.
std::vector<std::string> merged_environment(const environment& extra) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        auto equals = entry.find('=');
        if (equals != std::string::npos) all[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : extra) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : all) result.push_back(name + "=" + value);
    return result;
}

// The pointers lead into `strings`, which must stay alive and unchanged until the spawn. The
// closing null ends the array, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::string file_text(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int status_of(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    // waitpid is called without WUNTRACED, so a child that did not exit was ended by a signal:
    // SIGKILL, 9, gives 137.
    return 128 + WTERMSIG(wait_status);
}

} // namespace

running_program::running_program(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const environment& extra) {
    static int count = 0;
    // The process id keeps test processes running at once apart, the counter the programs within
    // one of them.
    auto base = ::testing::TempDir() + "/program_" + std::to_string(getpid()) + "_" +
                std::to_string(++count);
    out_path_ = base + ".out";
    err_path_ = base + ".err";
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
    auto env_strings = merged_environment(extra);
    auto argv = pointers(argv_strings);
    auto envp = pointers(env_strings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns an error number rather than setting errno. With pid_ at -1, exit_status
    // gives nothing at once and the destructor signals no process.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

running_program::~running_program() {
    // Once status_ is set the child has been reaped and its id may belong to another process, so
    // it must not be signalled. Otherwise the wait after the kill keeps a zombie from staying
    // behind.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(out_path_.c_str());
    std::remove(err_path_.c_str());
}

std::string running_program::out() const {
    return file_text(out_path_);
}

std::string running_program::err() const {
    return file_text(err_path_);
}

bool running_program::printed(const std::string& line, std::chrono::milliseconds limit) const {
    std::string needle = "\n";
    needle += line;
    needle += '\n';
    return eventually(
        [&] {
            // The newline put in front lets the first line match too. With one on both sides,
            // "down 5,4" is not found in "down 5,47" or in a line still half written.
            std::string text = "\n";
            text += out();
            return text.find(needle) != std::string::npos;
        },
        limit);
}

std::optional<int> running_program::exit_status(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return std::nullopt;
    eventually(
        [&] {
            int wait_status = 0;
            // WNOHANG returns 0 while the child runs, so the poll goes on. A child can be reaped
            // only once, hence the check of status_ first.
            if (!status_ && waitpid(pid_, &wait_status, WNOHANG) == pid_)
                status_ = status_of(wait_status);
            return status_.has_value();
        },
        limit);
    return status_;
}

double running_program::cpu_seconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')': state is field 3, utime 14.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) user = std::stoull(field);
        if (index == 15) system = std::stoull(field);
    }
    // The two fields count clock ticks: at 100 ticks a second, 3 user and 1 system make 0.04 s.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool running_program::settled(std::chrono::milliseconds limit) const {
    using clock = std::chrono::steady_clock;
    double used = cpu_seconds();
    auto since = clock::now();
    return eventually(
        [&] {
            double now_used = cpu_seconds();
            if (now_used != used) {
                used = now_used;
                since = clock::now();
            }
            // Each change seen restarts the 100 ms, so bursts of work closer together than that
            // keep the wait going.
            return clock::now() - since >= std::chrono::milliseconds(100);
        },
        limit);
}

} // namespace vuro::testing
