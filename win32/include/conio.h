/* The console's keys and output, as the C runtime of Windows gives them: _getch waits for a key
 * without echo, _kbhit says whether one waits, _putch and _cputs write to the console. A key
 * without a character comes as two codes, 0 or 0xE0 and then its scan code. */
#ifndef VURO_CONIO_H
#define VURO_CONIO_H

#include "winapi/base.h"

VURO_EXTERN_C_BEGIN

int _kbhit(void);
int _getch(void);
int _getche(void);
int _putch(int c);
int _cputs(const char* text);
int _ungetch(int c);

/* The old names. */
int kbhit(void);
int getch(void);
int getche(void);

VURO_EXTERN_C_END

#endif
