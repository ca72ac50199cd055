// FNV-1a over 64-bit parts: a quick hash for cache keys and picture checks, not for anything that
// an adversary chooses.
#pragma once

#include <cstdint>

namespace vuro::raster {

class fnv1a {
  public:
    static constexpr std::uint64_t offset_basis = 14695981039346656037ull;

    constexpr explicit fnv1a(std::uint64_t start = offset_basis) : value_(start) {}

    constexpr fnv1a& add(std::uint64_t part) {
        value_ = (value_ ^ part) * prime;
        return *this;
    }
    [[nodiscard]] constexpr std::uint64_t value() const { return value_; }

  private:
    static constexpr std::uint64_t prime = 0x100000001b3ull;
    std::uint64_t value_;
};

} // namespace vuro::raster
