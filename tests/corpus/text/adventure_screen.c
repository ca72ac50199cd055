/* A text adventure's screen: a title centred in a banner, the room's description wrapped in a
 * framed box, a list of exits whose box is sized by DT_CALCRECT first, a too-long item name cut
 * off at its box, and a prompt at the bottom, each in its own colours. */
#include <string.h>
#include <vuro.h>

static void panel(HDC dc, RECT* box, COLORREF fill, COLORREF edge) {
    HBRUSH inside = CreateSolidBrush(fill);
    HBRUSH border = CreateSolidBrush(edge);
    FillRect(dc, box, inside);
    FrameRect(dc, box, border);
    DeleteObject(inside);
    DeleteObject(border);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    RECT all = {0, 0, 640, 400};
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SetBkMode(dc, TRANSPARENT);

    RECT banner = {20, 10, 620, 50};
    panel(dc, &banner, RGB(0, 0, 120), RGB(255, 255, 255));
    SetTextColor(dc, RGB(255, 255, 0));
    DrawTextA(dc, "THE CAVE OF ECHOES", -1, &banner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    static const char room[] =
        "You stand at the mouth of a cave. Cold air drifts out of the dark, and somewhere far "
        "below water is dripping.\nA rusty lantern lies at your feet.";
    /* No line of the story ends within a space's width of the box's edge: there Wine moves the
     * last word down although it fits, since it asks room for the space after it as well. */
    RECT story = {20, 60, 340, 200};
    panel(dc, &story, RGB(20, 20, 20), RGB(0, 160, 0));
    RECT text = story;
    InflateRect(&text, -8, -6);
    SetTextColor(dc, RGB(200, 255, 200));
    DrawTextA(dc, room, -1, &text, DT_WORDBREAK | DT_LEFT);

    /* Exits: the box measured for the text, then drawn around it with a margin. */
    static const char exits[] = "Exits:\nNorth\nDown (dark)";
    RECT measure = {0, 0, 160, 0};
    DrawTextA(dc, exits, -1, &measure, DT_CALCRECT | DT_CENTER);
    RECT exits_box = {420, 60, 420 + measure.right + 16, 60 + measure.bottom + 12};
    panel(dc, &exits_box, RGB(60, 0, 0), RGB(255, 128, 0));
    RECT exits_text = exits_box;
    InflateRect(&exits_text, -8, -6);
    SetTextColor(dc, RGB(255, 200, 150));
    DrawTextA(dc, exits, -1, &exits_text, DT_CENTER);

    /* Inventory: a name longer than its box is cut at the box's right edge. */
    RECT items = {420, 220, 560, 250};
    panel(dc, &items, RGB(0, 40, 60), RGB(0, 200, 255));
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, "Lantern (rusty, unlit, heavy)", -1, &items, DT_SINGLELINE | DT_VCENTER);

    /* A line right-aligned under the story, then the prompt with TextOutA in opaque mode. */
    RECT score = {20, 205, 340, 225};
    SetTextColor(dc, RGB(128, 128, 128));
    DrawTextA(dc, "Score: 0 of 350", -1, &score, DT_RIGHT | DT_SINGLELINE);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 160));
    SetTextColor(dc, RGB(255, 255, 255));
    static const char prompt[] = "> What now? _";
    TextOutA(dc, 20, 360, prompt, (int)strlen(prompt));
    return 0;
}
