/* A yes/no quiz in message boxes: a green disc for each right answer, a red one for each wrong
 * one, then the score. */
#include <stdio.h>
#include <vuro.h>

static const struct {
    const char* question;
    int answer; /* IDYES or IDNO */
} quiz[] = {
    {"Is the sun a star?", IDYES},
    {"Is a whale a fish?", IDNO},
    {"Do 7 times 8 make 56?", IDYES},
};

int main(void) {
    init_graphics(0);
    draw_text(20, 20, "Quiz", 7, 3.0, 3.0);
    int right = 0;
    for (int i = 0; i < 3; ++i) {
        /* The drawing window owns the box: the box stays above it and takes the keys. */
        int answer =
            MessageBoxA(library_state.hwnd, quiz[i].question, "Quiz", MB_YESNO | MB_ICONQUESTION);
        int colour = answer == quiz[i].answer ? 4 : 2; /* green or red */
        circle(140 + i * 180, 200, 60, colour);
        paint(140 + i * 180, 200, colour, colour);
        right += answer == quiz[i].answer;
    }
    char score[64];
    sprintf(score, "%d of 3 right", right);
    draw_text(20, 320, score, 6, 2.0, 2.0);
    MessageBoxA(library_state.hwnd, score, "Quiz", MB_OK | MB_ICONINFORMATION);
    return 0;
}
