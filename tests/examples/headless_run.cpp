/*
 * Starts the program as a child whose environment selects the headless screen and scripts its
 * input, then loads the PNG that the script's snapshot step wrote.
 */
#include "headless_run.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace vuro::testing {

headless_run run_headless(const std::string& program, const std::string& before) {
    static int runs = 0;
    // The process id and the counter keep the pictures of parallel test processes and of
    // successive runs apart.
    std::string path = ::testing::TempDir() + "vuro_example_" + std::to_string(getpid()) + "_" +
                       std::to_string(++runs) + ".png";
    auto result = run_child(program, {},
                            {{"VURO_DISPLAY", "headless"},
                             {"VURO_SCREEN", ""},
                             {"VURO_INPUT", before + "idle; snapshot " + path + " client"}});
    headless_run run{result.exit_status, result.out, result.err, read_png(path)};
    std::remove(path.c_str());
    return run;
}

} // namespace vuro::testing
