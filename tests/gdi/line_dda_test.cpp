// LineDDA's points, each line's list as Wine gives it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// LineDDA passes data on unchanged with each point, so the test can send the address of a string
// and gather the points in order.
void CALLBACK note(int x, int y, LPARAM data) {
    auto* points = reinterpret_cast<std::string*>(data);
    *points += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
}

TEST(line_dda, hands_over_every_point_but_the_last) {
    // From (0,0) to (5,2) y is 2 * x / 5 rounded: 0.4, 0.8, 1.2 and 1.6 give 0, 1, 1 and 2. The
    // end point is left out, so a line of no length has no points.
    const struct {
        int x0, y0, x1, y1;
        const char* points;
    } lines[] = {
        {0, 0, 5, 2, " (0,0) (1,0) (2,1) (3,1) (4,2)"},
        {5, 2, 0, 0, " (5,2) (4,2) (3,1) (2,1) (1,0)"},
        {0, 0, 2, 5, " (0,0) (0,1) (1,2) (1,3) (2,4)"},
        {0, 0, 0, 0, ""},
        {0, 0, -3, -3, " (0,0) (-1,-1) (-2,-2)"},
        {1, 1, 4, 1, " (1,1) (2,1) (3,1)"},
        {0, 0, 4, -7, " (0,0) (1,-1) (1,-2) (2,-3) (2,-4) (3,-5) (3,-6)"},
        // Halves go towards the start.
        {0, 0, 6, 3, " (0,0) (1,0) (2,1) (3,1) (4,2) (5,2)"},
        {0, 0, 3, 6, " (0,0) (0,1) (1,2) (1,3) (2,4) (2,5)"},
        {3, 0, 0, 6, " (3,0) (3,1) (2,2) (2,3) (1,4) (1,5)"},
    };
    for (const auto& l : lines) {
        std::string points;
        // The call returns TRUE even for the line without points, where note is not called at all.
        EXPECT_TRUE(LineDDA(l.x0, l.y0, l.x1, l.y1, note, reinterpret_cast<LPARAM>(&points)));
        EXPECT_EQ(points, l.points) << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1;
    }
    EXPECT_FALSE(LineDDA(0, 0, 5, 5, nullptr, 0));
}

TEST(line_dda, lets_the_function_draw) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(8, 4, 1, 32, nullptr);
    // A new memory DC holds a bitmap of a single pixel, so without this the drawing would have
    // nowhere to land.
    SelectObject(dc, bitmap);
    struct target {
        HDC dc;
    } t{dc};
    LineDDA(
        0, 0, 8, 4,
        [](int x, int y, LPARAM data) {
            // A lambda used as a callback cannot capture, so the DC travels through data. The
            // target it points to lives until LineDDA returns.
            SetPixel(reinterpret_cast<target*>(data)->dc, x, y, RGB(255, 255, 255));
        },
        reinterpret_cast<LPARAM>(&t));
    std::string rows;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) rows += GetPixel(dc, x, y) ? '#' : '.';
        rows += '\n';
    }
    EXPECT_EQ(rows, "##......\n..##....\n....##..\n......##\n");
    // Deleting the DC first releases the bitmap, which can then be deleted.
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(nearest_colour, is_what_the_pixels_can_hold) {
    HDC colour = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, nullptr);
    SelectObject(colour, bitmap);
    EXPECT_EQ(GetNearestColor(colour, RGB(12, 34, 56)), RGB(12, 34, 56));
    EXPECT_EQ(GetNearestColor(colour, PALETTEINDEX(3)), RGB(128, 128, 0));
    // The high byte marks a palette-relative colour; the answer drops it and keeps the RGB part.
    EXPECT_EQ(GetNearestColor(colour, 0x02123456u), 0x123456u);
    // A fresh memory DC holds one bit a pixel: the nearer of black and white, a tie to black.
    HDC mono = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetNearestColor(mono, RGB(12, 34, 56)), RGB(0, 0, 0));
    // The channels add up to 383, just over half of 765, so white is nearer; one less, 382, goes
    // to black.
    EXPECT_EQ(GetNearestColor(mono, RGB(128, 128, 127)), RGB(255, 255, 255));
    EXPECT_EQ(GetNearestColor(mono, RGB(128, 127, 127)), RGB(0, 0, 0));
    EXPECT_EQ(GetNearestColor(reinterpret_cast<HDC>(0x1234), 5), CLR_INVALID);
    DeleteDC(mono);
    DeleteDC(colour);
    DeleteObject(bitmap);
}

} // namespace
