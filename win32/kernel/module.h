// The program's own module: its handle and the path of its file.
#pragma once

#include <windows.h>

#include <string>

namespace vuro::kernel {

// The handle of the program's module, as GetModuleHandleA(NULL) returns it.
HMODULE program_module();

// Full path of the running program file; empty when the system cannot tell.
const std::string& program_path();

} // namespace vuro::kernel
