// Each example runs headless and draws its reviewed picture: figures exactly, text by its ink,
// since glyph edges may shift with the font the system has. scripts/example_pictures remakes the
// pictures; VURO_EXAMPLES_DIR runs the test on examples built elsewhere.
#include "headless_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vuro::testing::read_png;
using vuro::testing::rgb_image;
using vuro::testing::run_headless;

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

// Where a line of text (or one character of it) may leave ink, the colour it is drawn in on a
// plain background, and how much ink it leaves at least, in whole pixels' worth.
struct text_box {
    int left, top, right, bottom;
    std::uint32_t ink;
    std::uint32_t background;
    double least_ink;

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct example {
    const char* name;
    std::vector<text_box> texts;
    const char* answers = ""; // what the user does before the picture (as scripts/example_pictures)
};

void PrintTo(const example& tested, std::ostream* out) {
    *out << tested.name;
}

// Boxes: the text cells (7 x 15 per byte, scaled) with 4 pixels more on each side for glyphs that
// overhang; the least ink is about two thirds of what the reviewed pictures hold.
const example examples[] = {
    {"hello", {{56, 56, 316, 109, white, black, 700}}},
    {"rings", {}},
    {"face", {}},
    {"fills",
     {{116, 316, 208, 354, white, 0x770000, 190}, {406, 316, 512, 354, white, 0x770000, 230}}},
    {"text",
     {{16, 16, 136, 39, white, black, 130},
      {16, 46, 248, 99, 0xFFFF00, black, 830},
      // 表, ソ and 能 each alone: a backslash in place of one would leave far less ink
      {16, 116, 132, 274, 0x00FFFF, black, 1940},
      {132, 116, 244, 274, 0x00FFFF, black, 770},
      {244, 116, 360, 274, 0x00FFFF, black, 2480},
      {16, 286, 339, 384, 0xFF00FF, black, 2330}}},
    {"palette", {{6, 36, 280, 74, white, black, 530}, {6, 216, 280, 254, 0x777777, black, 510}}},
    {"bounce", {}},
    // Right, wrong, right, by a letter, a letter and a click; Enter closes the score's box.
    {"quiz",
     {{16, 16, 108, 69, white, black, 300}, {16, 316, 192, 354, 0xFFFF00, black, 300}},
     "key y; key y; click @button-yes; key enter; "},
};

std::string examples_dir() {
    const char* dir = std::getenv("VURO_EXAMPLES_DIR");
    return dir && *dir ? dir : VURO_EXAMPLES_DIR;
}

int channel(std::uint32_t color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

struct ink_count {
    double ink = 0;  // the sum of each pixel's share of ink
    int foreign = 0; // pixels that are no mix of the ink and the background
};

// Text is drawn with smoothed edges: every pixel of the box is the background mixed with the ink
// in one proportion for all three channels.
ink_count count_ink(const rgb_image& picture, const text_box& box) {
    ink_count count;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            double low = 1, high = 0;
            bool mixed = true;
            for (int shift : {0, 8, 16}) {
                int from = channel(box.background, shift);
                int span = channel(box.ink, shift) - from;
                int value = channel(picture.at(x, y), shift) - from;
                if (span == 0) {
                    mixed = mixed && std::abs(value) <= 1;
                    continue;
                }
                double share = static_cast<double>(value) / span;
                low = std::min(low, share);
                high = std::max(high, share);
            }
            if (!mixed || low < -0.02 || high > 1.02 || high - low > 0.05)
                ++count.foreign;
            else
                count.ink += (low + high) / 2;
        }
    return count;
}

class examples_test : public ::testing::TestWithParam<example> {};

TEST_P(examples_test, draws_its_reviewed_picture) {
    const example& tested = GetParam();
    auto run = run_headless(examples_dir() + "/" + tested.name, tested.answers);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    auto golden =
        read_png(std::string(VURO_SOURCE_DIR) + "/examples/golden/" + tested.name + ".png");
    ASSERT_TRUE(golden);
    ASSERT_TRUE(run.client) << "no picture: " << run.err;
    ASSERT_EQ(run.client->width, golden->width);
    ASSERT_EQ(run.client->height, golden->height);

    auto in_text = [&](int x, int y) {
        return std::any_of(tested.texts.begin(), tested.texts.end(),
                           [&](const text_box& box) { return box.contains(x, y); });
    };
    int differing = 0;
    for (int y = 0; y < golden->height; ++y)
        for (int x = 0; x < golden->width; ++x)
            if (!in_text(x, y) && run.client->at(x, y) != golden->at(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels outside the text that differ from the golden picture";

    for (const text_box& box : tested.texts) {
        ink_count count = count_ink(*run.client, box);
        EXPECT_EQ(count.foreign, 0) << "text box at " << box.left << "," << box.top;
        EXPECT_GE(count.ink, box.least_ink) << "text box at " << box.left << "," << box.top;
    }
}

INSTANTIATE_TEST_SUITE_P(examples, examples_test, ::testing::ValuesIn(examples),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
