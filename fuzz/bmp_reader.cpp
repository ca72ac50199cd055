// LoadImageA over any file: the input's first byte chooses the options and the size asked for,
// the rest is the file, of either header, its rows plain or a run-length stream. A bitmap comes
// back whole (its reported size and depth what was asked) or nothing does, with a last error; no
// input may crash, leak or take long.
#include "testing/gdi_testing.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string file_path;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

void write_file(const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(file_path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) fault("cannot write");
}

std::uint32_t dword_at(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= size) std::memcpy(&v, data + at, 4);
    return v;
}

// A run-length stream of a few bytes may describe a picture of hundreds of millions of pixels,
// which takes as long to make as one whose file holds them all; such pictures are left out, as
// their plain rows would not fit in an input.
bool describes_a_huge_compressed_picture(const std::uint8_t* file, std::size_t size) {
    constexpr std::int64_t most_pixels = std::int64_t{1} << 22;
    const std::uint32_t compression = dword_at(file, size, 30);
    if (dword_at(file, size, 14) == 12 || (compression != BI_RLE8 && compression != BI_RLE4))
        return false;
    const auto width = std::int64_t{static_cast<std::int32_t>(dword_at(file, size, 18))};
    const auto height = std::int64_t{static_cast<std::int32_t>(dword_at(file, size, 22))};
    return width * (height < 0 ? -height : height) > most_pixels;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VURO_DISPLAY", "headless", 1);
    file_path = "/tmp/vuro_fuzz_bmp_" + std::to_string(getpid()) + ".bmp";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || describes_a_huge_compressed_picture(data + 1, size - 1)) return 0;
    const std::uint8_t choice = data[0];
    write_file(data + 1, size - 1);
    static constexpr UINT options[] = {LR_LOADFROMFILE, LR_LOADFROMFILE | LR_CREATEDIBSECTION,
                                       LR_LOADFROMFILE | LR_MONOCHROME};
    const UINT flags = options[choice % 3];
    const int width = (choice >> 2) & 7, height = (choice >> 5) & 7;
    const auto before = vuro::gdi::live_object_counts();
    SetLastError(0);
    HANDLE bitmap = LoadImageA(nullptr, file_path.c_str(), IMAGE_BITMAP, width, height, flags);
    if (!bitmap) {
        if (GetLastError() == 0) fault("refused without a last error");
        return 0;
    }
    BITMAP bm{};
    if (GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm) fault("not a bitmap");
    if ((width && bm.bmWidth != width) || (height && bm.bmHeight != height) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        fault("not the size asked for");
    if ((flags & LR_CREATEDIBSECTION) != 0 && !bm.bmBits) fault("a section without bits");
    // Drawn on and read back, as a program would use it.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    GetPixel(dc, bm.bmWidth - 1, bm.bmHeight - 1);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteDC(dc);
    if (!DeleteObject(bitmap)) fault("cannot delete");
    if (vuro::gdi::live_object_counts() != before) fault("objects left behind");
    return 0;
}
