#include "raster/flood_fill.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vuro::raster {

namespace {

// One bit per pixel of the area: set once a pixel belongs to the fill. Painting may make a
// filled pixel look interior again, so the colour alone cannot tell what is done.
class taken_map {
  public:
    explicit taken_map(box area)
        : area_(area), words_per_row_(static_cast<std::size_t>((area.width() + 63) / 64)),
          words_(words_per_row_ * static_cast<std::size_t>(area.height())) {}

    [[nodiscard]] bool test(int x, int y) const {
        const std::size_t bit = column(x);
        return (words_[row(y) + bit / 64] >> (bit % 64)) & 1U;
    }

    void take(int y, int left, int right) {
        std::uint64_t* line = &words_[row(y)];
        for (std::size_t bit = column(left), end = column(right); bit < end;) {
            const std::size_t count = std::min<std::size_t>(64 - bit % 64, end - bit);
            const std::uint64_t ones = count == 64 ? ~0ULL : ((1ULL << count) - 1);
            line[bit / 64] |= ones << (bit % 64);
            bit += count;
        }
    }

  private:
    [[nodiscard]] std::size_t column(int x) const {
        return static_cast<std::size_t>(std::int64_t{x} - area_.left);
    }
    [[nodiscard]] std::size_t row(int y) const {
        return static_cast<std::size_t>(std::int64_t{y} - area_.top) * words_per_row_;
    }

    box area_;
    std::size_t words_per_row_;
    std::vector<std::uint64_t> words_;
};

// A run of taken pixels on one row, columns left..right-1.
struct run {
    int y, left, right;
};

class flood {
  public:
    flood(surface_view target, box area, flood_kind kind, pixel colour, pixel fill)
        : target_(target), area_(area), kind_(kind), colour_(colour), fill_(fill), taken_(area) {}

    [[nodiscard]] bool matches(int x, int y) const {
        return (target_.row(y)[x] == colour_) == (kind_ == flood_kind::surface);
    }

    [[nodiscard]] bool interior(int x, int y) const { return !taken_.test(x, y) && matches(x, y); }

    // Takes and paints the maximal interior run through (x, y), which must be interior.
    run take_run(int x, int y) {
        int left = x;
        while (left > area_.left && interior(left - 1, y)) --left;
        int right = x + 1;
        while (right < area_.right && interior(right, y)) ++right;
        taken_.take(y, left, right);
        std::fill(target_.row(y) + left, target_.row(y) + right, fill_);
        return {y, left, right};
    }

    // Takes every interior run of row y that touches columns r.left..r.right-1.
    void take_touching(run r, int y) {
        if (y < area_.top || y >= area_.bottom) return;
        for (int x = r.left; x < r.right; ++x) {
            if (!interior(x, y)) continue;
            pending_.push_back(take_run(x, y));
            x = pending_.back().right;
        }
    }

    void spread(point seed) {
        pending_.push_back(take_run(seed.x, seed.y));
        while (!pending_.empty()) {
            const run r = pending_.back();
            pending_.pop_back();
            take_touching(r, r.y - 1);
            take_touching(r, r.y + 1);
        }
    }

  private:
    surface_view target_;
    box area_;
    flood_kind kind_;
    pixel colour_;
    pixel fill_;
    taken_map taken_;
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
