/*
 * Checks that glyphs remembered in a file by one run let a later run draw the same pixels, and
 * that a memory which does not fit the font or is damaged gets refused. Each test draws a line
 * without a memory first and compares all other drawings with it. The glyph_memory of the first
 * run lives in a block of its own, so that it is destroyed before its file is read or replaced.
 */
#include "text/glyph_memory.h"
#include "text/font_face.h"
#include "text/font_set.h"
#include "text/text_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace vuro::text {
namespace {

namespace fs = std::filesystem;

const char* const font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// A copy of a font and the file of the memory, in a folder of the test's own.
class private_files {
  public:
    private_files() {
        fs::create_directories(root_);
        // Without an overwrite option the copy throws if the file is already there, so the folder
        // must be new for each object.
        fs::copy_file(font_file, font());
    }
    ~private_files() { fs::remove_all(root_); }

    fs::path font() const { return root_ / "mono.ttf"; }
    fs::path memory() const { return root_ / "glyphs"; }
    // fs::canonical needs the file to exist, which holds from the constructor on.
    face_location where() const { return {fs::canonical(font()).string(), 0, "DejaVu Sans Mono"}; }

  private:
    // Process number and test name together keep runs and tests apart; a second object within the
    // same test would get the same folder.
    fs::path root_ = fs::temp_directory_path() /
                     ("vuro-glyph-memory-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A line of text drawn at 40 pixels with the face opened through `memory` (none: null).
std::vector<raster::pixel> drawn(const private_files& files, glyph_memory* memory) {
    auto face = font_face::open(files.where(), memory);
    // An empty result stands for a face that did not open. Two such failures would compare equal,
    // which is why a test must make sure that its reference drawing is not empty.
    if (!face) return {};
    font_request request;
    request.height = 40;
    request.weight = 400;
    request.face_name = "DejaVu Sans Mono";
    const font f(request, *face, 0);
    raster::surface surface(360, 60, 0x102030);
    text_style style;
    style.opaque = false;
    style.text_colour = 0xE0E0E0;
    const std::string text = "Remembered glyphs";
    const raster::box everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    draw_text(surface.view(), {&everywhere, 1}, f, 4, 4, text.data(), int(text.size()), style);
    return {surface.pixels().begin(), surface.pixels().end()};
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(glyph_memory, a_later_run_draws_the_same_pixels_without_reading_the_font) {
    private_files files;
    const std::vector<raster::pixel> fresh = drawn(files, nullptr);
    ASSERT_FALSE(fresh.empty());
    {
        glyph_memory first(files.memory());
        EXPECT_EQ(drawn(files, &first), fresh);
    }
    ASSERT_TRUE(fs::exists(files.memory()));

    // The font's bytes spoiled, its size and time kept: only the memory can draw the text now.
    const auto stamp = fs::last_write_time(files.font());
    // The size is taken before the call opens and truncates the file, so just as many zero bytes
    // replace the font.
    write(files.font(), std::string(fs::file_size(files.font()), '\0'));
    // Writing has set a new modification time; unless the old one is put back, the memory would
    // count the font as changed.
    fs::last_write_time(files.font(), stamp);
    glyph_memory later(files.memory());
    EXPECT_NE(later.facts(files.where()), nullptr);
    EXPECT_EQ(drawn(files, &later), fresh);
}

TEST(glyph_memory, a_changed_font_or_a_damaged_memory_is_not_trusted) {
    private_files files;
    const std::vector<raster::pixel> fresh = drawn(files, nullptr);
    {
        glyph_memory first(files.memory());
        drawn(files, &first);
    }
    const std::string remembered = contents(files.memory());
    ASSERT_GT(remembered.size(), 1000u);
    const auto stamp = fs::last_write_time(files.font());

    struct damage {
        std::string what;
        std::function<void()> make;
    };
    std::vector<damage> cases = {
        {"the font file changed",
         [&] { fs::last_write_time(files.font(), fs::file_time_type::clock::now()); }},
        {"an empty memory", [&] { write(files.memory(), ""); }},
        {"a memory of junk",
         [&] {
             // The first 14 bytes are kept, so the file goes wrong only after them. The rest
             // follows a fixed formula and is the same in each run.
             std::string junk = remembered.substr(0, 14);
             for (std::size_t i = 0; i < remembered.size(); ++i) junk += char(i * 7919 % 251);
             write(files.memory(), junk);
         }},
    };
    // The step is chosen to give at most 29 places spread over the file: for 2900 bytes it is 101,
    // which makes 29. The first cut leaves nothing, and even the last loses at least one byte.
    for (std::size_t cut = 0; cut < remembered.size(); cut += remembered.size() / 29 + 1) {
        // The position is captured by value because the loop variable is gone when the case runs;
        // the strings and paths outlive the calls.
        cases.push_back({"cut at " + std::to_string(cut),
                         [&, cut] { write(files.memory(), remembered.substr(0, cut)); }});
        cases.push_back({"byte " + std::to_string(cut) + " changed", [&, cut] {
                             std::string changed = remembered;
                             // Flipping one bit changes the byte whatever its value was.
                             changed[cut] = char(changed[cut] ^ 0x20);
                             write(files.memory(), changed);
                         }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may leave behind another memory file or font time, so both are put back before
        // the next damage is done.
        write(files.memory(), remembered);
        fs::last_write_time(files.font(), stamp);
        c.make();
        glyph_memory damaged(files.memory());
        // This is asked before drawing, which could enter the face afresh. The drawing must still
        // match, read from the font itself.
        EXPECT_EQ(damaged.facts(files.where()), nullptr);
        EXPECT_EQ(drawn(files, &damaged), fresh);
    }
}

} // namespace
} // namespace vuro::text
