// AlphaBlend between 32-bit DIB sections, whose alpha bytes the program reads and writes; every
// figure is what the same calls give under Wine, as aarrggbb.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// A 32-bit bitmap selected into a memory DC of its own, so that GDI draws on it while the test
// reads and writes the same pixels through bits(). It owns both handles; a copy would delete them
// a second time.
class section {
  public:
    section(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first: in an 8 x 2 section, bits_[8] is the leftmost
        // pixel of the second row.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        SelectObject(dc_, bitmap_);
    }
    ~section() {
        // The DC goes first, since a bitmap cannot be deleted while it is selected into one.
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    section(const section&) = delete;
    section& operator=(const section&) = delete;

    HDC dc() const { return dc_; }
    std::uint32_t* bits() const { return bits_; }
    std::string text(int count) const {
        // GDI may still hold drawing calls in a batch; the pixels may be read directly only after
        // a flush.
        GdiFlush();
        std::string out;
        for (int i = 0; i < count; ++i) {
            // A space, eight hex digits and the closing null take 10 bytes.
            char word[12];
            std::snprintf(word, sizeof word, " %08x", static_cast<unsigned>(bits_[i]));
            out += word;
        }
        return out;
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    std::uint32_t* bits_ = nullptr;
};

// Colours within their pixel's alpha (80402010) and above it (00ffffff), with alphas from 0 to ff.
constexpr std::uint32_t source_pixels[8] = {0x80402010, 0xff00ff00, 0x00ffffff, 0x40404040,
                                            0x7f7f7f7f, 0x01020304, 0xffffffff, 0x00000000};

// Nothing checks `count`: it must not exceed the section's width times height.
void fill(const section& s, const std::uint32_t* pixels, int count) {
    for (int i = 0; i < count; ++i) s.bits()[i] = pixels[i];
}

// By the constant alone, each channel, alpha included, is a weighted mean: at 128, red 40 over 60
// is (64 * 128 + 96 * 127) / 255, rounded to 50 hex. Per pixel, the source is first scaled by the
// constant, then added to what its alpha leaves of the destination: at 255, 80402010 leaves
// 127/255 of red 60, which is 30, and 40 + 30 gives 70.
TEST(alpha_blend, blends_by_the_constant_and_by_each_pixel_alpha) {
    const struct {
        BYTE constant;
        bool per_pixel;
        const char* result;
    } cases[] = {
        {255, false, " 80402010 ff00ff00 00ffffff 40404040 7f7f7f7f 01020304 ffffffff 00000000"},
        // A colour above its pixel's alpha carries into the next channel.
        {255, true, " c0707070 ff00ff00 815f9fbf a088b8d0 bfafcfdf 8062a2c3 ffffffff 8060a0c0"},
        {128, false, " 80506068 c030d060 40b0d0e0 60507080 7f708f9f 40315162 c0b0d0e0 40305060"},
        {128, true, " a0688898 c030d060 80e12140 9074acc8 a088b8d0 8061a1c1 c0b0d0e0 8060a0c0"},
        {0, false, " 8060a0c0 8060a0c0 8060a0c0 8060a0c0 8060a0c0 8060a0c0 8060a0c0 8060a0c0"},
        {1, false, " 80609fbf 8060a0bf 7f61a0c0 8060a0bf 8060a0c0 80609fbf 8061a0c0 7f609fbf"},
        {1, true, " 80609fbf 8060a0bf 8061a1c1 8060a0c0 8060a0c0 8060a0c0 8061a0c0 8060a0c0"},
        {200, false, " 80473c36 e415eb29 1cddebf1 4e47555c 7f78868d 1c16252d e4ddebf1 1c152329"},
        {200, true, " b26c7a82 e415eb29 81296988 997fb3cc b29ec5d9 8062a1c2 e4ddebf1 8060a0c0"},
    };
    for (const auto& c : cases) {
        // New sections for each case, so that no blend builds on the result of the one before.
        section source(8, 1), destination(8, 1);
        fill(source, source_pixels, 8);
        for (int i = 0; i < 8; ++i) destination.bits()[i] = 0x8060a0c0;
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, c.constant,
                                  static_cast<BYTE>(c.per_pixel ? AC_SRC_ALPHA : 0)};
        EXPECT_TRUE(AlphaBlend(destination.dc(), 0, 0, 8, 1, source.dc(), 0, 0, 8, 1, blend));
        EXPECT_EQ(destination.text(8), c.result)
            << "constant " << int{c.constant} << (c.per_pixel ? ", per pixel" : "");
    }
}

TEST(alpha_blend, stretches_the_source_over_the_destination) {
    section source(8, 1), destination(8, 2);
    fill(source, source_pixels, 8);
    const BLENDFUNCTION copy{AC_SRC_OVER, 0, 255, 0};
    // Four source pixels over eight columns appear twice each, and the single source row fills
    // both destination rows. Constant 255 without per-pixel alpha replaces the destination, alpha
    // included.
    EXPECT_TRUE(AlphaBlend(destination.dc(), 0, 0, 8, 2, source.dc(), 0, 0, 4, 1, copy));
    const std::string row =
        " 80402010 80402010 ff00ff00 ff00ff00 00ffffff 00ffffff 40404040 40404040";
    EXPECT_EQ(destination.text(16), row + row);
    section narrow(8, 1);
    EXPECT_TRUE(AlphaBlend(narrow.dc(), 0, 0, 3, 1, source.dc(), 0, 0, 8, 1, copy));
    // Shrinking picks pixels and does not average them: here the source's columns 2, 4 and 7.
    EXPECT_EQ(narrow.text(3), " 00ffffff 7f7f7f7f 00000000");
}

TEST(alpha_blend, refuses_what_wine_refuses) {
    section source(8, 1), destination(8, 1);
    fill(source, source_pixels, 8);
    const BLENDFUNCTION copy{AC_SRC_OVER, 0, 255, 0};
    HDC d = destination.dc(), s = source.dc();
    // Columns 7 and 8 are asked for, but the last one is 7.
    EXPECT_FALSE(AlphaBlend(d, 0, 0, 2, 1, s, 7, 0, 2, 1, copy)); // beyond the source
    EXPECT_FALSE(AlphaBlend(d, 0, 0, -2, 1, s, 0, 0, 2, 1, copy));
    EXPECT_FALSE(AlphaBlend(d, 2, 0, 2, 1, s, 2, 0, -2, 1, copy));
    // Columns 0 and 1 would be read and 1 and 2 written, so column 1 is in both.
    EXPECT_FALSE(AlphaBlend(s, 1, 0, 2, 1, s, 0, 0, 2, 1, copy)); // onto itself, overlapping
    EXPECT_FALSE(AlphaBlend(reinterpret_cast<HDC>(0x1234), 0, 0, 2, 1, s, 0, 0, 2, 1, copy));
    EXPECT_FALSE(AlphaBlend(d, 0, 0, 2, 1, nullptr, 0, 0, 2, 1, copy));
    // The destination was never filled, so zeros show that the refused calls left these pixels
    // alone.
    EXPECT_EQ(destination.text(2), " 00000000 00000000");
    // Done without drawing: nothing to blend, or all of it outside the destination.
    EXPECT_TRUE(AlphaBlend(d, 0, 0, 0, 1, s, 0, 0, 2, 1, copy));
    EXPECT_TRUE(AlphaBlend(d, 100, 0, 2, 1, s, 0, 0, 2, 1, copy));
    EXPECT_EQ(destination.text(2), " 00000000 00000000");
    // The operation and flags are not looked at.
    const BLENDFUNCTION odd{1, 1, 255, 2};
    EXPECT_TRUE(AlphaBlend(d, 0, 0, 2, 1, s, 0, 0, 2, 1, odd));
    // The format 2 lacks the AC_SRC_ALPHA bit, and the result is the plain copy that constant 255
    // gives.
    EXPECT_EQ(destination.text(2), " 80402010 ff00ff00");
}

} // namespace
