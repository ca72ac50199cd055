// How the program runs in the page: the page calls vuro_web_run, which calls the program's main,
// then the functions registered with atexit (the viewer), then ends the run; all on the program's
// one stack, which Asyncify keeps while it waits. The C library's exit is JavaScript here and
// would call the handlers from outside that stack, so exit is this file's: a program that calls
// it itself gets its viewer as one that returns from main does.
#include "display/web_page.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

// The program's own main, whichever of the two standard forms it has.
extern "C" int program_main(int argc, char** argv) __asm__("main");
// The C library's own runner of the atexit handlers; each handler runs once.
extern "C" void __funcs_on_exit();

namespace {

// A page's memory is that of the browser's tab: when an allocation finds no more, the page says
// so instead of showing an exception's number.
void out_of_memory() {
    std::fputs("vuro: the page ran out of memory\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vuro_web_run(char* program) {
    std::set_new_handler(out_of_memory);
    char* argv[] = {program, nullptr};
    // What the C library keeps of argv[0] where a start-up code sets it; the module's file name.
    program_invocation_name = program;
    exit(program_main(1, argv));
}

// The picture is finished; the handlers run (each once, also when one of them calls exit), the
// standard streams are flushed and the run ends with `status`.
extern "C" void exit(int status) {
    vuro::display::page::program_returned();
    __funcs_on_exit();
    std::fflush(nullptr);
    std::_Exit(status);
}
