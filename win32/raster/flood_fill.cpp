#include "raster/flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vuro::raster {

namespace {

using word = std::uint64_t;
constexpr int word_bits = 64;

// Bit i set where first[i] == colour, for i < count <= 64.
word equal_bits(const pixel* first, int count, pixel colour) {
#ifdef __SSE2__
    if (count == word_bits) {
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
        word bits = 0;
        for (int i = 0; i < word_bits; i += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i));
            const __m128 equal = _mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted));
            bits |= static_cast<word>(_mm_movemask_ps(equal)) << i;
        }
        return bits;
    }
#endif
    word bits = 0;
    for (int i = 0; i < count; ++i) bits |= static_cast<word>(first[i] == colour) << i;
    return bits;
}

// Ones in bits from..to-1 of a word, 0 <= from < to <= 64.
word ones(int from, int to) {
    const word up_to = to == word_bits ? ~word{0} : (word{1} << to) - 1;
    return up_to & ~((word{1} << from) - 1);
}

// A run of taken pixels on one row, columns left..right-1.
struct run {
    int y, left, right;
};

// The fill works on 64-column words of the area: for each it knows which pixels are taken (one
// bit per pixel, set once a pixel belongs to the fill) and compares the pixels 64 at a time.
// Painting may make a filled pixel look interior again, so the colour alone cannot tell what is
// done.
class flood {
  public:
    flood(surface_view target, box area, flood_kind kind, pixel colour, pixel fill)
        : target_(target), area_(area), kind_(kind), colour_(colour), fill_(fill),
          words_per_row_(static_cast<std::size_t>((area.width() + word_bits - 1) / word_bits)),
          last_word_(static_cast<int>((area.width() - 1) / word_bits)),
          last_bits_(static_cast<int>(area.width() - std::int64_t{last_word_} * word_bits)),
          taken_(words_per_row_ * static_cast<std::size_t>(area.height())) {}

    [[nodiscard]] bool matches(int x, int y) const {
        return (target_.row(y)[x] == colour_) == (kind_ == flood_kind::surface);
    }

    void spread(point seed) {
        pending_.push_back(take_run(seed.x - area_.left, seed.y));
        while (!pending_.empty()) {
            const run r = pending_.back();
            pending_.pop_back();
            if (r.y > area_.top) take_touching(r, r.y - 1);
            if (r.y + 1 < area_.bottom) take_touching(r, r.y + 1);
        }
    }

  private:
    // Columns below are counted from area.left.
    [[nodiscard]] word* taken_row(int y) {
        return &taken_[static_cast<std::size_t>(std::int64_t{y} - area_.top) * words_per_row_];
    }

    // The interior pixels of word k of row y: matching and not yet taken.
    [[nodiscard]] word interior(int y, int k) {
        const int count = k == last_word_ ? last_bits_ : word_bits;
        const word open = ~taken_row(y)[k] & ones(0, count);
        if (open == 0) return 0;
        const pixel* first = target_.row(y) + area_.left + k * word_bits;
        const word equal = equal_bits(first, count, colour_);
        return open & (kind_ == flood_kind::surface ? equal : ~equal);
    }

    [[nodiscard]] bool interior_at(int y, int x) {
        const word taken = taken_row(y)[x / word_bits] >> (x % word_bits) & 1;
        return taken == 0 && matches(area_.left + x, y);
    }

    // The first interior column of row y in from..to-1, or to. Runs are often short, so the
    // first few columns are tried one by one before whole words.
    int next_interior(int y, int from, int to) {
        const int scalar_end = std::min(from + few, to);
        for (; from < scalar_end; ++from)
            if (interior_at(y, from)) return from;
        if (from >= to) return to;
        for (int k = from / word_bits; k * word_bits < to; ++k) {
            const int start = std::max(from - k * word_bits, 0);
            const word bits = interior(y, k) & ~((word{1} << start) - 1);
            if (bits != 0) return std::min(k * word_bits + std::countr_zero(bits), to);
        }
        return to;
    }

    // The first column after x of row y that is not interior (the area's width if none).
    int run_end(int y, int x) {
        const int width = last_word_ * word_bits + last_bits_;
        const int scalar_end = std::min(x + 1 + few, width);
        for (++x; x < scalar_end; ++x)
            if (!interior_at(y, x)) return x;
        for (int k = x / word_bits; k <= last_word_; ++k) {
            const int start = std::max(x - k * word_bits, 0);
            const int count = k == last_word_ ? last_bits_ : word_bits;
            if (start >= count) break;
            const word stops = ~interior(y, k) & ones(start, count);
            if (stops != 0) return k * word_bits + std::countr_zero(stops);
        }
        return width;
    }

    // The first column of the interior run of row y that reaches column x.
    int run_start(int y, int x) {
        const int scalar_end = std::max(x - few, 0);
        for (; x > scalar_end; --x)
            if (!interior_at(y, x - 1)) return x;
        for (int k = (x - 1) / word_bits; x > 0 && k >= 0; --k) {
            const int end = std::min(x - 1 - k * word_bits, word_bits - 1);
            const word stops = ~interior(y, k) & ones(0, end + 1);
            if (stops != 0) return k * word_bits + (word_bits - std::countl_zero(stops));
        }
        return 0;
    }

    // Takes and paints the maximal interior run through column x of row y, which is interior.
    run take_run(int x, int y) {
        const int left = run_start(y, x), right = run_end(y, x);
        word* taken = taken_row(y);
        for (int k = left / word_bits; k * word_bits < right; ++k)
            taken[k] |=
                ones(std::max(left - k * word_bits, 0), std::min(right - k * word_bits, word_bits));
        fill_pixels(target_.row(y) + area_.left + left, right - left, fill_);
        return {y, left, right};
    }

    // Takes every interior run of row y that touches the columns of r.
    void take_touching(run r, int y) {
        for (int x = next_interior(y, r.left, r.right); x < r.right;
             x = next_interior(y, pending_.back().right, r.right))
            pending_.push_back(take_run(x, y));
    }

    static constexpr int few = 4; // columns tried one by one

    surface_view target_;
    box area_;
    flood_kind kind_;
    pixel colour_;
    pixel fill_;
    std::size_t words_per_row_;
    int last_word_; // the index of the last word of a row
    int last_bits_; // the columns in that word
    std::vector<word> taken_;
    std::vector<run> pending_;
};

} // namespace

bool flood_fill(surface_view target, box clip, point seed, flood_kind kind, pixel colour,
                pixel fill) {
    const box area = intersect(clip, target.bounds());
    if (!area.contains(seed.x, seed.y)) return false;
    flood f(target, area, kind, colour, fill);
    if (!f.matches(seed.x, seed.y)) return false;
    f.spread(seed);
    return true;
}

} // namespace vuro::raster
