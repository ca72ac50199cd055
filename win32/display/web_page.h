// What the web display asks of the page it runs beside (web/worker.js, in the program's Web
// Worker, which passes it on to web/page.js): the canvas, the queue of the user's input and the
// worker's event loop.
#pragma once

#include "display/display.h"

#include <cstdint>
#include <string>

namespace vuro::display::page {

// The canvas takes this size, in pixels; its size on the page is the page's business.
void size_canvas(screen_size size);
// Copies rows `top` to `bottom` - 1 of an RGBA picture `width` pixels wide to the canvas.
void show_rows(const std::uint8_t* rgba, int width, int top, int bottom);
// Shows the RGBA picture of a minimized window, `width` x `height`, titled `title` (UTF-8), at
// the canvas's foot, where a click asks to restore it; a width of 0 takes it away.
void show_minimized(const std::uint8_t* rgba, int width, int height, const std::string& title);
// Asks for a call of the display's present() at the page's next frame (once per frame).
void request_frame();
// Whether a frame's time has passed since the last rows went to the page.
bool frame_due();
// Milliseconds until a frame's time has passed since the last rows went to the page; 0 if it has.
double until_frame_due();
// Milliseconds on the worker's clock since it started.
milliseconds clock();
// Takes the oldest input event the page queued; false when there is none.
bool take_input(input_event& event);
// Tells the page that main returned: the picture it shows from its next frame on is finished.
void program_returned();
// Yields to the worker's event loop until input is queued or `timeout` milliseconds pass (negative:
// no limit). The program's stack is kept meanwhile (Asyncify).
void sleep_for_input(double timeout);
// Whether block_for_input may be used now: the page shares its input, and the worker's event
// loop ran a short while ago.
bool can_block();
// Blocks the worker, its event loop too, until the page writes input or `timeout` milliseconds
// pass.
void block_for_input(double timeout);

} // namespace vuro::display::page
