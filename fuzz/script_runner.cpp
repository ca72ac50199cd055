// drawdemo as the user drives it: the input is its VURO_INPUT (commands, or the name of a file of
// them). Each run is a process of its own, as a program's run is; it must end with status 0, or
// refuse the script with status 2, and do nothing else.
#include "forked_run.h"
#include "text/font_set.h"
#include "testing/font_testing.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int drawdemo_main(void);

namespace {

constexpr std::size_t memory_mb = 2048;
constexpr const char* fifo = "/tmp/vuro-fuzz-fifo";

// Snapshots may go to /dev/null only: the fuzzer writes no files where it likes.
bool writes_files(std::string_view script) {
    constexpr std::string_view word = "snapshot", only_file = "/dev/null";
    for (auto at = script.find(word); at != std::string_view::npos;
         at = script.find(word, at + 1)) {
        auto rest = script.substr(at + word.size());
        auto file = rest.find_first_not_of(" \t");
        if (file == std::string_view::npos || rest.substr(file, only_file.size()) != only_file)
            return true;
        auto after = file + only_file.size();
        if (after < rest.size() &&
            std::string_view(" \t\r\n;#").find(rest[after]) == std::string_view::npos)
            return true;
    }
    return false;
}

// The fuzzer's thread that watches its memory could hold the allocator's lock when a run forks;
// the runs limit their own memory instead.
void without_memory_thread(int* argc, char*** argv) {
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char flag[] = "-rss_limit_mb=0";
    arguments.push_back(flag);
    arguments.push_back(nullptr);
    *argv = arguments.data();
    *argc += 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    without_memory_thread(argc, argv);
    setenv("VURO_DISPLAY", "headless", 1);
    unsetenv("VURO_SNAPSHOT");
    unsetenv("VURO_TRACE");
    // A FIFO with no writer, for inputs to name as their script file.
    mkfifo(fifo, 0600);
    // Every run would set up the fonts again: the fuzzer sets them up once, before it forks.
    vuro::text::fonts().find(vuro::text::mincho_request(150, 21));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    // A setting holds no NUL byte.
    if (script.find('\0') != std::string::npos || writes_files(script)) return -1;
    const int status = vuro::fuzz::run_forked(
        [&] {
            setenv("VURO_INPUT", script.c_str(), 1);
            return drawdemo_main();
        },
        memory_mb);
    if (status != 0 && status != 2) {
        std::fprintf(stderr, "fuzz: drawdemo ended with status %d\n", status);
        std::abort();
    }
    return 0;
}
