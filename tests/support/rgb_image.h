// Reading a PNG file written by a snapshot, for comparisons in tests, and writing one to show
// what a test saw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vuro::testing {

struct rgb_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, row by row

    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Nothing when the file is missing or not a PNG.
std::optional<rgb_image> read_png(const std::string& path);

// False when the file could not be written.
bool write_png(const std::string& path, const rgb_image& image);

} // namespace vuro::testing
