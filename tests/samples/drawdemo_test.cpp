/*
 * Runs the program at VURO_DRAWDEMO as a child process and judges it from outside: by its exit
 * status, its output, the picture it leaves as a PNG and the dynamic loader's log. Most tests go
 * through one helper that asks for a headless snapshot, reads it back and deletes it. The rest
 * start the child themselves because they need other environment settings. Temporary names carry
 * the process id, so test processes running at the same time don't touch each other's files.
 */
#include "child_process.h"
#include "rgb_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vuro::testing::read_png;
using vuro::testing::rgb_image;
using vuro::testing::run_child;

// Where the text line may leave ink: its cell at (70, 100), 441 x 150, with room for the glyphs'
// overhang. Outside it the picture must match the reviewed snapshot exactly.
bool in_text_box(int x, int y) {
    // The cell covers x 70..510 and y 100..249, so the box adds 4 pixels on the left, 9 on the
    // right and 6 below, and none above.
    return x >= 66 && x < 520 && y >= 100 && y < 256;
}

struct snapshot_run {
    int exit_status;
    std::string out;
    std::optional<rgb_image> client;
};

// `cache` empty: the user's own cache folder.
snapshot_run run_drawdemo(const std::string& cache = "") {
    // The same path serves each run of this process, so the file is removed after reading;
    // otherwise a run that wrote no picture could pass with the one before it.
    std::string path = ::testing::TempDir() + "drawdemo" + std::to_string(getpid()) + ".png";
    vuro::testing::environment settings = {{"VURO_DISPLAY", "headless"},
                                           {"VURO_INPUT", "snapshot " + path + " client"}};
    if (!cache.empty()) settings.emplace_back("XDG_CACHE_HOME", cache);
    auto result = run_child(VURO_DRAWDEMO, {}, settings);
    // run_child returns only after the child has ended, so the picture is no longer being written
    // when it is read.
    snapshot_run run{result.exit_status, result.out, read_png(path)};
    std::remove(path.c_str());
    return run;
}

TEST(drawdemo, ends_with_0_and_writes_nothing) {
    auto run = run_drawdemo();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, "");
}

TEST(drawdemo, draws_the_reviewed_picture) {
    auto run = run_drawdemo();
    auto golden =
        read_png(std::string(VURO_SOURCE_DIR) + "/tests/samples/golden/drawdemo_client.png");
    ASSERT_TRUE(golden);
    ASSERT_TRUE(run.client);
    // The size is checked first because the loops below index a fixed 640 by 400.
    ASSERT_EQ(run.client->width, 640);
    ASSERT_EQ(run.client->height, 400);
    int differing = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            if (!in_text_box(x, y) && run.client->at(x, y) != golden->at(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(drawdemo, writes_the_text_in_white_inside_its_cell) {
    auto run = run_drawdemo();
    ASSERT_TRUE(run.client);
    int white = 0;
    int white_left = 0;
    int white_right = 0;
    for (int y = 100; y < 256; ++y)
        for (int x = 66; x < 520; ++x) {
            if (run.client->at(x, y) != 0xFFFFFFu) continue;
            ++white;
            // The cell starts at 70 and 7 * 21 = 147, so the Latin part ends before 217.
            if (x < 217) ++white_left;   // "Windows": 7 cells of 21
            // The cell ends before 70 + 441 = 511, which leaves 84 columns from 427 on.
            if (x >= 427) ++white_right; // the last two kanji
        }
    EXPECT_GT(white, 3000);
    EXPECT_GT(white_left, 300) << "the Latin letters are drawn";
    EXPECT_GT(white_right, 300) << "the kanji are drawn";
}

// The shared objects the dynamic loader reported loading for one run, as LD_DEBUG=files says.
std::string loaded_objects(const std::string& log_prefix) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir())) {
        // The loader appends a dot and the process id to the LD_DEBUG_OUTPUT name, so the log is
        // found by its prefix; rfind from position 0 matches only at the start.
        if (entry.path().string().rfind(log_prefix, 0) != 0) continue;
        std::ifstream in(entry.path());
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(entry.path());
    }
    return all;
}

TEST(drawdemo, a_headless_run_loads_no_display_libraries) {
    std::string path = ::testing::TempDir() + "drawdemo" + std::to_string(getpid()) + ".png";
    std::string log_prefix = ::testing::TempDir() + "loaded" + std::to_string(getpid());
    auto result = run_child(VURO_DRAWDEMO, {},
                            {{"VURO_DISPLAY", "headless"},
                             {"VURO_SNAPSHOT", path},
                             {"LD_DEBUG", "files"},
                             {"LD_DEBUG_OUTPUT", log_prefix}});
    std::remove(path.c_str());
    std::string loaded = loaded_objects(log_prefix);
    EXPECT_EQ(result.exit_status, 0);
    // Without this, an empty or missing log would satisfy each of the absence checks below.
    ASSERT_NE(loaded.find("libfreetype"), std::string::npos) << "the loader's log is read";
    for (const char* library :
         {"libSDL2", "libX11", "libxcb", "libwayland", "libasound", "libpulse"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
}

TEST(drawdemo, sdl2_that_cannot_be_loaded_is_said_in_one_line) {
    // A library of that name that is no library: the dynamic loader refuses it.
    std::string folder = ::testing::TempDir() + "broken_sdl" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    // LD_LIBRARY_PATH is searched before the system folders, so this one-byte file hides any
    // installed SDL2.
    std::ofstream(folder + "/libSDL2-2.0.so.0").put('\0');
    struct choice_case {
        const char* display;
        int exit_status;
        const char* said;
    };
    // Asked for by name, the display is required and the run fails with 1; the empty value unsets
    // VURO_DISPLAY in the child, which then reports the problem and still ends with 0.
    const choice_case cases[] = {
        {"sdl", 1, "vuro: cannot open the display: cannot load SDL2: "},
        {"", 0, "vuro: the display server cannot be reached (cannot load SDL2: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        auto result = run_child(
            VURO_DRAWDEMO, {},
            {{"VURO_DISPLAY", c.display}, {"DISPLAY", ":99"}, {"LD_LIBRARY_PATH", folder}});
        EXPECT_EQ(result.exit_status, c.exit_status);
        EXPECT_EQ(result.err.rfind(c.said, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("libSDL2-2.0.so.0"), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    std::filesystem::remove_all(folder);
}

TEST(drawdemo, a_cache_folder_of_fifos_holds_nothing_up_and_changes_nothing) {
    namespace fs = std::filesystem;
    const fs::path cache =
        fs::path(::testing::TempDir()) / ("drawdemo-cache-" + std::to_string(getpid()));
    fs::remove_all(cache);
    // The first run fills the empty cache and gives the picture to compare with.
    const auto first = run_drawdemo(cache.string());
    ASSERT_EQ(first.exit_status, 0);
    ASSERT_TRUE(first.client);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(cache / "vuro")) files.push_back(entry.path());
    ASSERT_GE(files.size(), 2u); // the faces and the program's glyphs
    for (const fs::path& file : files) {
        fs::remove(file);
        // Each FIFO takes the exact name of a cache file, so the next run meets it where it looks
        // for its data.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
    }
    // Opening a FIFO for reading would wait for a writer for ever.
    const auto later = run_drawdemo(cache.string());
    EXPECT_EQ(later.exit_status, 0);
    ASSERT_TRUE(later.client);
    // Both pictures come from the same machine, so the text is compared too, with no box left out.
    EXPECT_TRUE(later.client->pixels == first.client->pixels);
    fs::remove_all(cache);
}

} // namespace
