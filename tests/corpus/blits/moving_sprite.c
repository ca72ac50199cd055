/* A sprite moved across a picture, the way a game does it: the background under the sprite
 * saved with BitBlt into a memory DC, the sprite drawn through its mask (SRCAND, then SRCPAINT),
 * and the saved background put back before the next step. Five steps, the last one left. */
#include <vuro.h>

enum { SPRITE = 24 };

static void draw_background(HDC dc) {
    for (int band = 0; band < 10; ++band) {
        RECT r = {0, band * 40, 640, band * 40 + 40};
        HBRUSH b = CreateSolidBrush(RGB(20 * band, 100, 255 - 20 * band));
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_PEN));
    for (int x = 0; x < 640; x += 32) {
        MoveToEx(dc, x, 0, NULL);
        LineTo(dc, x + 200, 400);
    }
    SelectObject(dc, old);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    draw_background(dc);

    /* The sprite: a face on black, and its mask, white where the background shows through. */
    HDC sprite = CreateCompatibleDC(dc);
    HBITMAP sprite_bits = CreateCompatibleBitmap(dc, SPRITE, SPRITE);
    HGDIOBJ old_sprite = SelectObject(sprite, sprite_bits);
    PatBlt(sprite, 0, 0, SPRITE, SPRITE, BLACKNESS);
    HBRUSH face = CreateSolidBrush(RGB(255, 220, 0));
    HGDIOBJ old_face = SelectObject(sprite, face);
    SelectObject(sprite, GetStockObject(NULL_PEN));
    Ellipse(sprite, 0, 0, SPRITE + 1, SPRITE + 1);
    SelectObject(sprite, GetStockObject(BLACK_BRUSH));
    Rectangle(sprite, 7, 7, 10, 11);
    Rectangle(sprite, 15, 7, 18, 11);
    Rectangle(sprite, 6, 16, 19, 19);
    SelectObject(sprite, old_face);

    HDC mask = CreateCompatibleDC(dc);
    HBITMAP mask_bits = CreateBitmap(SPRITE, SPRITE, 1, 1, NULL);
    HGDIOBJ old_mask = SelectObject(mask, mask_bits);
    PatBlt(mask, 0, 0, SPRITE, SPRITE, WHITENESS);
    SelectObject(mask, GetStockObject(BLACK_BRUSH));
    SelectObject(mask, GetStockObject(NULL_PEN));
    Ellipse(mask, 0, 0, SPRITE + 1, SPRITE + 1);

    /* The saved background. */
    HDC saved = CreateCompatibleDC(dc);
    HBITMAP saved_bits = CreateCompatibleBitmap(dc, SPRITE, SPRITE);
    HGDIOBJ old_saved = SelectObject(saved, saved_bits);

    int x = 40, y = 300;
    for (int step = 0; step < 5; ++step) {
        BitBlt(saved, 0, 0, SPRITE, SPRITE, dc, x, y, SRCCOPY);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        BitBlt(dc, x, y, SPRITE, SPRITE, mask, 0, 0, SRCAND);
        BitBlt(dc, x, y, SPRITE, SPRITE, sprite, 0, 0, SRCPAINT);
        /* A copy left as a trail, every step, a row lower and to the side. */
        BitBlt(dc, x, 40, SPRITE, SPRITE, mask, 0, 0, SRCAND);
        BitBlt(dc, x, 40, SPRITE, SPRITE, sprite, 0, 0, SRCPAINT);
        if (step < 4) BitBlt(dc, x, y, SPRITE, SPRITE, saved, 0, 0, SRCCOPY);
        x += 110;
        y -= 50;
    }

    /* The mask itself shown in two colour pairs, and the sprite pushed half off the window. */
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 255, 0));
    BitBlt(dc, 20, 100, SPRITE, SPRITE, mask, 0, 0, SRCCOPY);
    SetTextColor(dc, RGB(0, 0, 128));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, 60, 100, SPRITE, SPRITE, mask, 0, 0, SRCCOPY);
    BitBlt(dc, 628, 380, SPRITE, SPRITE, mask, 0, 0, SRCAND);
    BitBlt(dc, 628, 380, SPRITE, SPRITE, sprite, 0, 0, SRCPAINT);
    BitBlt(dc, -12, 200, SPRITE, SPRITE, mask, 0, 0, SRCAND);
    BitBlt(dc, -12, 200, SPRITE, SPRITE, sprite, 0, 0, SRCPAINT);

    SelectObject(saved, old_saved);
    SelectObject(mask, old_mask);
    SelectObject(sprite, old_sprite);
    DeleteDC(saved);
    DeleteDC(mask);
    DeleteDC(sprite);
    DeleteObject(saved_bits);
    DeleteObject(mask_bits);
    DeleteObject(sprite_bits);
    DeleteObject(face);
    return 0;
}
