/* Cards laid over a checkerboard with AlphaBlend at several constant alphas, one stretched, a
   dotted path traced with LineDDA, and the same little house drawn at offsets moved with
   OffsetViewportOrgEx. */
#include <vuro.h>

/* LineDDA hands its callback only a point and one LPARAM. The LPARAM carries the dot counter, so
   the DC reaches dot through this variable, which main must set before the first LineDDA call. */
static HDC target;

static void CALLBACK dot(int x, int y, LPARAM step) {
    int* count = (int*)step;
    /* Counts 0, 3, 6 and so on are painted, so two of every three points keep the background. */
    if ((*count)++ % 3 == 0) SetPixelV(target, x, y, RGB(255, 255, 0));
}

static void checkerboard(HDC dc) {
    HBRUSH dark = CreateSolidBrush(RGB(40, 40, 60));
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 210));
    for (int y = 0; y < 400; y += 40)
        for (int x = 0; x < 640; x += 40) {
            RECT cell = {x, y, x + 40, y + 40};
            /* Cell (0, 0) gives 0 and is light; (40, 0) gives 1 and is dark. */
            FillRect(dc, &cell, ((x + y) / 40) % 2 ? dark : light);
        }
    DeleteObject(dark);
    DeleteObject(light);
}

static HBITMAP card(HDC dc, HDC memory) {
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 80);
    SelectObject(memory, bitmap);
    HBRUSH red = CreateSolidBrush(RGB(220, 40, 30));
    HBRUSH blue = CreateSolidBrush(RGB(30, 60, 220));
    /* The spot straddles the seam at y = 40, so it is filled last. */
    RECT top = {0, 0, 120, 40}, bottom = {0, 40, 120, 80}, spot = {40, 20, 80, 60};
    FillRect(memory, &top, red);
    FillRect(memory, &bottom, blue);
    FillRect(memory, &spot, (HBRUSH)GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(blue);
    return bitmap;
}

static void house(HDC dc) {
    /* The eaves reach 5 units past the walls on both sides. */
    POINT roof[3] = {{0, 30}, {25, 5}, {50, 30}};
    HBRUSH wall = CreateSolidBrush(RGB(180, 120, 60));
    HGDIOBJ old = SelectObject(dc, wall);
    Rectangle(dc, 5, 30, 45, 60);
    Polygon(dc, roof, 3);
    SelectObject(dc, old);
    DeleteObject(wall);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    target = dc;
    checkerboard(dc);

    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = card(dc, memory);
    HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    const BYTE alphas[4] = {60, 120, 180, 255};
    for (int i = 0; i < 4; ++i) {
        /* With a zero alpha format the constant alpha alone sets the mix: 60 shows about 60/255 of
           the card, 255 hides the board. */
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, alphas[i], 0};
        AlphaBlend(dc, 30 + i * 150, 30, 120, 80, memory, 0, 0, 120, 80, blend);
    }
    BLENDFUNCTION half = {AC_SRC_OVER, 0, 128, 0};
    /* Stretches 2.5 times across but 1.625 times down. */
    AlphaBlend(dc, 60, 150, 300, 130, memory, 0, 0, 120, 80, half);
    SelectObject(memory, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);

    int count = 0;
    LineDDA(20, 390, 620, 140, dot, (LPARAM)&count);
    /* The count carries on from the first line, keeping the dot rhythm. */
    LineDDA(620, 390, 380, 130, dot, (LPARAM)&count);

    for (int i = 0; i < 4; ++i) {
        house(dc);
        /* Offsets add up, putting the houses at 0, 60, 120 and 180. */
        OffsetViewportOrgEx(dc, 60, 0, NULL);
    }
    SetViewportOrgEx(dc, 0, 0, NULL);
    return 0;
}
