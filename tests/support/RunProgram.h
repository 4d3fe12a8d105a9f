// Runs a built program with arguments (a shell word list) and standard input; its standard output,
// standard error and exit status come back.
#pragma once

#include <string>

namespace Support {

struct ProgramResult {
  int status = -1;    // as the shell's wait gives it: 0 for a clean exit
  int exitCode = -1;  // the program's own code; -1 when a signal ended it
  std::string out;
  std::string err;
};

ProgramResult RunProgram(const std::string& program, const std::string& arguments,
                         const std::string& input = {});

}  // namespace Support
