#include "raster/flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VURO_FLOOD_AVX2 1
#endif

namespace vuro::raster {

namespace {

using word = std::uint64_t;
constexpr int word_shift = 6;
constexpr int word_bits = 1 << word_shift;

#ifdef __SSE2__
// Bit i set where first[i] == colour, for i < 64. Sixteen comparisons are narrowed to bytes, so
// that one mask move takes sixteen pixels.
word equal_word_sse2(const pixel* first, pixel colour) {
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
    const auto* vectors = reinterpret_cast<const __m128i*>(first);
    word bits = 0;
    for (int i = 0; i < word_bits / 4; i += 4) {
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(vectors + i), wanted);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(vectors + i + 1), wanted);
        const __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(vectors + i + 2), wanted);
        const __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(vectors + i + 3), wanted);
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        bits |= static_cast<word>(static_cast<unsigned>(_mm_movemask_epi8(bytes))) << (i * 4);
    }
    return bits;
}
#endif

#ifdef VURO_FLOOD_AVX2
// The same with 256-bit registers: 32 pixels per mask move. The packs work within each 128-bit
// half, so the 4-byte groups are put back in pixel order before the move.
[[gnu::target("avx2")]] word equal_word_avx2(const pixel* first, pixel colour) {
    const __m256i wanted = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const auto* vectors = reinterpret_cast<const __m256i*>(first);
    word bits = 0;
    for (int i = 0; i < word_bits / 8; i += 4) {
        const __m256i a = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + i), wanted);
        const __m256i b = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + i + 1), wanted);
        const __m256i c = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + i + 2), wanted);
        const __m256i d = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + i + 3), wanted);
        const __m256i bytes =
            _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
        const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, order);
        bits |= static_cast<word>(static_cast<unsigned>(_mm256_movemask_epi8(ordered))) << (i * 8);
    }
    return bits;
}

const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif

// Bit i set where first[i] == colour, for i < count <= 64.
word equal_bits(const pixel* first, int count, pixel colour) {
#ifdef VURO_FLOOD_AVX2
    if (count == word_bits && has_avx2) return equal_word_avx2(first, colour);
#endif
#ifdef __SSE2__
    if (count == word_bits) return equal_word_sse2(first, colour);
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

// One row of the area: its pixels and its taken bits, both from the area's left column.
struct area_row {
    int y;
    pixel* pixels;
    word* taken;
};

// A run of taken pixels on row y, columns left..right-1, found from the row y - dir. Columns
// known_left..known_right-1 of that row are taken already and need no second look.
struct run {
    int y, left, right, dir, known_left, known_right;
};

// The fill works on 64-column words of the area: for each it knows which pixels are taken (one
// bit per pixel, set once a pixel belongs to the fill) and compares the pixels 64 at a time.
// Painting may make a filled pixel look interior again, so the colour alone cannot tell what is
// done. A row's bits are cleared when the fill first reaches it, so a small fill in a large area
// costs only the rows it touches.
class flood {
  public:
    flood(surface_view target, box area, flood_kind kind, pixel colour, const paint& fill)
        : target_(target), area_(area), colour_(colour), fill_(fill),
          outside_(kind == flood_kind::surface ? 0 : ~word{0}),
          words_per_row_(static_cast<std::size_t>((area.width() + word_bits - 1) / word_bits)),
          width_(static_cast<int>(area.width())),
          last_word_(static_cast<int>((area.width() - 1) / word_bits)),
          last_bits_(static_cast<int>(area.width() - std::int64_t{last_word_} * word_bits)),
          // Left uninitialised: a row's bits are cleared when the fill first reaches it.
          taken_(new word[words_per_row_ * static_cast<std::size_t>(area.height())]),
          cleared_(std::make_unique<bool[]>(static_cast<std::size_t>(area.height()))) {}

    [[nodiscard]] bool matches(int x, int y) const {
        return ((target_.row(y)[x] == colour_) ? ~word{0} : 0) != outside_;
    }

    void spread(point seed) {
        const area_row row = row_at(seed.y);
        const int x = seed.x - area_.left;
        take(row, run_start(row, x), run_end(row, x), 1, 0, 0);
        while (!pending_.empty()) {
            const run r = pending_.back();
            pending_.pop_back();
            spread_from(r);
        }
    }

  private:
    [[nodiscard]] bool inside(int y) const { return y >= area_.top && y < area_.bottom; }

    area_row row_at(int y) {
        const auto index = static_cast<std::size_t>(std::int64_t{y} - area_.top);
        word* taken = &taken_[index * words_per_row_];
        if (!cleared_[index]) {
            std::fill_n(taken, words_per_row_, word{0});
            cleared_[index] = true;
        }
        return {y, target_.row(y) + area_.left, taken};
    }

    // The interior pixels of word k of a row: matching and not yet taken.
    [[nodiscard]] word interior(area_row row, int k) const {
        const int count = k == last_word_ ? last_bits_ : word_bits;
        const word open = ~row.taken[k] & ones(0, count);
        if (open == 0) return 0;
        return open & (equal_bits(row.pixels + k * word_bits, count, colour_) ^ outside_);
    }

    // Columns are never negative, so shifts divide.
    [[nodiscard]] bool interior_at(area_row row, int x) const {
        const word taken = row.taken[x >> word_shift] >> (x & (word_bits - 1)) & 1;
        return taken == 0 && ((row.pixels[x] == colour_ ? ~word{0} : 0) != outside_);
    }

    // The first interior column of a row in from..to-1, or to. Runs are often short, so the
    // first few columns are tried one by one before whole words.
    int next_interior(area_row row, int from, int to) const {
        for (const int scalar_end = std::min(from + few, to); from < scalar_end; ++from)
            if (interior_at(row, from)) return from;
        return from >= to ? to : next_interior_by_words(row, from, to);
    }

    int next_interior_by_words(area_row row, int from, int to) const {
        for (int k = from >> word_shift; k * word_bits < to; ++k) {
            const int start = std::max(from - k * word_bits, 0);
            const word bits = interior(row, k) & ~((word{1} << start) - 1);
            if (bits != 0) return std::min(k * word_bits + std::countr_zero(bits), to);
        }
        return to;
    }

    // The first column after x of a row that is not interior (the area's width if none).
    int run_end(area_row row, int x) const {
        for (const int scalar_end = std::min(x + 1 + few, width_); ++x < scalar_end;)
            if (!interior_at(row, x)) return x;
        return x >= width_ ? width_ : run_end_by_words(row, x);
    }

    int run_end_by_words(area_row row, int x) const {
        for (int k = x >> word_shift; k <= last_word_; ++k) {
            const int start = std::max(x - k * word_bits, 0);
            const int count = k == last_word_ ? last_bits_ : word_bits;
            const word stops = ~interior(row, k) & ones(start, count);
            if (stops != 0) return k * word_bits + std::countr_zero(stops);
        }
        return width_;
    }

    // The first column of the interior run of a row that reaches column x.
    int run_start(area_row row, int x) const {
        for (const int scalar_end = std::max(x - few, 0); x > scalar_end; --x)
            if (!interior_at(row, x - 1)) return x;
        return x == 0 ? 0 : run_start_by_words(row, x);
    }

    int run_start_by_words(area_row row, int x) const {
        for (int k = (x - 1) >> word_shift; k >= 0; --k) {
            const int end = std::min(x - 1 - k * word_bits, word_bits - 1);
            const word stops = ~interior(row, k) & ones(0, end + 1);
            if (stops != 0) return k * word_bits + (word_bits - std::countl_zero(stops));
        }
        return 0;
    }

    // Takes and paints columns left..right-1 of a row, and keeps the run to spread from.
    void take(area_row row, int left, int right, int dir, int known_left, int known_right) {
        const int first = left >> word_shift, last = (right - 1) >> word_shift;
        const word head = ~word{0} << (left & (word_bits - 1));
        const word tail = ~word{0} >> ((word_bits - 1) - ((right - 1) & (word_bits - 1)));
        if (first == last) {
            row.taken[first] |= head & tail;
        } else {
            row.taken[first] |= head;
            std::fill(row.taken + first + 1, row.taken + last, ~word{0});
            row.taken[last] |= tail;
        }
        fill_.apply_row(target_.row(row.y), row.y, area_.left + left, area_.left + right);
        pending_.push_back({row.y, left, right, dir, known_left, known_right});
    }

    // Takes every interior run of row y that touches columns from..to-1 (from < to), found
    // from r.
    void take_touching(int y, int from, int to, int dir, const run& r) {
        const area_row row = row_at(y);
        for (int x = next_interior(row, from, to); x < to;) {
            const int right = run_end(row, x);
            take(row, x == from ? run_start(row, x) : x, right, dir, r.left, r.right);
            if (right + 1 >= to) return; // the column at right is not interior
            x = next_interior(row, right + 1, to);
        }
    }

    // Looks on along the run's direction over its whole width, and back only past the ends of
    // the run it was found from.
    void spread_from(const run& r) {
        const int ahead = r.y + r.dir, behind = r.y - r.dir;
        if (inside(ahead)) take_touching(ahead, r.left, r.right, r.dir, r);
        if (!inside(behind)) return;
        if (r.left < r.known_left)
            take_touching(behind, r.left, std::min(r.right, r.known_left), -r.dir, r);
        if (r.known_right < r.right)
            take_touching(behind, std::max(r.left, r.known_right), r.right, -r.dir, r);
    }

    static constexpr int few = 4; // columns tried one by one

    surface_view target_;
    box area_;
    pixel colour_;
    const paint& fill_;
    word outside_; // xor with the equal bits: ones where a matching pixel is not interior
    std::size_t words_per_row_;
    int width_;
    int last_word_; // the index of the last word of a row
    int last_bits_; // the columns in that word
    std::unique_ptr<word[]> taken_;
    std::unique_ptr<bool[]> cleared_; // per row: its taken bits cleared
    std::vector<run> pending_;
};

} // namespace

bool flood_fill(surface_view target, box clip, point seed, flood_kind kind, pixel colour,
                pixel fill) {
    return flood_fill(target, clip, seed, kind, colour, paint::solid(fill));
}

bool flood_fill(surface_view target, box clip, point seed, flood_kind kind, pixel colour,
                const paint& fill) {
    const box area = intersect(clip, target.bounds());
    if (!area.contains(seed.x, seed.y)) return false;
    flood f(target, area, kind, colour, fill);
    if (!f.matches(seed.x, seed.y)) return false;
    f.spread(seed);
    return true;
}

} // namespace vuro::raster
