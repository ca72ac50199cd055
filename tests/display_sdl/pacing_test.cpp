// When the SDL display presents while a program draws.
#include "display/sdl_pacing.h"

#include <gtest/gtest.h>

namespace {

using vuro::display::present_pacing;
using namespace std::chrono_literals;

TEST(present_pacing, a_change_waits_a_frame_and_presents_take_a_small_share_of_the_time) {
    present_pacing pacing;
    present_pacing::clock::time_point t{};
    t += 1h;
    EXPECT_FALSE(pacing.due(t)) << "nothing changed";
    pacing.changed(t);
    pacing.changed(t + 10ms);
    EXPECT_FALSE(pacing.due(t + 16ms - 1us));
    EXPECT_TRUE(pacing.due(t + 16ms)) << "a frame after the first change not presented";

    struct row {
        present_pacing::clock::duration took;  // how long the present took
        present_pacing::clock::duration later; // when the next change comes after it
        present_pacing::clock::duration due;   // when that change is due, after the present
    } rows[] = {{1ms, 0ms, 19ms}, {0ms, 0ms, 16ms}, {10ms, 0ms, 190ms}, {10ms, 300ms, 316ms}};
    for (const auto& r : rows) {
        t += 1s;
        pacing.presented(t, t + r.took);
        EXPECT_FALSE(pacing.pending());
        t += r.took;
        pacing.changed(t + r.later);
        EXPECT_TRUE(pacing.pending());
        EXPECT_FALSE(pacing.due(t + r.due - 1us)) << r.took.count() << " " << r.later.count();
        EXPECT_TRUE(pacing.due(t + r.due)) << r.took.count() << " " << r.later.count();
    }
}

} // namespace
