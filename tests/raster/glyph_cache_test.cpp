#include "raster/glyph_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace vuro::raster {
namespace {

// A glyph of one row of `pixels` covered pixels, told apart from others by `marker`.
glyph_image image_of(std::size_t pixels, int marker = 1) {
    const std::vector<std::uint8_t> alpha(pixels, 255);
    glyph_image g;
    g.left = marker;
    g.coverage = glyph_coverage({alpha.data(), static_cast<int>(pixels), 1, 0});
    return g;
}

glyph_key key(std::uint32_t glyph) {
    return {1, 640, 640, glyph, 0};
}

// What one entry of `pixels` pixels costs the cache.
std::size_t cost_of(std::size_t pixels) {
    glyph_cache probe(1 << 20);
    probe.insert(key(0), image_of(pixels));
    return probe.bytes();
}

TEST(glyph_cache, keeps_what_was_inserted_under_its_whole_key) {
    glyph_cache cache(1 << 20);
    const std::vector<glyph_key> keys = {
        {1, 640, 640, 7, 0}, {2, 640, 640, 7, 0}, {1, 641, 640, 7, 0},
        {1, 640, 641, 7, 0}, {1, 640, 640, 8, 0}, {1, 640, 640, 7, 1},
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        cache.insert(keys[i], image_of(10, static_cast<int>(i)));
    }
    EXPECT_EQ(cache.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const glyph_image* found = cache.find(keys[i]);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->left, static_cast<int>(i));
    }
    EXPECT_EQ(cache.find({3, 640, 640, 7, 0}), nullptr);
}

TEST(glyph_cache, drops_the_least_recently_used_beyond_its_budget) {
    const std::size_t cost = cost_of(100);
    glyph_cache cache(2 * cost + cost / 2);
    cache.insert(key(1), image_of(100));
    cache.insert(key(2), image_of(100));
    ASSERT_NE(cache.find(key(1)), nullptr); // 1 is now more recent than 2
    cache.insert(key(3), image_of(100));
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 2 * cost);
    EXPECT_EQ(cache.find(key(2)), nullptr);
    EXPECT_NE(cache.find(key(1)), nullptr);
    EXPECT_NE(cache.find(key(3)), nullptr);

    cache.insert(key(3), image_of(100, 9)); // replaced, not counted twice
    EXPECT_EQ(cache.bytes(), 2 * cost);
    EXPECT_EQ(cache.find(key(3))->left, 9);

    const glyph_image& big = cache.insert(key(4), image_of(10 * cost));
    EXPECT_EQ(cache.size(), 1u); // alone, but kept: it is about to be drawn
    EXPECT_EQ(big.coverage.width(), int(10 * cost));

    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(cache.find(key(4)), nullptr);
}

} // namespace
} // namespace vuro::raster
