/*
 * Carries the display's requests from C++ to JavaScript: the functions of the namespace call stubs
 * that run against Module.vuroPage, apart from the clock, which Emscripten supplies. Pictures
 * cross as addresses in the module's memory, and an input event comes back as six doubles. Only
 * the sleep awaits a promise, with the program's stack suspended until it settles.
 */
#include "display/web_page.h"

#include <emscripten.h>

// The page side is Module.vuroPage, set up by web/worker.js before the program starts.

EM_JS(void, vuro_page_size_canvas, (int width, int height),
      { Module.vuroPage.sizeCanvas(width, height); });

// The view starts at row 0, not at `top`: a width of 1024 and a bottom of 10 give 40960 bytes.
// subarray copies nothing, so the bytes are the module's live memory.
EM_JS(void, vuro_page_show_rows, (const void* rgba, int width, int top, int bottom), {
    Module.vuroPage.showRows(HEAPU8.subarray(rgba, rgba + width * bottom * 4), width, top, bottom);
});

// slice copies the picture, so it outlives the caller's buffer; a width of 0 gives an empty copy.
EM_JS(void, vuro_page_show_minimized, (const void* rgba, int width, int height, const char* title),
      {
          Module.vuroPage.showMinimized(HEAPU8.slice(rgba, rgba + width * height * 4), width,
                                        height, UTF8ToString(title));
      });

EM_JS(void, vuro_page_request_frame, (), { Module.vuroPage.requestFrame(); });

EM_JS(bool, vuro_page_frame_due, (), { return Module.vuroPage.frameDue(); });

EM_JS(double, vuro_page_until_frame_due, (), { return Module.vuroPage.untilFrameDue(); });

EM_JS(bool, vuro_page_can_block, (), { return Module.vuroPage.canBlock(); });

EM_JS(void, vuro_page_block_for_input, (double timeout),
      { Module.vuroPage.blockForInput(timeout); });

// Fills out[0..5] with kind, x, y, button, key and time; 0 when the queue is empty.
EM_JS(int, vuro_page_take_input, (double* out), {
    var event = Module.vuroPage.takeInput();
    if (!event) return 0;
    var fields = [ event.kind, event.x, event.y, event.button, event.key, event.time ];
    for (var i = 0; i < fields.length; i++) HEAPF64[(out >> 3) + i] = fields[i];
    return 1;
});

EM_JS(void, vuro_page_program_returned, (), { Module.vuroPage.programReturned(); });

EM_ASYNC_JS(void, vuro_page_sleep_for_input, (double timeout),
            { await Module.vuroPage.inputOrTimeout(timeout); });

namespace vuro::display::page {

void size_canvas(screen_size size) {
    vuro_page_size_canvas(size.width, size.height);
}

void show_rows(const std::uint8_t* rgba, int width, int top, int bottom) {
    vuro_page_show_rows(rgba, width, top, bottom);
}

void show_minimized(const std::uint8_t* rgba, int width, int height, const std::string& title) {
    // UTF8ToString reads up to the first zero byte, so a title holding one is cut there.
    vuro_page_show_minimized(rgba, width, height, title.c_str());
}

void request_frame() {
    vuro_page_request_frame();
}

bool frame_due() {
    return vuro_page_frame_due();
}

double until_frame_due() {
    return vuro_page_until_frame_due();
}

milliseconds clock() {
    return static_cast<milliseconds>(emscripten_get_now());
}

// The indexes follow the order of the list in vuro_page_take_input, so both must change together.
// When the queue is empty, `fields` stays unset and `event` is left as it was.
bool take_input(input_event& event) {
    double fields[6];
    if (!vuro_page_take_input(fields)) return false;
    event.what = static_cast<input_event::kind>(fields[0]);
    // The casts drop fractions before the point is clamped.
    event.at = clamp_pointer({static_cast<int>(fields[1]), static_cast<int>(fields[2])});
    event.button = static_cast<pointer_button>(fields[3]);
    event.key = static_cast<int>(fields[4]);
    event.time = static_cast<milliseconds>(fields[5]);
    return true;
}

void program_returned() {
    vuro_page_program_returned();
}

void sleep_for_input(double timeout) {
    vuro_page_sleep_for_input(timeout);
}

bool can_block() {
    return vuro_page_can_block();
}

void block_for_input(double timeout) {
    vuro_page_block_for_input(timeout);
}

} // namespace vuro::display::page
