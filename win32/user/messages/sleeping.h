// A program that sleeps: the display's clock moves on (on the headless screen the script plays)
// while the input that arrives is kept raw for later, so that the key state follows it and no
// window procedure runs. A user who closes a window of a program that has not looked at its queue
// for five seconds, or that sleeps for ever, ends the program, as a desktop ends one that does not
// answer.
#pragma once

#include "display/display.h"

#include <windows.h>

namespace vuro::user {

// How long a thread may leave its queue unread before the desktop takes it for not answering.
constexpr display::milliseconds not_answering_after = 5000;

// Sleeps `milliseconds` on the display's clock; INFINITE for ever.
void sleep_for(DWORD milliseconds);

// A poll that found nothing new: the clock, the keys, the pointer, the console, the queue. On a
// virtual clock a program that polls in a loop without ever waiting would wait for ever, since
// nothing moves the clock: so the 64th poll in a row at the same moment lets a millisecond pass,
// as a sleep does (the script plays on). Elsewhere it does nothing.
void polled();

// Waits, as a program blocked on its console does, until a console character has arrived (true)
// or no more input will ever come (false); other input is kept raw, as while sleeping.
bool wait_for_typed();

} // namespace vuro::user
