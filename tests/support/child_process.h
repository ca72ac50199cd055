// Runs a program as a child process with extra environment variables and collects what it wrote.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vuro::testing {

struct child_result {
    int exit_status = -1; // the exit code, or -1 when the child did not exit normally
    int signal = 0;       // the signal that ended the child, if any
    std::string out;
    std::string err;
};

using environment = std::vector<std::pair<std::string, std::string>>;

// Starts `program` with `arguments`, the parent's environment plus `extra` (an empty value
// removes the variable), standard input from /dev/null, and waits for it.
child_result run_child(const std::string& program, const std::vector<std::string>& arguments,
                       const environment& extra);

// The same with standard input given: `input` written into a pipe that is then closed, or into a
// file.
enum class input_kind { pipe, file };
child_result run_child_with_input(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const environment& extra, const std::string& input,
                                  input_kind kind);

} // namespace vuro::testing
