// Working lists kept between calls: an ordinary one keeps its room, one grown past what
// ordinary figures need is given back when its scope ends.
#include "raster/scratch.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vuro::raster {
namespace {

TEST(scratch, a_list_grown_past_ordinary_figures_is_given_back_and_a_small_one_kept) {
    std::vector<std::uint8_t> small(most_kept_scratch_bytes);
    std::vector<std::uint8_t> huge(most_kept_scratch_bytes + 1);
    {
        const scratch_scope trim(small, huge);
        EXPECT_GT(huge.capacity(), most_kept_scratch_bytes);
    }
    EXPECT_GE(small.capacity(), most_kept_scratch_bytes);
    EXPECT_EQ(small.size(), most_kept_scratch_bytes);
    EXPECT_EQ(huge.capacity(), 0u);
}

} // namespace
} // namespace vuro::raster
