/*
 * Checks how a device context turns logical points into device points and back under the mapping
 * modes, and how its origins and extents change. The conversion under test is device = (logical -
 * window origin) * viewport extent / window extent + viewport origin, and DPtoLP inverts it. Every
 * test starts from a fresh memory DC in MM_TEXT, with extents (1, 1) and origins at 0, and builds
 * up state in it. The mode has to be set before the extents, because modes with fixed extents
 * ignore those calls.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The headless screen (1024 x 768 pixels, 271 x 203 mm) decides the metric extents.
struct metric_mode {
    int mode;
    SIZE window_ext;
};

// The extents are the screen size in the units of the mode, rounded: 271 mm is 2710 tenths of a
// millimetre, and 271 / 25.4 * 1440 = 15363.8 gives 15364 twips.
constexpr metric_mode metric_modes[] = {
    {MM_LOMETRIC, {2710, 2030}},   {MM_HIMETRIC, {27100, 20300}}, {MM_LOENGLISH, {1067, 799}},
    {MM_HIENGLISH, {10669, 7992}}, {MM_TWIPS, {15364, 11509}},    {MM_ISOTROPIC, {2710, 2030}},
};

class mapping : public ::testing::Test {
  protected:
    void SetUp() override { dc = CreateCompatibleDC(nullptr); }
    void TearDown() override { DeleteDC(dc); }
    HDC dc = nullptr;
};

TEST_F(mapping, metric_modes_set_the_screen_size_and_turn_y_up) {
    for (const auto& m : metric_modes) {
        // Back to MM_TEXT first, so that the next call has a known previous mode to return.
        SetMapMode(dc, MM_TEXT);
        EXPECT_EQ(SetMapMode(dc, m.mode), MM_TEXT);
        SIZE window{}, viewport{};
        GetWindowExtEx(dc, &window);
        GetViewportExtEx(dc, &viewport);
        EXPECT_EQ(window.cx, m.window_ext.cx) << "mode " << m.mode;
        EXPECT_EQ(window.cy, m.window_ext.cy) << "mode " << m.mode;
        EXPECT_EQ(viewport.cx, 1024);
        EXPECT_EQ(viewport.cy, -768);
    }
    // Back in MM_TEXT both extents read (1, 1); an unknown mode changes nothing.
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ISOTROPIC);
    EXPECT_EQ(SetMapMode(dc, 0), 0);
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC + 1), 0);
    SIZE window{};
    GetWindowExtEx(dc, &window);
    EXPECT_EQ(window.cx, 1);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
}

TEST_F(mapping, dp_to_lp_and_back_round_half_up) {
    struct conversion {
        int mode;
        SIZE window_ext, viewport_ext;
        POINT window_org, viewport_org;
        POINT device, logical; // DPtoLP(device) == logical
    };
    // With window extent 3 and viewport extent 2, device x = -5 gives (-5 + 10) * 3 / 2 = 7.5,
    // rounded to 8, and the window origin 5 makes it 13. In the last row -1 / 2 = -0.5 goes up to
    // 0.
    const conversion table[] = {
        {MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 1}},
        {MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {8, 16}, {8, 16}},
        {MM_TEXT, {1, 1}, {1, 1}, {3, -4}, {10, 20}, {0, 0}, {-7, -24}},
        {MM_LOMETRIC, {}, {}, {0, 0}, {0, 0}, {1, 1}, {3, -3}},
        {MM_LOMETRIC, {}, {}, {0, 0}, {0, 0}, {100, -100}, {265, 264}},
        {MM_LOMETRIC, {}, {}, {0, 0}, {0, 0}, {-7, 13}, {-19, -34}},
        // Halves go up, on both sides of zero.
        {MM_ANISOTROPIC, {3, 2}, {2, -3}, {5, 7}, {-10, 20}, {-5, -5}, {13, 24}},
        {MM_ANISOTROPIC, {3, 2}, {2, -3}, {5, 7}, {-10, 20}, {-3, -3}, {16, 22}},
        {MM_ANISOTROPIC, {3, 2}, {2, -3}, {5, 7}, {-10, 20}, {1, 1}, {22, 20}},
        {MM_ANISOTROPIC, {-1, 2}, {1, 1}, {3, 3}, {0, 0}, {100, 100}, {-97, 203}},
        {MM_ANISOTROPIC, {1, 4}, {2, 1}, {0, 0}, {0, 0}, {-1, 0}, {0, 0}},
    };
    for (const auto& c : table) {
        SetMapMode(dc, c.mode);
        SetWindowExtEx(dc, c.window_ext.cx, c.window_ext.cy, nullptr);
        SetViewportExtEx(dc, c.viewport_ext.cx, c.viewport_ext.cy, nullptr);
        SetWindowOrgEx(dc, c.window_org.x, c.window_org.y, nullptr);
        SetViewportOrgEx(dc, c.viewport_org.x, c.viewport_org.y, nullptr);
        POINT p = c.device;
        ASSERT_TRUE(DPtoLP(dc, &p, 1));
        EXPECT_EQ(p.x, c.logical.x) << "mode " << c.mode << " device " << c.device.x;
        EXPECT_EQ(p.y, c.logical.y) << "mode " << c.mode << " device " << c.device.y;
        // Returning to MM_TEXT restores the extents to (1, 1) but keeps the origins, so those are
        // cleared by hand for the next row.
        SetMapMode(dc, MM_TEXT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }
}

TEST_F(mapping, lp_to_dp_rounds_half_up_too) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 3, 2, nullptr);
    SetViewportExtEx(dc, 2, -3, nullptr);
    SetWindowOrgEx(dc, 5, 7, nullptr);
    SetViewportOrgEx(dc, -10, 20, nullptr);
    // For y = -6 the result is (-6 - 7) * -3 / 2 = 19.5, rounded to 20, and the viewport origin 20
    // makes it 40. The x values -6 and -5 both land on -17, from -7.33 and -6.67.
    POINT points[] = {{-6, -6}, {-5, -5}, {2, 2}, {6, 6}};
    ASSERT_TRUE(LPtoDP(dc, points, 4));
    const POINT expected[] = {{-17, 40}, {-17, 38}, {-12, 28}, {-9, 22}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
    }
}

TEST_F(mapping, extents_only_change_in_the_modes_that_take_them) {
    SIZE old{};
    EXPECT_TRUE(SetWindowExtEx(dc, 9, 9, &old));
    EXPECT_EQ(old.cx, 1);
    EXPECT_TRUE(SetViewportExtEx(dc, 0, 9, &old)) << "ignored, so not refused";
    SIZE now{};
    GetWindowExtEx(dc, &now);
    EXPECT_EQ(now.cx, 1);
    EXPECT_EQ(now.cy, 1);

    SetMapMode(dc, MM_ANISOTROPIC);
    // A zero extent would become a divisor in one of the two conversions, so it is refused in a
    // mode that uses it. Negative extents are valid and mirror the axis.
    EXPECT_FALSE(SetWindowExtEx(dc, 0, 5, nullptr));
    EXPECT_FALSE(SetViewportExtEx(dc, 5, 0, nullptr));
    EXPECT_TRUE(SetWindowExtEx(dc, -4, 6, &old));
    EXPECT_EQ(old.cx, 1);
    GetWindowExtEx(dc, &now);
    EXPECT_EQ(now.cx, -4);
    EXPECT_EQ(now.cy, 6);
    // Setting the mode it already has changes nothing; origins survive every mode change.
    SetWindowOrgEx(dc, 11, 12, nullptr);
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_ANISOTROPIC);
    SetMapMode(dc, MM_LOMETRIC);
    GetWindowExtEx(dc, &now);
    EXPECT_EQ(now.cx, 2710);
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 11);
    EXPECT_EQ(origin.y, 12);
}

TEST_F(mapping, isotropic_mode_shrinks_the_viewport_on_the_longer_unit) {
    SetMapMode(dc, MM_ISOTROPIC);
    struct step {
        bool window;
        int cx, cy;
        SIZE viewport; // afterwards
    };
    // Each step works on the viewport the step before left. In the first, 1000 units span 271 mm
    // across and 203 mm down, so the width becomes 1024 * 203 / 271 = 767. In the fourth, 50 * 3 /
    // 1000000 would round to 0 and is held at 1, with the sign kept.
    const step steps[] = {
        {true, 1000, 1000, {767, -768}}, // x units were longer: x shrinks
        {false, 300, -200, {200, -200}}, // signs are kept
        {false, -300, 50, {-50, 50}},     {true, 3, 1000000, {-1, 50}}, // never down to 0
        {true, 1000, 1000, {-1, 1}},                                    // now y units are longer
        {false, 100, -1000, {100, -100}},                               // y units longer: y shrinks
    };
    for (const auto& s : steps) {
        if (s.window)
            SetWindowExtEx(dc, s.cx, s.cy, nullptr);
        else
            SetViewportExtEx(dc, s.cx, s.cy, nullptr);
        SIZE viewport{};
        GetViewportExtEx(dc, &viewport);
        EXPECT_EQ(viewport.cx, s.viewport.cx) << s.cx << "," << s.cy;
        EXPECT_EQ(viewport.cy, s.viewport.cy) << s.cx << "," << s.cy;
    }
    SIZE window{};
    GetWindowExtEx(dc, &window);
    EXPECT_EQ(window.cx, 1000) << "the window extent is never adjusted";
}

TEST_F(mapping, results_outside_int_fail_and_leave_the_points_alone) {
    SetViewportOrgEx(dc, 10, 0, nullptr);
    // The first point would map to 10 and fits, but the second overflows. That the first still
    // reads 0 afterwards shows that the array is written as a whole or not at all.
    POINT points[] = {{0, 0}, {INT_MAX, 0}};
    EXPECT_FALSE(LPtoDP(dc, points, 2));
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[1].x, INT_MAX);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, 1000, 1000, nullptr);
    POINT far_point{3000000, 5};
    EXPECT_FALSE(LPtoDP(dc, &far_point, 1));
    POINT near_point{300000, 5};
    EXPECT_TRUE(LPtoDP(dc, &near_point, 1));
    EXPECT_EQ(near_point.x, 300000000);

    // A count of zero or less succeeds; the null array is refused once there is a point to
    // convert.
    EXPECT_TRUE(DPtoLP(dc, nullptr, 0));
    EXPECT_TRUE(DPtoLP(dc, &near_point, -1));
    EXPECT_FALSE(DPtoLP(dc, nullptr, 1));
    EXPECT_FALSE(DPtoLP(nullptr, &near_point, 1));
}

TEST_F(mapping, origin_and_extent_getters_report_previous_values) {
    POINT previous{};
    EXPECT_TRUE(SetViewportOrgEx(dc, 4, 5, &previous));
    EXPECT_TRUE(SetViewportOrgEx(dc, 6, 7, &previous));
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(previous.y, 5);
    EXPECT_FALSE(GetViewportOrgEx(dc, nullptr));
    EXPECT_FALSE(GetWindowExtEx(nullptr, nullptr));
    EXPECT_FALSE(SetWindowOrgEx(nullptr, 1, 1, nullptr));
}

} // namespace

namespace {

SIZE viewport_ext(HDC dc) {
    SIZE s{};
    GetViewportExtEx(dc, &s);
    return s;
}

TEST_F(mapping, origins_move_by_offsets_and_wrap_round_the_int_range) {
    POINT p{-1, -1};
    EXPECT_TRUE(OffsetViewportOrgEx(dc, 5, -3, &p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // 5 + 2,147,483,647 wraps to INT_MIN + 4 instead of failing, unlike the point conversions.
    EXPECT_TRUE(OffsetViewportOrgEx(dc, INT_MAX, 0, nullptr));
    GetViewportOrgEx(dc, &p);
    EXPECT_EQ(p.x, INT_MIN + 4); // as under Wine
    EXPECT_EQ(p.y, -3);
    EXPECT_TRUE(OffsetWindowOrgEx(dc, -7, 9, &p));
    EXPECT_TRUE(OffsetWindowOrgEx(dc, 1, 1, nullptr));
    GetWindowOrgEx(dc, &p);
    EXPECT_EQ(p.x, -6);
    EXPECT_EQ(p.y, 10);
    EXPECT_FALSE(OffsetViewportOrgEx(reinterpret_cast<HDC>(0x1234), 1, 1, &p));
    EXPECT_FALSE(OffsetWindowOrgEx(nullptr, 1, 1, &p));
}

TEST_F(mapping, extents_scale_by_truncated_fractions_in_the_modes_that_take_them) {
    SIZE s{};
    // MM_TEXT takes no extents: done, and nothing changes.
    EXPECT_TRUE(ScaleViewportExtEx(dc, 2, 1, 3, 1, &s));
    EXPECT_EQ(viewport_ext(dc).cx, 1);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, 10, 20, nullptr);
    // The factors come as x numerator, x denominator, y numerator, y denominator: 10 * 3 / 2 = 15
    // and 20 * -1 / 4 = -5.
    EXPECT_TRUE(ScaleViewportExtEx(dc, 3, 2, -1, 4, &s));
    EXPECT_EQ(s.cx, 10); // the extent before
    EXPECT_EQ(s.cy, 20);
    EXPECT_EQ(viewport_ext(dc).cx, 15);
    EXPECT_EQ(viewport_ext(dc).cy, -5);
    // Refused with a zero factor, the extent as it was.
    EXPECT_FALSE(ScaleViewportExtEx(dc, 1, 0, 1, 1, &s));
    EXPECT_FALSE(ScaleViewportExtEx(dc, 0, 1, 1, 1, &s));
    EXPECT_EQ(viewport_ext(dc).cx, 15);
    // The product is taken before the division: 15 * 7 / 3 = 35, where 7 / 3 truncated first would
    // give 30.
    EXPECT_TRUE(ScaleViewportExtEx(dc, 7, 3, 5, 3, nullptr));
    EXPECT_EQ(viewport_ext(dc).cx, 35);
    EXPECT_EQ(viewport_ext(dc).cy, -8); // -25 / 3 truncated
    SetWindowExtEx(dc, 100, 50, nullptr);
    EXPECT_TRUE(ScaleWindowExtEx(dc, 1, 2, 3, 1, &s));
    GetWindowExtEx(dc, &s);
    EXPECT_EQ(s.cx, 50);
    EXPECT_EQ(s.cy, 150);
    // 50 * INT_MAX does not fit an int, so the call fails.
    EXPECT_FALSE(ScaleWindowExtEx(dc, INT_MAX, 1, 1, 1, nullptr));
    // Isotropic: the viewport is fitted again, as setting the scaled extent fits it.
    HDC same = CreateCompatibleDC(nullptr);
    // Both DCs get the same isotropic state, then one doubles the window width by scaling and the
    // other by setting 200; the fitted viewports must agree.
    for (HDC d : {dc, same}) {
        SetMapMode(d, MM_ISOTROPIC);
        SetWindowExtEx(d, 100, 100, nullptr);
        SetViewportExtEx(d, 50, 80, nullptr);
    }
    EXPECT_TRUE(ScaleWindowExtEx(dc, 2, 1, 1, 1, nullptr));
    SetWindowExtEx(same, 200, 100, nullptr);
    EXPECT_EQ(viewport_ext(dc).cx, viewport_ext(same).cx);
    EXPECT_EQ(viewport_ext(dc).cy, viewport_ext(same).cy);
    DeleteDC(same);
}

} // namespace
