// The sixteen binary raster operations (the R2_ modes) that combine a pen's or brush's colour P
// with the pixel D already there. Every one of them is, bit by bit, an and followed by an xor:
// the result is (D & keep) ^ flip, with keep and flip worked out once from P. A store is keep 0,
// flip P.
#pragma once

#include "raster/surface.h"

#include <cstdint>

namespace vuro::raster {

// The operation's number, 1 (black) to 16 (white), as the R2_ constants number them: the result
// bit for pen bit p and destination bit d is bit 2p + d of (number - 1).
using mix_mode = int;

inline constexpr mix_mode mix_copy = 13;

[[nodiscard]] constexpr bool is_mix_mode(int mode) {
    return mode >= 1 && mode <= 16;
}

// Only the 24 colour bits are combined; the top byte of a pixel drawn on is 0.
inline constexpr pixel colour_bits = 0x00FFFFFF;

// One colour under one operation.
struct mix {
    pixel keep = 0;
    pixel flip = 0;

    [[nodiscard]] pixel operator()(pixel d) const { return (d & keep) ^ flip; }
    // The result does not depend on what is there: a plain store of `flip`.
    [[nodiscard]] bool stores() const { return keep == 0; }
    // The pixel is left as it is.
    [[nodiscard]] bool leaves() const;
    bool operator==(const mix&) const = default;
};

// The colour `colour` under `mode` (1 to 16).
[[nodiscard]] constexpr mix mix_of(mix_mode mode, pixel colour) {
    const unsigned table = static_cast<unsigned>(mode - 1) & 15;
    // For each value of the pen bit, the result with destination 0 and with destination 1.
    const auto bit = [table](unsigned index) { return (table >> index) & 1 ? colour_bits : 0; };
    const pixel p = colour & colour_bits;
    const pixel at_zero = (bit(2) & p) | (bit(0) & ~p & colour_bits);
    const pixel at_one = (bit(3) & p) | (bit(1) & ~p & colour_bits);
    return {at_zero ^ at_one, at_zero};
}

// What leaves a pixel as it is (a transparent cell of a hatch, R2_NOP).
inline constexpr mix unchanged{colour_bits, 0};

inline bool mix::leaves() const {
    return *this == unchanged;
}

} // namespace vuro::raster
