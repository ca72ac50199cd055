// GetSysColor, GetSysColorBrush and DrawEdge on a memory DC; the colours and masks are those the
// same calls give under Wine in a fresh prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Owns a memory DC and the bitmap drawn on, so a test can draw with GDI and then read the result
// back as text. The canvas starts in one known colour, and whatever a call paints shows up as a
// changed letter in the mask.
class edge_canvas {
  public:
    // The tests draw in the rectangle {1, 1, 11, 9}, which leaves a ring one pixel wide on this
    // canvas, so drawing outside the rectangle breaks the outer dots of a mask.
    static constexpr int width = 12, height = 10;
    // Must differ from the system colours in letter(), which tests for the background first: an
    // edge drawn in this colour would read as '.'.
    static constexpr COLORREF background = RGB(16, 32, 48);

    // The DC is created before the bitmap because dc_ is declared first. The bitmap has 32 bits a
    // pixel so that GetPixel gives back exact colours, not ones reduced to a palette.
    edge_canvas()
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)) {
        // A new memory DC holds a monochrome bitmap of one pixel; without this selection there
        // would be no room to draw.
        SelectObject(dc_, bitmap_);
        HBRUSH b = CreateSolidBrush(background);
        // CreateBitmap was given no pixels, so its contents are undefined until filled. FillRect
        // leaves out the right and bottom edges, hence width and height rather than one less.
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, b);
        DeleteObject(b);
    }
    ~edge_canvas() {
        // The DC goes first, since a bitmap still selected into a DC cannot be deleted.
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    // A copy would hold the same two handles, and both destructors would delete them.
    edge_canvas(const edge_canvas&) = delete;
    edge_canvas& operator=(const edge_canvas&) = delete;

    HDC dc() const { return dc_; }

    // A letter a pixel: the system colour it shows, '.' for the background, '?' for any other.
    std::string mask() const {
        // Rows run from the top and each ends in a newline: 10 rows of 12 letters and a newline
        // make 130 characters.
        std::string rows;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) rows += letter(GetPixel(dc_, x, y));
            rows += '\n';
        }
        return rows;
    }

  private:
    static char letter(COLORREF c) {
        if (c == background) return '.';
        const struct {
            int index;
            char letter;
        } named[] = {{COLOR_3DLIGHT, 'L'},      {COLOR_3DDKSHADOW, 'D'}, {COLOR_BTNSHADOW, 'S'},
                     {COLOR_BTNHIGHLIGHT, 'w'}, {COLOR_BTNFACE, 'F'},    {COLOR_WINDOWFRAME, 'K'}};
        // The colours are asked for at run time, so the masks name roles and not values. Where two
        // roles share a value the earlier entry gives the letter, so the order of the table
        // matters.
        for (const auto& n : named)
            if (GetSysColor(n.index) == c) return n.letter;
        return '?';
    }

    HDC dc_;
    HBITMAP bitmap_;
};

// Compares each colour with the table and then with the brush of the same index, which must be
// solid and carry that colour.
TEST(system_colours, are_those_of_a_fresh_desktop_and_their_brushes_last) {
    const struct {
        int index;
        COLORREF colour;
    } colours[] = {{COLOR_SCROLLBAR, RGB(255, 255, 255)},
                   {COLOR_BACKGROUND, RGB(37, 111, 149)},
                   {COLOR_ACTIVECAPTION, RGB(50, 150, 250)},
                   {COLOR_WINDOW, RGB(255, 255, 255)},
                   {COLOR_WINDOWFRAME, RGB(158, 158, 158)},
                   {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
                   {COLOR_HIGHLIGHT, RGB(48, 150, 250)},
                   {COLOR_BTNFACE, RGB(245, 245, 245)},
                   {COLOR_BTNSHADOW, RGB(166, 166, 166)},
                   {COLOR_INACTIVECAPTIONTEXT, RGB(200, 200, 200)},
                   {COLOR_3DDKSHADOW, RGB(106, 106, 106)},
                   {COLOR_3DLIGHT, RGB(227, 227, 227)},
                   {25, RGB(255, 255, 255)},
                   {COLOR_HOTLIGHT, RGB(224, 224, 224)},
                   {COLOR_MENUBAR, RGB(255, 255, 255)}};
    for (const auto& c : colours) {
        EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
        LOGBRUSH b{};
        // GetObjectA returns the number of bytes it stored. The assertion stops here on failure,
        // as the fields below would otherwise be those of the zeroed struct.
        ASSERT_EQ(GetObjectA(GetSysColorBrush(c.index), sizeof b, &b), sizeof b) << c.index;
        EXPECT_EQ(b.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(b.lbColor, c.colour) << c.index;
    }
    // Indices below the range, just past COLOR_MENUBAR (30) and far beyond. Colour 0 is also the
    // proper answer for the black COLOR_WINDOWTEXT, so it takes the null brush to tell a bad
    // index.
    for (int bad : {-1, 31, 1000}) {
        EXPECT_EQ(GetSysColor(bad), 0u) << bad;
        EXPECT_EQ(GetSysColorBrush(bad), nullptr) << bad;
    }
    // One brush an index, even for colours alike, which DeleteObject leaves alone.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_NE(GetSysColorBrush(COLOR_WINDOW), GetSysColorBrush(COLOR_MENU));
    // Deleting a system brush reports success yet leaves the handle valid: GetObjectType would
    // give 0 for a handle that is gone.
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
}

// One DrawEdge call and the picture it must leave; what labels the row in failure messages.
struct edge_case {
    const char* what;
    UINT edge, flags;
    const char* mask;
};

// In the raised mask the outer ring is L at the top and left and D at the right and bottom, with w
// and S inside it. The row ".LLLLLLLLLD." shows that the right side owns the top right corner.
// BF_SOFT swaps the dark tones of a sunken edge: S outside D becomes D outside S.
TEST(draw_edge, draws_each_border_kind_as_wine_does) {
    const edge_case cases[] = {
        {"raised", EDGE_RAISED, BF_RECT,
         "............\n.LLLLLLLLLD.\n.LwwwwwwwSD.\n.Lw......SD.\n.Lw......SD.\n.Lw......SD.\n"
         ".Lw......SD.\n.LSSSSSSSSD.\n.DDDDDDDDDD.\n............\n"},
        {"sunken", EDGE_SUNKEN, BF_RECT,
         "............\n.SSSSSSSSSw.\n.SDDDDDDDLw.\n.SD......Lw.\n.SD......Lw.\n.SD......Lw.\n"
         ".SD......Lw.\n.SLLLLLLLLw.\n.wwwwwwwwww.\n............\n"},
        {"etched", EDGE_ETCHED, BF_RECT,
         "............\n.SSSSSSSSSw.\n.SwwwwwwwSw.\n.Sw......Sw.\n.Sw......Sw.\n.Sw......Sw.\n"
         ".Sw......Sw.\n.SSSSSSSSSw.\n.wwwwwwwwww.\n............\n"},
        {"bump, soft", EDGE_BUMP, BF_RECT | BF_SOFT,
         "............\n.wwwwwwwwwD.\n.wSSSSSSSLD.\n.wS......LD.\n.wS......LD.\n.wS......LD.\n"
         ".wS......LD.\n.wLLLLLLLLD.\n.DDDDDDDDDD.\n............\n"},
        {"sunken, soft", EDGE_SUNKEN, BF_RECT | BF_SOFT,
         "............\n.DDDDDDDDDw.\n.DSSSSSSSLw.\n.DS......Lw.\n.DS......Lw.\n.DS......Lw.\n"
         ".DS......Lw.\n.DLLLLLLLLw.\n.wwwwwwwwww.\n............\n"},
        {"raised, with its middle", EDGE_RAISED, BF_RECT | BF_MIDDLE,
         "............\n.LLLLLLLLLD.\n.LwwwwwwwSD.\n.LwFFFFFFSD.\n.LwFFFFFFSD.\n.LwFFFFFFSD.\n"
         ".LwFFFFFFSD.\n.LSSSSSSSSD.\n.DDDDDDDDDD.\n............\n"},
        {"flat", EDGE_RAISED, BF_RECT | BF_FLAT,
         "............\n.SSSSSSSSSS.\n.SFFFFFFFFS.\n.SF......FS.\n.SF......FS.\n.SF......FS.\n"
         ".SF......FS.\n.SFFFFFFFFS.\n.SSSSSSSSSS.\n............\n"},
        {"mono, with its middle", EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE,
         "............\n.KKKKKKKKKK.\n.KwwwwwwwwK.\n.KwwwwwwwwK.\n.KwwwwwwwwK.\n.KwwwwwwwwK.\n"
         ".KwwwwwwwwK.\n.KwwwwwwwwK.\n.KKKKKKKKKK.\n............\n"},
        // An inner border alone takes the outer place.
        {"inner alone, flat", BDR_SUNKENINNER, BF_RECT | BF_FLAT,
         "............\n.FFFFFFFFFF.\n.F........F.\n.F........F.\n.F........F.\n.F........F.\n"
         ".F........F.\n.F........F.\n.FFFFFFFFFF.\n............\n"},
        // Lines run to the end of a side whose neighbour is not drawn.
        {"top and left", EDGE_RAISED, BF_TOPLEFT,
         "............\n.LLLLLLLLLL.\n.Lwwwwwwwww.\n.Lw.........\n.Lw.........\n.Lw.........\n"
         ".Lw.........\n.Lw.........\n.Lw.........\n............\n"},
        {"bottom and right", EDGE_RAISED, BF_BOTTOMRIGHT,
         "............\n.........SD.\n.........SD.\n.........SD.\n.........SD.\n.........SD.\n"
         ".........SD.\n.SSSSSSSSSD.\n.DDDDDDDDDD.\n............\n"},
        {"top with the middle", EDGE_RAISED, BF_TOP | BF_MIDDLE,
         "............\n.LLLLLLLLLL.\n.wwwwwwwwww.\n.FFFFFFFFFF.\n.FFFFFFFFFF.\n.FFFFFFFFFF.\n"
         ".FFFFFFFFFF.\n.FFFFFFFFFF.\n.FFFFFFFFFF.\n............\n"},
    };
    for (const auto& c : cases) {
        // A new canvas for each case, so no pixels of the previous border remain.
        edge_canvas canvas;
        // Right and bottom are exclusive: the border may touch x 1 to 10 and y 1 to 8.
        RECT r{1, 1, 11, 9};
        EXPECT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, c.flags)) << c.what;
        EXPECT_EQ(canvas.mask(), c.mask) << c.what;
        EXPECT_EQ(r.left, 1) << c.what; // left alone without BF_ADJUST
        EXPECT_EQ(r.bottom, 9) << c.what;
    }
}

TEST(draw_edge, adjusts_the_rectangle_by_the_sides_drawn_and_refuses_what_it_cannot_draw) {
    edge_canvas canvas;
    RECT r{1, 1, 11, 9};
    // EDGE_SUNKEN has an outer and an inner line, so each drawn side moves in by 2: left 1 to 3,
    // right 11 to 9, bottom 9 to 7.
    EXPECT_TRUE(DrawEdge(canvas.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 9);
    EXPECT_EQ(r.bottom, 7);
    // The call above moved r, so it is set again before the next one.
    r = {1, 1, 11, 9};
    // With two sides drawn, right and bottom keep their 11 and 9.
    EXPECT_TRUE(DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_TOPLEFT | BF_ADJUST));
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 11);
    EXPECT_EQ(r.bottom, 9);
    // A border both raised and sunken is refused and draws nothing.
    edge_canvas untouched;
    // Taken before any call, so the later comparisons show that nothing was painted.
    const std::string blank = untouched.mask();
    r = {1, 1, 11, 9};
    EXPECT_FALSE(DrawEdge(untouched.dc(), &r, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT));
    EXPECT_EQ(untouched.mask(), blank);
    EXPECT_FALSE(DrawEdge(untouched.dc(), nullptr, EDGE_RAISED, BF_RECT));
    // No border at all is nothing to draw, done.
    EXPECT_TRUE(DrawEdge(untouched.dc(), &r, 0, BF_RECT));
    // Also covers the call with a null rectangle, made since the last comparison.
    EXPECT_EQ(untouched.mask(), blank);
}

} // namespace
