#include "display/animated_png.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vuro::display {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// A chunk: length, type, data, and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    // The fastest level, as for snapshots: a recording is written as the run goes on.
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1);
    out.resize(size);
    return out;
}

// A frame's time as a fraction of a second the format can hold: milliseconds over 1000, or
// hundredths over 100 when the milliseconds do not fit 16 bits.
std::pair<std::uint16_t, std::uint16_t> delay_of(milliseconds duration) {
    if (duration <= 0xFFFF) return {static_cast<std::uint16_t>(duration), 1000};
    auto hundredths = std::min<milliseconds>(duration / 10, 0xFFFF);
    return {static_cast<std::uint16_t>(hundredths), 100};
}

} // namespace

void animated_png::add(raster::surface_view pixels, milliseconds duration) {
    if (frames_.empty()) {
        width_ = std::max(pixels.width, 1);
        height_ = std::max(pixels.height, 1);
    }
    std::vector<raster::pixel> now(static_cast<std::size_t>(width_) * height_, 0);
    for (int y = 0; y < std::min(height_, pixels.height); ++y)
        std::copy_n(pixels.row(y), std::min(width_, pixels.width),
                    now.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    if (!frames_.empty() && now == last_) {
        frames_.back().duration += duration;
        return;
    }
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(width_ * 3 + 1) * height_);
    for (int y = 0; y < height_; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width_; ++x) {
            auto p = now[static_cast<std::size_t>(y) * width_ + x];
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p));
        }
    }
    frames_.push_back({deflated(raw), duration});
    last_ = std::move(now);
}

std::optional<std::string> animated_png::write(const std::string& path) const {
    if (frames_.empty()) return "no frame was recorded";
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> data;
    put32(data, static_cast<std::uint32_t>(width_));
    put32(data, static_cast<std::uint32_t>(height_));
    data.insert(data.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no interlace
    chunk(out, "IHDR", data);
    data.clear();
    put32(data, static_cast<std::uint32_t>(frames_.size()));
    put32(data, 0); // played for ever
    chunk(out, "acTL", data);
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        data.clear();
        put32(data, sequence++);
        put32(data, static_cast<std::uint32_t>(width_));
        put32(data, static_cast<std::uint32_t>(height_));
        put32(data, 0);
        put32(data, 0);
        auto [numerator, denominator] = delay_of(frames_[i].duration);
        put16(data, numerator);
        put16(data, denominator);
        data.push_back(0); // nothing disposed
        data.push_back(0); // the frame replaces what was there
        chunk(out, "fcTL", data);
        if (i == 0) {
            chunk(out, "IDAT", frames_[i].deflated);
            continue;
        }
        data.clear();
        put32(data, sequence++);
        data.insert(data.end(), frames_[i].deflated.begin(), frames_[i].deflated.end());
        chunk(out, "fdAT", data);
    }
    chunk(out, "IEND", {});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    int error = written ? 0 : (errno ? errno : EIO);
    if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
    if (error) return std::strerror(error);
    return std::nullopt;
}

} // namespace vuro::display
