// Files of the user's cache folder: read whole, replaced whole. A cache only saves work, so
// whatever goes wrong with one leaves the caller as if it were empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vuro::text {

// What a cache entry checks to know that a file it came from is unchanged.
struct file_state {
    std::int64_t size = -1;
    std::int64_t modified = -1; // nanoseconds; -1 when the file does not exist
    bool regular = false;       // not a folder, FIFO or device
};
[[nodiscard]] file_state state_of(const char* path);

// The whole file; empty when it cannot be read, is not a regular file or holds more than
// max_bytes. Nothing waits: a FIFO in the file's place is refused, not opened for a writer.
// What writers that ended before their rename left beside the file is removed.
[[nodiscard]] std::string read_cache_file(const std::filesystem::path& file, std::size_t max_bytes);

// Writes the file beside its place and renames it there, so that a run at the same time reads a
// whole file or none; its folders are made as needed. The file written first is new, made for
// this write alone (never one that was there, nor a link), readable by the user alone; what
// writers that ended before their rename left beside it is removed. Gives up quietly.
void replace_cache_file(const std::filesystem::path& file, std::string_view bytes);

} // namespace vuro::text
