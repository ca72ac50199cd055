/*
 * Reads a bitmap file into memory and splits its bytes into an aligned copy of the header with its
 * tables and a view of the pixels. The two steps are separate: read_regular_file yields the bytes
 * and sets the last error on failure, while parse_bmp only returns nothing. The result of
 * parse_bmp points into the bytes it was given, so they must outlive it.
 */
#include "user/dialogs/bmp_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vuro::user {

namespace {

constexpr std::size_t file_header_bytes = 14;

// Copied bytewise because fields in the file need not be aligned: the info header starts at byte
// 14. Callers check the bounds.
std::uint32_t dword_at(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

constexpr std::size_t core_header_bytes = sizeof(BITMAPCOREHEADER);

std::uint16_t word_at(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// The bytes of the masks and the colour table after the header: RGBQUADs, or RGBTRIPLEs after
// a 12-byte header, which has all 2^bits of them.
std::size_t table_bytes(std::span<const std::uint8_t> file, std::size_t header_bytes) {
    // The bit count is the last field of the 12-byte header, 10 bytes in. With 4 bits the table is
    // 16 * 3 = 48 bytes; above 8 bits there is none.
    if (header_bytes == core_header_bytes) {
        const unsigned bits = word_at(file, file_header_bytes + 10);
        return bits >= 1 && bits <= 8 ? (std::size_t{1} << bits) * 3 : 0;
    }
    BITMAPINFOHEADER h;
    std::memcpy(&h, file.data() + file_header_bytes, sizeof h);
    std::size_t bytes = 0;
    // The three masks follow only a header of exactly 40 bytes; longer headers hold them inside.
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) bytes += 12;
    if (h.biBitCount >= 1 && h.biBitCount <= 8) {
        const std::size_t full = std::size_t{1} << h.biBitCount;
        // A count of 0 means the full table, and one beyond it is cut to it. With 8 bits, 16 used
        // colours take 64 bytes and 0 takes 1024.
        const std::size_t used = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
        bytes += used * 4;
    }
    return bytes;
}

struct file_closer {
    int fd;
    ~file_closer() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

std::optional<bmp_image> parse_bmp(std::span<const std::uint8_t> file) {
    // At least 26 bytes, which covers the reads at 10 and 14 below and keeps the subtractions of
    // 14 from wrapping.
    if (file.size() < file_header_bytes + core_header_bytes || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const std::size_t pixels_at = dword_at(file, 10);
    const std::size_t header_bytes = dword_at(file, file_header_bytes);
    // Sizes other than 12 must reach 40, and the header must lie within the file, since
    // table_bytes copies a whole BITMAPINFOHEADER from it.
    if ((header_bytes != core_header_bytes && header_bytes < sizeof(BITMAPINFOHEADER)) ||
        header_bytes > file.size() - file_header_bytes)
        return std::nullopt;
    const std::size_t info_bytes = header_bytes + table_bytes(file, header_bytes);
    if (info_bytes > file.size() - file_header_bytes || pixels_at > file.size() ||
        pixels_at < file_header_bytes + header_bytes)
        return std::nullopt;
    bmp_image image;
    // Room for the largest table the header may name, whatever it says it uses.
    image.info.assign((std::max(info_bytes, header_bytes + 12 + 256 * 4) + 3) / 4, 0);
    // The rest of the room stays zero: a 40-byte header with 16 colours of 8 bits fills 104 of
    // 1076 bytes.
    std::memcpy(image.info.data(), file.data() + file_header_bytes, info_bytes);
    image.bits = file.subspan(pixels_at);
    return image;
}

std::optional<std::vector<std::uint8_t>> read_regular_file(const char* path) {
    const file_closer f{open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND
                                                         : ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    struct stat st {};
    // Asked of the open descriptor, so the type and size are those of the very file that is read.
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > max_bmp_file_bytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // A file that shrinks while it is read gives what it still has.
    while (done < bytes.size()) {
        const ssize_t n = read(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace vuro::user
