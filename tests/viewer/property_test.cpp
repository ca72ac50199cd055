// Random users on drawdemo's viewer: each run plays a script of random actions chosen for what
// the screen shows (border and corner drags, arrow clicks and holds, page clicks, thumb drags,
// maximize, minimize and restore, caption double clicks and moves), then closes the window. The
// observer linked into the program checks the viewer at every moment it waits for input: flags 0
// or 1, positions within ranges, the bars the user sees agreeing with the library, and the client
// pixels equal to the retained picture at the scroll offset.
#include "child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using vuro::testing::run_child;

// 200 scripts, 24 in the sanitizer build (the build sets VURO_PROPERTY_SCRIPTS); the environment
// variable VURO_PROPERTY_SCRIPTS overrides it.
int script_count() {
    const char* setting = std::getenv("VURO_PROPERTY_SCRIPTS");
    return setting && *setting ? std::atoi(setting) : VURO_PROPERTY_SCRIPTS;
}

// Four shards, so that the runs spread over the machine's cores.
class random_users : public ::testing::TestWithParam<int> {};

TEST_P(random_users, every_run_keeps_the_viewer_consistent_and_ends_with_status_0) {
    constexpr int shards = 4;
    for (int seed = GetParam(); seed < script_count(); seed += shards) {
        auto result = run_child(VURO_OBSERVED_DRAWDEMO, {},
                                {{"VURO_DISPLAY", "headless"},
                                 {"VURO_SCREEN", "1024x768"},
                                 {"VURO_PLAYER_SEED", std::to_string(seed)}});
        EXPECT_EQ(result.exit_status, 0) << "seed " << seed << "\n" << result.err;
        EXPECT_EQ(result.err, "") << "seed " << seed;
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(shard, random_users, ::testing::Range(0, 4));

} // namespace
