#include "forked_run.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// The coverage counters the compiler places in one section; the linker names its ends.
extern "C" std::uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern "C" std::uint8_t __stop___sancov_cntrs[] __attribute__((weak));

namespace vuro::fuzz {

namespace {

// The whole pages that hold the counters, and a shared copy of them that the child maps in their
// place; the child's other variables on those pages change only the copy.
struct counter_pages {
    std::uint8_t* start;
    std::size_t length;
    std::uint8_t* shared;
};

counter_pages& pages() {
    static counter_pages p = [] {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto first = reinterpret_cast<std::uintptr_t>(__start___sancov_cntrs) & ~(page - 1);
        const auto end =
            (reinterpret_cast<std::uintptr_t>(__stop___sancov_cntrs) + page - 1) & ~(page - 1);
        void* shared =
            mmap(nullptr, end - first, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (!__start___sancov_cntrs || shared == MAP_FAILED) {
            std::fprintf(stderr, "fuzz: no coverage counters to share\n");
            std::abort();
        }
        return counter_pages{reinterpret_cast<std::uint8_t*>(first), end - first,
                             static_cast<std::uint8_t*>(shared)};
    }();
    return p;
}

// Whole pages, with the redzones of the variables around the counters: unchecked.
__attribute__((no_sanitize("address"))) void copy_pages(std::uint8_t* to, const std::uint8_t* from,
                                                        std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
}

void count_into_shared_pages() {
    auto& p = pages();
    copy_pages(p.shared, p.start, p.length);
    if (mremap(p.shared, p.length, p.length, MREMAP_MAYMOVE | MREMAP_FIXED, p.start) == MAP_FAILED)
        _exit(127);
}

void take_child_counts() {
    auto& p = pages();
    std::memcpy(__start___sancov_cntrs, p.shared + (__start___sancov_cntrs - p.start),
                static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs));
}

// The data segment the process has now (VmData), in bytes.
std::size_t data_size() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmData:", 0) == 0) return std::stoul(line.substr(7)) * 1024;
    return 0;
}

void limit_memory(std::size_t memory_mb) {
    const rlim_t limit = data_size() + memory_mb * 1024 * 1024;
    const rlimit data{limit, limit};
    setrlimit(RLIMIT_DATA, &data);
}

// Runs after the program's own exit handlers and ends the child as a program ends, before the
// fuzzer's handler would take the exit for a fault of the fuzzed code. The leaks of a program
// that ends are not looked for: the check would take three times as long as the run.
void end_child(int status, void*) {
    _exit(status);
}

// A thread that holds the allocator's lock when the process forks leaves the child waiting for
// it for ever.
bool alone() {
    std::size_t threads = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++threads;
    return threads == 1;
}

} // namespace

int run_forked(const std::function<int()>& body, std::size_t memory_mb) {
    if (!alone()) {
        std::fprintf(stderr, "fuzz: other threads run; start the fuzzer with -rss_limit_mb=0\n");
        std::abort();
    }
    pages();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fuzz: fork");
        std::abort();
    }
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        count_into_shared_pages();
        limit_memory(memory_mb);
        on_exit(end_child, nullptr);
        std::exit(body());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) std::abort();
    take_child_counts();
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace vuro::fuzz
