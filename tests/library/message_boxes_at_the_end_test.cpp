// Message boxes asked while the program draws, from the viewer after main, and after the viewer:
// answered by a script, or by the end of the script, which closes each box as its close button
// does, so the run ends.
#include "child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using vuro::testing::run_child;

TEST(message_boxes_at_the_end, are_answered_while_drawing_in_the_viewer_and_after_it) {
    const std::string program =
        std::string(VURO_BINARY_DIR) + "/tests/library/programs/boxes_at_the_end";
    struct row {
        const char* script;
        // The box while drawing, the viewer's; then the refused box and the last one.
        const char* out;
    } rows[] = {
        // Esc cancels; No in the viewer's box; the viewer is closed; No.
        {"key escape; wait 200; key n; close; key n", "2\n7\n0 7\n"},
        // Nothing typed: Cancel for the first box, Yes (what Enter gives) for the others.
        {"", "2\n6\n0 6\n"},
    };
    for (const row& r : rows) {
        // An empty cache: the glyphs of the last box's text are then noted and saved during the
        // exit handler, after the static destructors have run.
        std::string cache = ::testing::TempDir() + "boxes_cache_XXXXXX";
        ASSERT_TRUE(mkdtemp(cache.data()));
        auto result = run_child(
            program, {},
            {{"VURO_DISPLAY", "headless"}, {"VURO_INPUT", r.script}, {"XDG_CACHE_HOME", cache}});
        std::filesystem::remove_all(cache);
        EXPECT_EQ(result.exit_status, 0) << r.script << ": " << result.err;
        EXPECT_EQ(result.out, r.out) << r.script;
    }
}

} // namespace
