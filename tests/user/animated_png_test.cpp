// Recordings: the animated PNG's chunks, frames and times, and a recording of a headless run.
#include "display/animated_png.h"
#include "display/headless.h"
#include "child_process.h"
#include "rgb_image.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using vuro::raster::pixel;

// Reads recorded animations back from disk and compares their bytes with what was recorded. A path
// goes through chunks_of, which splits the file into typed chunks; frame_times then takes the
// delays from fcTL, and inflated unpacks the pixel rows of IDAT and fdAT. The first test drives
// the writer directly, the second records a scene repainted between waits, and the last runs a
// child process from a script. Each test makes its own file under temp_path and removes it at the
// end.
struct png_chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Needs four readable bytes at `at`: 00 00 03 E8 gives 1000. Widening before the shift matters,
// since a byte of 0x80 or more moved up by 24 would overflow int.
std::uint32_t be32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

// The chunks of a PNG file, each checked against its CRC; empty when the file is no PNG.
std::vector<png_chunk> chunks_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<png_chunk> chunks;
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) return chunks;
    // Twelve bytes is the smallest chunk: four of length, four of type, four of CRC, with no data
    // (IEND).
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        std::uint32_t size = be32(&bytes[at]);
        // A chunk cut short ends the walk, and the whole chunks before it are still answered.
        if (at + 12 + size > bytes.size()) break;
        // The CRC covers the type and the data but not the length, hence the start at +4 and the 4
        // + size bytes.
        auto crc = crc32(0, &bytes[at + 4], 4 + size);
        EXPECT_EQ(crc, be32(&bytes[at + 8 + size]));
        chunks.push_back({std::string(bytes.begin() + at + 4, bytes.begin() + at + 8),
                          {bytes.begin() + at + 8, bytes.begin() + at + 8 + size}});
        at += 12 + size;
    }
    return chunks;
}

// `expected` is the room given to zlib: longer data fails the Z_OK check, while shorter data
// shrinks the result to its real size.
std::vector<std::uint8_t> inflated(const std::uint8_t* data, std::size_t size,
                                   std::size_t expected) {
    std::vector<std::uint8_t> out(expected);
    uLongf got = expected;
    EXPECT_EQ(uncompress(out.data(), &got, data, size), Z_OK);
    out.resize(got);
    return out;
}

// The process id keeps test processes running at the same time from sharing a file.
std::string temp_path(const std::string& name) {
    return ::testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}

TEST(animated_png, repeats_lengthen_a_frame_and_each_frame_holds_its_pixels) {
    pixel first[2 * 2] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    pixel second[2 * 2] = {0, 0, 0, 0xFFFFFF};
    vuro::display::animated_png movie;
    movie.add({first, 2, 2, 2}, 40);
    movie.add({first, 2, 2, 2}, 20);
    movie.add({second, 2, 2, 2}, 70000); // beyond 16 bits of milliseconds: hundredths
    auto path = temp_path("movie.png");
    ASSERT_FALSE(movie.write(path));
    auto chunks = chunks_of(path);
    std::vector<std::string> types;
    for (const auto& c : chunks) types.push_back(c.type);
    EXPECT_EQ(types,
              (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "IEND"}));
    EXPECT_EQ(be32(&chunks[1].data[0]), 2u) << "frames";
    EXPECT_EQ(be32(&chunks[1].data[4]), 0u) << "played for ever";
    // Sequence numbers run over fcTL and fdAT; the delay is a fraction of a second.
    EXPECT_EQ(be32(&chunks[2].data[0]), 0u);
    // In fcTL the delay's numerator is at bytes 20 and 21 and its denominator at 22 and 23. The
    // two equal pictures became one frame of 40 + 20 = 60 thousandths.
    EXPECT_EQ(chunks[2].data[20] << 8 | chunks[2].data[21], 60);
    EXPECT_EQ(chunks[2].data[22] << 8 | chunks[2].data[23], 1000);
    EXPECT_EQ(be32(&chunks[4].data[0]), 1u);
    // 70000 does not fit the 16-bit numerator, so the delay is 7000 hundredths.
    EXPECT_EQ(chunks[4].data[20] << 8 | chunks[4].data[21], 7000);
    EXPECT_EQ(chunks[4].data[22] << 8 | chunks[4].data[23], 100);
    EXPECT_EQ(be32(&chunks[5].data[0]), 2u);
    // Two rows of one filter byte and two RGB pixels: 2 * (1 + 2 * 3) = 14 bytes.
    auto rows = inflated(chunks[3].data.data(), chunks[3].data.size(), 14);
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0x12, 0x34,
                                               0x56}));
    // The data of fdAT starts with its four-byte sequence number, which is no part of the zlib
    // stream. Byte 11 is the red of the last pixel: 7 for the first row, 1 for the filter, 3 for
    // the pixel before.
    rows = inflated(chunks[5].data.data() + 4, chunks[5].data.size() - 4, 14);
    EXPECT_EQ(rows[11], 0xFF);
    EXPECT_EQ(rows[1], 0);
    // A viewer without animation sees the first frame.
    auto still = vuro::testing::read_png(path);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->at(1, 1), 0x123456u);
    std::remove(path.c_str());
}

// The frames' times in milliseconds, from a file's fcTL chunks.
std::vector<int> frame_times(const std::string& path) {
    std::vector<int> times;
    for (const auto& c : chunks_of(path))
        if (c.type == "fcTL") {
            int numerator = c.data[20] << 8 | c.data[21];
            int denominator = c.data[22] << 8 | c.data[23];
            // Multiplying first keeps the fraction: 60 * 1000 / 1000 is 60, where 60 / 1000 would
            // be 0.
            times.push_back(numerator * 1000 / denominator);
        }
    return times;
}

// A window whose pixels the test paints between waits.
struct painted_scene final : vuro::display::scene {
    vuro::raster::surface pixels{4, 3, 0xFF0000};
    // The layer is a view of `pixels`, so what the test paints there needs no further call to be
    // shown.
    std::vector<vuro::display::layer> layers() override { return {{1, pixels.view(), {0, 0}}}; }
    std::optional<vuro::display::window_view> first_window() override {
        return vuro::display::window_view{pixels.view(), {0, 0, 4, 3}, {0, 0, 4, 3}};
    }
    vuro::display::part_lookup locate(std::string_view, vuro::raster::point&) override {
        return vuro::display::part_lookup::unknown_name;
    }
};

TEST(recording, frames_show_the_screen_as_the_clock_leaves_it) {
    using namespace vuro::display;
    auto path = temp_path("frames.png");
    auto parsed = parse_script("record " + path + " client 10; wait 250; stop-recording");
    headless_display d({100, 100}, std::get<std::vector<script_command>>(parsed));
    painted_scene shown;
    d.attach(shown);
    input_event e;
    // Frame 0 (at 0 ms) shows red; the program then paints blue, which the frames at 100 and
    // 200 ms show.
    EXPECT_EQ(d.wait(milliseconds{100}, e), wait_result::deadline);
    // Painted once the wait has reached 100 ms, yet the frame of that moment must show it: a red
    // frame there would make the times 200 and 100.
    vuro::raster::fill_pixels(shown.pixels.view().pixels, 12, 0x0000FF);
    // Runs past the script's 250 ms, so stop-recording has written the file before it is read
    // below, while the display still exists.
    d.wait(milliseconds{400}, e);
    EXPECT_EQ(frame_times(path), (std::vector<int>{100, 200}));
    std::vector<pixel> firsts;
    for (const auto& c : chunks_of(path)) {
        if (c.type != "IDAT" && c.type != "fdAT") continue;
        std::size_t skip = c.type == "fdAT" ? 4 : 0;
        // Three rows of a filter byte and four RGB pixels, 39 bytes; bytes 1 to 3 are the top left
        // pixel.
        auto rows = inflated(c.data.data() + skip, c.data.size() - skip, 3 * (1 + 4 * 3));
        firsts.push_back(pixel{rows[1]} << 16 | pixel{rows[2]} << 8 | rows[3]);
    }
    EXPECT_EQ(firsts, (std::vector<pixel>{0xFF0000, 0x0000FF}));
    std::remove(path.c_str());
}

TEST(recording, a_headless_run_records_at_the_given_rate_until_stopped) {
    auto path = temp_path("run.png");
    auto run = vuro::testing::run_child(
        VURO_PROBE_WINDOW, {},
        {{"VURO_DISPLAY", "headless"},
         {"VURO_INPUT", "record " + path + " client 30; wait 1000; stop-recording"}});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // The picture stays the same: one frame of the whole second (30 frames of 33 or 34 ms).
    EXPECT_EQ(frame_times(path), std::vector<int>{1000});
    std::remove(path.c_str());
    // In turn: a stop with nothing recording, a second recording while one runs, a rate of zero,
    // and the words in the wrong order. Each must end the program with status 2 and a message
    // naming the script's line.
    for (const char* script : {"stop-recording", "record a.png 10; record b.png 10",
                               "record a.png client 0", "record a.png 10 client"}) {
        auto refused = vuro::testing::run_child(
            VURO_PROBE_WINDOW, {}, {{"VURO_DISPLAY", "headless"}, {"VURO_INPUT", script}});
        EXPECT_EQ(refused.exit_status, 2) << script;
        EXPECT_NE(refused.err.find("VURO_INPUT line"), std::string::npos) << refused.err;
    }
}

} // namespace
