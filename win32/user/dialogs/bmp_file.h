// .bmp files: a BITMAPFILEHEADER, a BITMAPINFO (header, masks, colour table) or the older
// BITMAPCOREINFO (a 12-byte header and RGBTRIPLEs), and the pixel rows or their run-length
// stream, read in one piece from a regular file and checked before anything is made of them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vuro::user {

// The largest file read: beyond it a file is refused before it is read.
inline constexpr std::size_t max_bmp_file_bytes = std::size_t{1} << 30;

struct bmp_image {
    // The BITMAPINFO, copied to memory of its own alignment: header, masks and colour table.
    std::vector<std::uint32_t> info;
    std::span<const std::uint8_t> bits; // into the file's bytes: from the pixels to the end

    [[nodiscard]] const BITMAPINFO* header() const {
        return reinterpret_cast<const BITMAPINFO*>(info.data());
    }
};

// The parts of a file's bytes; nothing for what is not a .bmp file of a 12-byte header or one of
// 40 bytes or more: no "BM", a header or colour table cut short, pixels that start outside the
// file or inside the header. Whether the rows fit in what follows the pixels' start is left to
// the bitmap's maker.
std::optional<bmp_image> parse_bmp(std::span<const std::uint8_t> file);

// The whole of a regular file, opened without waiting (a FIFO or a device is refused, never
// waited on); nothing with the last error set: ERROR_FILE_NOT_FOUND for a missing file,
// ERROR_ACCESS_DENIED for one that cannot be opened or is not a regular file,
// ERROR_NOT_ENOUGH_MEMORY for one larger than max_bmp_file_bytes.
std::optional<std::vector<std::uint8_t>> read_regular_file(const char* path);

} // namespace vuro::user
