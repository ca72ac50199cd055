// CreatePolyPolygonRgn: masks of the regions as Wine makes them of the same points.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Draws the region as ten lines of twelve characters, top row first, each ended by a newline, so a
// failed comparison shows the shape itself. The grid starts at (0, 0) and is just large enough for
// the points below.
std::string mask_of(HRGN region) {
    std::string rows;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) rows += PtInRegion(region, x, y) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

// A frame, a box inside it and a triangle over both.
const POINT points[] = {{1, 1}, {9, 1}, {9, 7}, {1, 7},  {3, 3}, {7, 3},
                        {7, 5}, {3, 5}, {5, 0}, {11, 9}, {0, 9}};
// The frame's corners (1, 1) and (9, 7) light columns 1 to 8 and rows 1 to 6, as the right and
// bottom edges lie outside the region.
const char* const frame_only = "............\n.########...\n.########...\n.########...\n"
                               ".########...\n.########...\n.########...\n............\n"
                               "............\n............\n";

TEST(poly_polygon_region, fills_its_polygons_together_by_the_rule) {
    const struct {
        // Points are taken in order from the one shared array, so the counts of a case may add up
        // to at most its 11 points, as 4 + 4 + 3 does.
        std::vector<INT> counts;
        int mode;
        // SIMPLEREGION means a single rectangle. The box turns the same way round as the frame, so
        // WINDING leaves no hole, while ALTERNATE cuts out columns 3 to 6 of rows 3 and 4.
        int kind;
        const char* mask;
    } cases[] = {
        {{4, 4},
         ALTERNATE,
         COMPLEXREGION,
         "............\n.########...\n.########...\n.##....##...\n.##....##...\n"
         ".########...\n.########...\n............\n............\n............\n"},
        {{4, 4}, WINDING, SIMPLEREGION, frame_only},
        {{4, 4, 3},
         ALTERNATE,
         COMPLEXREGION,
         "............\n.####.###...\n.###...##...\n.##.#####...\n.######.#...\n"
         ".##.........\n.#..........\n..########..\n.##########.\n............\n"},
        // A polygon of one point, or of none, adds nothing.
        {{4, 1}, ALTERNATE, SIMPLEREGION, frame_only},
        {{4, 0}, ALTERNATE, SIMPLEREGION, frame_only},
    };
    for (const auto& c : cases) {
        HRGN region = CreatePolyPolygonRgn(points, c.counts.data(),
                                           static_cast<int>(c.counts.size()), c.mode);
        ASSERT_NE(region, nullptr);
        RECT box{};
        EXPECT_EQ(GetRgnBox(region, &box), c.kind);
        EXPECT_EQ(mask_of(region), c.mask);
        DeleteObject(region);
    }
}

TEST(poly_polygon_region, makes_an_empty_region_of_no_polygons_and_refuses_no_points) {
    const INT counts[] = {4, 4};
    // Zero polygons still give a real region handle, which has to be deleted; the refused calls
    // below return null and leave nothing to free.
    HRGN none = CreatePolyPolygonRgn(points, counts, 0, ALTERNATE);
    ASSERT_NE(none, nullptr);
    RECT box{};
    EXPECT_EQ(GetRgnBox(none, &box), NULLREGION);
    DeleteObject(none);
    EXPECT_EQ(CreatePolyPolygonRgn(nullptr, counts, 2, ALTERNATE), nullptr);
    EXPECT_EQ(CreatePolyPolygonRgn(points, nullptr, 2, ALTERNATE), nullptr);
    // One negative count refuses the whole call, though the first polygon is valid.
    const INT negative[] = {4, -4};
    EXPECT_EQ(CreatePolyPolygonRgn(points, negative, 2, ALTERNATE), nullptr);
    EXPECT_EQ(CreatePolyPolygonRgn(points, counts, -1, ALTERNATE), nullptr);
}

} // namespace
