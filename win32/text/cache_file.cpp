#include "text/cache_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace vuro::text {

namespace {

// A written file starts as FILE.PID-RANDOM beside its place: the process id tells whether its
// writer is still running, the random part keeps a name planted beforehand from being met.
constexpr int temporary_attempts = 8;

// ".PID-RANDOM", the part a temporary file's name adds to the file's.
std::string temporary_suffix() {
    std::uint64_t bits = 0;
    if (::getentropy(&bits, sizeof bits) != 0) {
        static std::uint64_t counter = 0;
        bits = (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter ^
               static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&bits));
    }
    char text[48];
    std::snprintf(text, sizeof text, ".%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(bits));
    return text;
}

// The process whose id a temporary file of `base` carries: FILE.PID, as earlier versions named
// them, or FILE.PID-RANDOM. Zero for any other name.
pid_t writer_of(std::string_view name, std::string_view base) {
    if (name.size() <= base.size() + 1 || name.substr(0, base.size()) != base ||
        name[base.size()] != '.')
        return 0;
    name.remove_prefix(base.size() + 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc{} || pid <= 0 || end == name.data()) return 0;
    const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    if (rest.empty()) return pid;
    if (rest.size() != 17 || rest[0] != '-') return 0;
    for (char c : rest.substr(1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return 0;
    return pid;
}

bool has_ended(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Temporary files of `file` whose writers ended before renaming them (killed, or out of disk).
void remove_abandoned(const std::filesystem::path& file) {
    std::error_code error;
    const std::string base = file.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const pid_t writer = writer_of(name, base);
        if (writer != 0 && writer != ::getpid() && has_ended(writer))
            ::unlink(entry.path().c_str()); // a link goes, never what it points to
    }
}

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(descriptor, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// A file made for this write alone, never one that was there, nor a link.
int fresh_file(const std::filesystem::path& file, std::filesystem::path& made) {
    for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
        made = file;
        made += temporary_suffix();
        const int descriptor =
            ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

} // namespace

file_state state_of(const char* path) {
    struct stat s {};
    if (::stat(path, &s) != 0) return {};
    return {static_cast<std::int64_t>(s.st_size),
            static_cast<std::int64_t>(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec,
            S_ISREG(s.st_mode)};
}

std::string read_cache_file(const std::filesystem::path& file, std::size_t max_bytes) {
    // A file that holds is never written again, so its readers clear up too.
    remove_abandoned(file);
    std::string out;
    // Without O_NONBLOCK a FIFO put in the file's place would hold the open for ever.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return out;
    struct stat s {};
    if (::fstat(descriptor, &s) == 0 && S_ISREG(s.st_mode) && s.st_size > 0 &&
        static_cast<std::uintmax_t>(s.st_size) <= max_bytes) {
        out.resize(static_cast<std::size_t>(s.st_size));
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ::read(descriptor, out.data() + done, out.size() - done);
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
    remove_abandoned(file);
    std::filesystem::path written;
    const int descriptor = fresh_file(file, written);
    if (descriptor < 0) return;
    const bool whole = write_all(descriptor, bytes);
    if (::close(descriptor) != 0 || !whole || ::rename(written.c_str(), file.c_str()) != 0)
        ::unlink(written.c_str());
}

} // namespace vuro::text
