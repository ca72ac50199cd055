// Every learner program of the corpus (tests/corpus) on a private X server with the SDL display:
// the client area on the screen is the picture the headless screen draws of the same program,
// pixel for pixel. The corpus suite holds the headless pictures to Wine's.
#include "running_program.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vuro::testing {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// With no window manager the window stands at (0, 0); its client area starts inside the 4-pixel
// frame and under the 19-pixel caption.
constexpr raster::point client_origin{4, 23};

struct corpus_program {
    std::string name;
    fs::path source_folder; // the program finds the files it loads there
};

// Test names and messages show the program by its name.
void PrintTo(const corpus_program& p, std::ostream* out) {
    *out << p.name;
}

std::vector<corpus_program> corpus_programs() {
    std::vector<corpus_program> programs;
    const fs::path corpus = fs::path(VURO_SOURCE_DIR) / "tests" / "corpus";
    for (const auto& area : fs::directory_iterator(corpus)) {
        if (!area.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(area.path()))
            if (file.path().extension() == ".c")
                programs.push_back({file.path().stem().string(), area.path()});
    }
    std::sort(programs.begin(), programs.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return programs;
}

std::string program_path(const corpus_program& p) {
    return std::string(VURO_BINARY_DIR) + "/tests/corpus/programs/" + p.name;
}

raster::surface headless_picture(const corpus_program& p) {
    const auto path = ::testing::TempDir() + "/corpus_on_x_" + std::to_string(getpid()) + ".png";
    running_program run(program_path(p), {},
                        {{"VURO_DISPLAY", "headless"},
                         {"VURO_SCREEN", "1024x768"},
                         {"VURO_INPUT", "idle; snapshot " + path + " client"}});
    EXPECT_EQ(run.exit_status(60s), std::optional<int>(0)) << run.err();
    auto picture = read_image(path);
    std::remove(path.c_str());
    return picture;
}

// How many pixels of the client area on the screen differ from `expected`, and the first.
struct difference {
    long count = 0;
    std::string first;
};

difference compare(const raster::surface& shot, const raster::surface& expected) {
    if (shot.width() < client_origin.x + expected.width() ||
        shot.height() < client_origin.y + expected.height())
        return {1, "no screenshot"};
    difference d;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const auto want = expected.pixels()[static_cast<size_t>(y) * expected.width() + x];
            const auto got = shot.pixels()[static_cast<size_t>(y + client_origin.y) * shot.width() +
                                           x + client_origin.x];
            if (want == got) continue;
            if (d.count++ == 0) {
                char where[96];
                std::snprintf(where, sizeof where, "(%d, %d): %06x on the screen, %06x headless", x,
                              y, got, want);
                d.first = where;
            }
        }
    }
    return d;
}

class corpus_on_x : public ::testing::TestWithParam<corpus_program> {};

TEST_P(corpus_on_x, the_screen_shows_what_the_headless_screen_draws) {
    const corpus_program& p = GetParam();
    // Each test runs in a process of its own: the program's files are found beside its source.
    ASSERT_EQ(chdir(p.source_folder.c_str()), 0);
    const raster::surface expected = headless_picture(p);
    ASSERT_EQ(expected.width(), 640) << "no headless picture of " << p.name;
    x_server server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    running_program program(program_path(p), {},
                            {{"DISPLAY", server.name()}, {"VURO_DISPLAY", "sdl"}});
    difference last;
    const bool shown = eventually(
        [&] {
            last = compare(server.screenshot(), expected);
            return last.count == 0;
        },
        hang_limit);
    EXPECT_TRUE(shown) << p.name << ": " << last.count << " pixels differ, first at " << last.first
                       << "\n"
                       << program.err();
}

INSTANTIATE_TEST_SUITE_P(picture_of, corpus_on_x, ::testing::ValuesIn(corpus_programs()),
                         [](const auto& info) { return info.param.name; });

} // namespace

} // namespace vuro::testing
