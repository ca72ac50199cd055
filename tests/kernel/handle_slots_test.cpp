#include "kernel/handle_slots.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vuro::handles {
namespace {

// Four slots of three generations each, the first two used fresh before any is reused.
constexpr layout tiny{.index_bits = 2, .tag_bits = 2, .generation_bits = 2, .fresh_slots_first = 2};
using tiny_slots = handle_slots<int, tiny>;

TEST(handle_slots, refuses_forged_stale_and_wrong_tag_handles) {
    tiny_slots slots(when_exhausted::retire);
    const auto handle = slots.add(1, std::make_unique<int>(7));
    ASSERT_NE(handle, 0u);
    ASSERT_NE(slots.find(handle), nullptr);
    EXPECT_EQ(*slots.find(handle), 7);
    const std::uintptr_t tag_bits = 0b1100;
    for (std::uintptr_t forged : {std::uintptr_t{0}, handle ^ tag_bits, handle | 0x80000000u,
                                  handle + 1, handle | (std::uintptr_t{1} << 40)})
        EXPECT_EQ(slots.find(forged), nullptr) << forged;
    EXPECT_NE(slots.remove(handle), nullptr);
    EXPECT_EQ(slots.find(handle), nullptr);
    EXPECT_EQ(slots.remove(handle), nullptr);
}

// Adds and removes one object at a time, checking that no earlier handle names the live one;
// answers every handle handed out until the table had none left or `limit` were made.
std::vector<std::uintptr_t> churn(tiny_slots& slots, int limit) {
    std::vector<std::uintptr_t> made;
    for (int i = 0; i < limit; ++i) {
        const auto handle = slots.add(1, std::make_unique<int>(i));
        if (!handle) break;
        for (auto stale : made) EXPECT_EQ(slots.find(stale), nullptr) << i;
        made.push_back(handle);
        slots.remove(handle);
    }
    return made;
}

TEST(handle_slots, a_used_up_slot_is_retired_so_no_handle_ever_comes_back) {
    tiny_slots slots(when_exhausted::retire);
    const auto made = churn(slots, 100);
    EXPECT_EQ(made.size(), 4u * 3u); // every slot, every generation, once
    EXPECT_EQ(std::set<std::uintptr_t>(made.begin(), made.end()).size(), made.size());
}

TEST(handle_slots,
     a_wrapping_table_reuses_a_handle_only_after_every_generation_of_the_slots_in_turn) {
    tiny_slots slots(when_exhausted::wrap);
    std::vector<std::uintptr_t> made;
    for (int i = 0; i < 30; ++i) {
        made.push_back(slots.add(1, std::make_unique<int>(i)));
        slots.remove(made.back());
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(made[i], 0u);
        for (std::size_t j = i + 1; j < made.size(); ++j)
            if (made[j] == made[i]) {
                // Both slots kept in turn (fresh_slots_first), each through its three generations.
                EXPECT_GE(j - i, 6u) << i;
            }
    }
}

} // namespace
} // namespace vuro::handles
