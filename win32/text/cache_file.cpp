/*
 * Reads files whole through POSIX calls and replaces them through a renamed sibling, turning
 * failed file operations into a default state, a shorter or empty string, or no replacement.
 */
#include "text/cache_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace vuro::text {

file_state state_of(const char* path) {
    struct stat s {};
    if (::stat(path, &s) != 0) return {};
    // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
    return {static_cast<std::int64_t>(s.st_size),
            static_cast<std::int64_t>(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec};
}

std::string read_cache_file(const std::filesystem::path& file, std::size_t max_bytes) {
    std::string out;
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return out;
    struct stat s {};
    if (::fstat(descriptor, &s) == 0 && s.st_size > 0 &&
        static_cast<std::uintmax_t>(s.st_size) <= max_bytes) {
        out.resize(static_cast<std::size_t>(s.st_size));
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ::read(descriptor, out.data() + done, out.size() - done);
            // A signal may interrupt the read before any byte arrives, so it is tried again; 0
            // means the file ended early, and the resize below drops the unread tail.
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        out.resize(done);
    }
    ::close(descriptor);
    return out;
}

void replace_cache_file(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    auto written = file;
    // The process id keeps two processes from writing the same sibling.
    written += ".";
    written += std::to_string(::getpid());
    {
        // The stream closes with this scope, before the rename.
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::filesystem::remove(written, error);
            return;
        }
    }
    std::filesystem::rename(written, file, error);
    if (error) std::filesystem::remove(written, error);
}

} // namespace vuro::text
